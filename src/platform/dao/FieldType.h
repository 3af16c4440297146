// What each DAO field type means for storage: the SQLite column declaration, the fixed sizes and the
// attributes the engine reports, and the type a column of unknown origin is read as.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QString>

namespace FieldType {

bool IsKnown(short type);
bool IsTextual(short type);
bool IsNumeric(short type);
// The size the engine gives a field of that type (Text keeps its own size; Memo and LongBinary 0).
long SizeOf(short type, long requestedSize);
// Fixed or variable width, plus the auto-increment, hyperlink and updatable flags that apply.
long AttributesOf(short type, long requestedAttributes);
// "Name" TYPE [COLLATE NOCASE] [PRIMARY KEY AUTOINCREMENT].
QString ColumnDeclaration(const CDaoFieldInfo &field);
// A column that has no entry in the field catalogue (made by plain SQL) reads by its declared type.
CDaoFieldInfo FromDeclaration(const QString &name, const QString &declaredType, bool isRowidAlias);
QString QuoteIdentifier(const QString &name);

} // namespace FieldType
