// Values in and out of a field: strict C-locale conversion into the field's type, the stored form of
// each type, and the default a new record starts with.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/SqliteValue.h"

#include <vector>

class SqliteStatement;

namespace FieldValue {

// The value in the field's own type. Throws (conversion error, out of range, text too long) and gives
// nothing when it does not fit; never 0 for garbage.
COleVariant Convert(const COleVariant &value, const CDaoFieldInfo &field);
COleVariant FromText(const QString &text, const CDaoFieldInfo &field);
// The default a new record takes: null without one, or for an expression the layer does not evaluate.
COleVariant Default(const CDaoFieldInfo &field);

// Column `column` of the current row as the field's type, whatever SQLite stored; text that is no value
// of the type (written by another program) reads as that text, never as null or 0.
COleVariant Read(const SqliteStatement &statement, int column, short type);
COleVariant Read(const SqliteValue &stored, short type);
// The form a value of the field's type is stored in, and bound in.
BoundValue Bound(const COleVariant &value, short type);
void Bind(SqliteStatement &statement, int index, const COleVariant &value, short type);
// The value stored as its own type would store it: for a parameter of an SQL text.
void BindOwn(SqliteStatement &statement, int index, const COleVariant &value);
// Binds ?1 to ?n to the parameters.
void BindAll(SqliteStatement &statement, const std::vector<COleVariant> &parameters);

} // namespace FieldValue
