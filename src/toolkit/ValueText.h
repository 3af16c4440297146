// The text form of a field value, shared by the grid, the reports, the login and the dialogs: "NULL" for
// null, booleans "ON"/"OFF", singles with 2 decimals, doubles with 4, currency as a plain number, dates
// in the user's short date format. Numbers are always written in the C locale.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QString>
#include <optional>

QString FormatBool(bool value);
QString FormatVariant(const COleVariant &value);

// "TRUE" for "ON", "YES", "TRUE" and "FALSE" for "OFF", "NO", "FALSE" (any case) in a Boolean field;
// nothing for any other text or field type, which is written as typed.
std::optional<QString> BooleanWordValue(const QString &text, short daoType);
