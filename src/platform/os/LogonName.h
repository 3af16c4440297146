// The logon name of the user running the program.
#pragma once

#include <QString>

// The account name of the effective user; $USER or $LOGNAME when the account database has none; empty
// when nothing names the user.
QString GetUserName();
