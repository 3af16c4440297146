// The checks an edited or added Config row must pass and the field description it becomes. Rules and
// defaults stay data: they go to the field catalogue as text and are never put into SQL.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "setups/ConfigRow.h"

#include <QString>

#include <optional>

namespace ColumnRowRules {

// The refusal of a validation rule's form (In and Between), or nothing.
std::optional<QString> RuleFormRefusal(const QString &rule);
// The refusal of a text size above 255, or nothing.
std::optional<QString> SizeRefusal(const QString &numTextChars);
// 1 to 64 characters, a letter first, then letters, digits and '_'.
bool IsValidColumnName(const QString &name);
// A word of the query language (Order, Select, Date ...), never a bare column name.
bool IsReservedWord(const QString &name);
// The refusal of a column name (form or reserved word) with its caption, or nothing.
std::optional<QString> NameRefusal(const QString &name);
// Empty or digits with an optional leading '+': the number (empty 0); nothing for other text.
std::optional<int> ColumnPosition(const QString &colPos);
// Whether a Required or ZeroFldLen text means yes.
bool IsYes(const QString &text);

// The description the row asks for at ordinal position, or the refusal of its DataType or default.
struct Described {
    CDaoFieldInfo field;
    QString refusal;
};
Described Describe(const ConfigRow &row, int position);

// What an edited row left as listed keeps the column's stored value (a listed text may stand for more
// than one stored value, as "none set" does); a new type brings its own Required, zero length and
// default. The rule's message, never listed, stays while the rule does.
void KeepUnchanged(const ConfigRow &listed, const ConfigRow &typed, const CDaoFieldInfo &current,
                   CDaoFieldInfo &edited);

// The Config texts of a field, as the editor lists it.
ConfigRow ListedRow(const CDaoFieldInfo &field, int position, int gridWidth);

inline const QString kNameRefusalCaption = QStringLiteral("Field Name Invalid !!");

} // namespace ColumnRowRules
