// The desktop's character map program, for picking special characters.
#pragma once

#include <QString>

// The first of gucharmap and kcharselect found on the search path; empty when neither is installed.
QString FindCharacterMap();

// Starts it without waiting for it. When none is installed the user is told so.
bool StartCharacterMap();
