// The field values of a print list as its lines and look-ups need them.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/COleVariant.h"

#include <QString>

class CDaoRecordset;

namespace PrintListValues {

// Open and holding at least one record.
bool Usable(CDaoRecordset *set);
QString SourceName(const CDaoFieldInfo &info);
bool IsNumericType(short type);
// A column whose name says it counts things, so that a row's amount is price times this.
bool IsQuantityName(const QString &upperName);
// The value's text for one report line: tabs and line breaks made blanks, outer blanks removed;
// a null value gives the empty text or "NULL".
QString CellText(const COleVariant &value, bool nullAsEmpty);
// Link values as the database compares them: text without regard to ASCII case, numbers by value.
QString MatchKey(const COleVariant &value);

} // namespace PrintListValues
