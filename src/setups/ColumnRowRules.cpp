/*
 * Translates between the texts of a Config row and a CDaoFieldInfo, and decides which texts are
 * refused. Describe builds the field in a fixed order, name and marks, type, rule, default,
 * because later steps read what earlier ones set. ListedRow goes the other way, and KeepUnchanged
 * restores what the round trip would lose. Times are kept as text and dates as long numbers, so
 * the words Time and Date inside the column name are what tells them from plain text and numbers.
 * The refusal tests return the message to show, or nothing when the text passes.
 */
#include "setups/ColumnRowRules.h"

#include "core/SqlIdentifier.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/FieldValue.h"
#include "setups/NumberText.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kNoneSet = QStringLiteral("none set");

const QString kInFormText = QStringLiteral(
    "Field not updated !!\nReason:\ncommand should start in this format :\nIn (\"ttt\", \"ttt\", \"t....) "
    "for text "
    "fields, or\nIn (nn, nn...) for number fields, with\na space between \"In\" and the first\nbracket !!");
const QString kBetweenFormText = QStringLiteral(
    "Field not updated !!\nReason:\ncommand should start in this format:\nBetween xxx And yyy with "
    "a space\nbetween \"Between\" and the first\nnumber with no enclosing brackets !!");
const QString kSizeText =
    QStringLiteral("Field not updated !!\nReason:\nNumber of text characters cannot\nexceed 255 !!");
const QString kNameFormText = QStringLiteral(
    "Field Name not updated !!\nThe name must start with a letter and can contain\na maximum of 64 "
    "characters. It "
    "can include numbers\nand underscore characters but cannot include\npunctuation or spaces!!");
const QString kReservedText = QStringLiteral(
    "Field Name not updated !!\n\"%1\" is a word of the query language and\ncannot be used as a "
    "column name !!");
const QString kDataTypeText = QStringLiteral(
    "Field not updated !!\nReason:\nThe DataType must be one of: on/off, Numb, L-Numb,\nCurrency, Float-S, "
    "Float-L, Text, Time, Date,\nDateTime, Pict, HyperLink or Memo !!");
const QString kDefaultText = QStringLiteral(
    "Field not updated !!\nReason:\nThe default value %1 does not suit\nthe column's data type !!");

// The rule without its quoted constants, so a word inside a text is not taken for an operator.
QString WithoutLiterals(const QString &rule) {
    // Each quoted part becomes one space, so In ("in stock") is examined as In ( ). A quote mark
    // without a partner is left where it is.
    static const QRegularExpression literals(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    QString bare = rule;
    return bare.replace(literals, QStringLiteral(" "));
}

// The word must stand alone: "in" is found in In (1, 2) but not in Inch. It goes into the pattern
// unescaped, so it has to be plain letters.
bool UsesWord(const QString &rule, const QString &word) {
    const QRegularExpression pattern(QStringLiteral("\\b%1\\b").arg(word),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(WithoutLiterals(rule)).hasMatch();
}

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsNoneSet(const QString &text) {
    return text.compare(kNoneSet, Qt::CaseInsensitive) == 0;
}

struct Marks {
    bool time = false;
    bool date = false;
    bool dateTime = false;
};

// At most one mark is set. The words count anywhere in the name and in any letter case: LastUpdate
// has the date mark because UPDATE contains DATE, and StartDateTime has only the dateTime mark.
Marks MarksOf(const QString &name) {
    const QString upper = name.toUpper();
    const bool hasTime = upper.contains(QLatin1String("TIME"));
    const bool hasDate = upper.contains(QLatin1String("DATE"));
    return {hasTime && !hasDate, hasDate && !hasTime, hasDate && hasTime};
}

// Applies the DataType word (and the name's marks) to the field; false when no word or mark applies.
bool ApplyType(CDaoFieldInfo &field, const QString &word, const Marks &marks, const ConfigRow &row) {
    // Saved before the first call of set, which overwrites both, because the text, picture and
    // memo types below still need the row's own answers.
    const bool required = field.m_bRequired;
    const bool zeroLength = field.m_bAllowZeroLength;
    bool typed = false;
    const auto set = [&](short type, long attributes, bool req, bool zero) {
        field.m_nType = type;
        field.m_lSize = 0;
        field.m_lAttributes = attributes;
        field.m_bRequired = req;
        field.m_bAllowZeroLength = zero;
        typed = true;
    };
    // These tests run one after another without else, so the last match wins. Numb on a column
    // named OrderDate ends as a long, while Currency on the same name stays currency because its
    // test comes after the one for the marks. The words must match in letter case too.
    if (word == QLatin1String("on/off"))
        set(dbBoolean, 0x21, true, false);
    if (word == QLatin1String("Numb"))
        set(dbInteger, 0x21, true, false);
    if (word == QLatin1String("L-Numb") || marks.date || marks.dateTime)
        set(dbLong, 0x21, true, false);
    if (word == QLatin1String("Currency"))
        set(dbCurrency, 0x20, true, false);
    if (word == QLatin1String("Float-S"))
        set(dbSingle, 0x21, true, false);
    if (word == QLatin1String("Float-L"))
        set(dbDouble, 0x21, true, false);
    // A date mark keeps even the word Text out of this branch, so that column stays a long. A time
    // mark alone is enough to enter it, replacing a number type set above.
    if ((word == QLatin1String("Text") || marks.time) && !marks.date && !marks.dateTime) {
        set(dbText, 0x22, required, zeroLength && !required);
        const int chars = NumberText::ToInt(row[kNumTextChars].trimmed()).value_or(0);
        // A column with the time mark gets at least 5 characters: 0 or 3 becomes 5, and 8 stays 8.
        // Other text with a size of 0 gets 25 and is made optional with empty text allowed,
        // whatever the row says about both.
        if (marks.time && chars < 5) {
            field.m_lSize = 5;
        } else if (chars != 0) {
            field.m_lSize = chars;
        } else {
            field.m_lSize = 25;
            field.m_bRequired = false;
            field.m_bAllowZeroLength = true;
        }
    }
    if (word == QLatin1String("Pict"))
        set(dbLongBinary, 0x20, required, false);
    if (word == QLatin1String("HyperLink"))
        set(dbMemo, dbHyperlinkField | 0x20, required, true);
    if (word == QLatin1String("Memo"))
        set(dbMemo, 0x20, required, zeroLength && !required);
    return typed;
}

// Anything but the yes word, blank included, counts as no. The result has the fixed spelling, so
// ON gives On.
QString OneOf(const QString &value, const char *yes, const char *no) {
    return value.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0 ? QLatin1String(yes)
                                                                       : QLatin1String(no);
}

void ApplyBooleanRule(CDaoFieldInfo &field) {
    // Rule and default are read once before any rewriting, so each test sees what was typed and
    // not the result of an earlier branch. It is enough that the rule contains the word: In
    // (yes,no) becomes In (Yes, No). A rule with none of the three words stays as typed.
    const QString upper = field.m_strValidationRule.toUpper();
    const QString typed = field.m_strDefaultValue;
    if (upper.contains(QLatin1String("ON"))) {
        field.m_strValidationRule = QStringLiteral("In (On, Off)");
        field.m_strDefaultValue = OneOf(typed, "On", "Off");
    }
    if (upper.contains(QLatin1String("YES"))) {
        field.m_strValidationRule = QStringLiteral("In (Yes, No)");
        field.m_strDefaultValue = OneOf(typed, "Yes", "No");
    }
    if (upper.contains(QLatin1String("TRUE"))) {
        field.m_strValidationRule = QStringLiteral("In (True, False)");
        field.m_strDefaultValue = OneOf(typed, "True", "False");
    }
}

// Type and rule must be set before this runs. A missing default is replaced by one that suits the
// type: 0, 0.0 or an empty pair of quotes. An on/off column without a rule gets both rule and
// default; with a rule the default stays empty here, and ApplyBooleanRule turns it into the no
// word of a pair it knows.
void ApplyDefault(CDaoFieldInfo &field, const QString &typed) {
    const bool none =
        typed.isEmpty() || IsNoneSet(typed) || typed == QLatin1String("\"") || typed == QLatin1String("\"\"");
    field.m_strDefaultValue = none ? QString() : typed;
    if (none) {
        switch (field.m_nType) {
        case dbInteger:
        case dbLong:
            field.m_strDefaultValue = QStringLiteral("0");
            break;
        case dbCurrency:
        case dbSingle:
        case dbDouble:
            field.m_strDefaultValue = QStringLiteral("0.0");
            break;
        case dbBoolean:
            if (field.m_strValidationRule.isEmpty()) {
                field.m_strValidationRule = QStringLiteral("In (Yes, No)");
                field.m_strDefaultValue = QStringLiteral("No");
            }
            break;
        default:
            field.m_strDefaultValue = QStringLiteral("\"\"");
        }
    }
    // Without a rule there is no pair of words to choose from, so a typed default is left as it
    // is.
    if (field.m_nType == dbBoolean && !field.m_strValidationRule.isEmpty())
        ApplyBooleanRule(field);
}

// Tries the conversion itself and takes the exception as a no. One pair of matching quotes is
// removed first, so "12" in quotes is judged as 12. An empty default passes for every type.
bool DefaultConverts(const CDaoFieldInfo &field) {
    QString text = field.m_strDefaultValue.trimmed();
    if (text.isEmpty() || text == QLatin1String("\"\""))
        return true;
    // The length test keeps a single quote mark from counting as both the opening and the closing
    // one.
    if (text.size() >= 2 && ((text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) ||
                             (text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))))
        text = text.mid(1, text.size() - 2);
    try {
        FieldValue::FromText(text, field);
        return true;
    } catch (const CDaoException &) {
        return false;
    }
}

} // namespace

// The words are looked for in any letter case, but the required form is matched exactly: In (1, 2)
// passes, while in (1, 2) and In(1, 2) are refused. Between 1 And 5 passes, and an opening bracket
// anywhere in a Between rule refuses it. A rule with neither word, or an empty one, passes.
std::optional<QString> ColumnRowRules::RuleFormRefusal(const QString &rule) {
    if (UsesWord(rule, QStringLiteral("in")) &&
        !(rule.contains(QLatin1String("In ")) && rule.contains(QLatin1Char('(')) &&
          rule.contains(QLatin1Char(')'))))
        return kInFormText;
    if (UsesWord(rule, QStringLiteral("between")) &&
        (!rule.contains(QLatin1String("Between ")) || rule.contains(QLatin1Char('('))))
        return kBetweenFormText;
    return std::nullopt;
}

// 255 passes and 256 is refused, as are digits that ToInt cannot take. There is no lower limit;
// for 0 ApplyType chooses the size.
std::optional<QString> ColumnRowRules::SizeRefusal(const QString &numTextChars) {
    const QString text = numTextChars.trimmed();
    if (!NumberText::IsNumberText(text, false))
        return kSizeText;
    const std::optional<int> chars = NumberText::ToInt(text);
    if (!chars || *chars > 255)
        return kSizeText;
    return std::nullopt;
}

// The test for an empty name has to come first, because front() may not be called on an empty
// string. Only ASCII letters count, so accented ones are refused.
bool ColumnRowRules::IsValidColumnName(const QString &name) {
    if (name.isEmpty() || name.size() > 64 || !IsAsciiLetter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return IsAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    });
}

bool ColumnRowRules::IsReservedWord(const QString &name) {
    // The engine's own words, and the words of the Access dialect the system's SQL is written in.
    static const QSet<QString> dialectWords = {
        QStringLiteral("BYTE"),  QStringLiteral("COUNTER"), QStringLiteral("CURRENCY"),
        QStringLiteral("DATE"),  QStringLiteral("DAY"),     QStringLiteral("DOUBLE"),
        QStringLiteral("HOUR"),  QStringLiteral("INTEGER"), QStringLiteral("LONG"),
        QStringLiteral("MEMO"),  QStringLiteral("MINUTE"),  QStringLiteral("MONTH"),
        QStringLiteral("NOW"),   QStringLiteral("SECOND"),  QStringLiteral("SINGLE"),
        QStringLiteral("TEXT"),  QStringLiteral("TIME"),    QStringLiteral("TIMESTAMP"),
        QStringLiteral("VALUE"), QStringLiteral("YEAR"),    QStringLiteral("YESNO"),
    };
    // A name of valid form that SqlIdentifier still rejects is taken for a reserved word. The list
    // is compared with the whole name: Year is in it, YearTotal is not.
    return (IsValidColumnName(name) && !SqlIdentifier::IsValid(name)) ||
           dialectWords.contains(name.toUpper());
}

// The form is tested first, so the message about reserved words appears only for a well-formed
// name.
std::optional<QString> ColumnRowRules::NameRefusal(const QString &name) {
    if (!IsValidColumnName(name))
        return kNameFormText;
    if (IsReservedWord(name))
        return kReservedText.arg(name);
    return std::nullopt;
}

// One leading plus is dropped: +3 gives 3, but a plus alone is refused. The largest int, returned
// for overlong digits, is cut to 20 by ColumnEditor::Position.
std::optional<int> ColumnRowRules::ColumnPosition(const QString &colPos) {
    QString text = colPos.trimmed();
    if (text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    if (!NumberText::IsNumberText(text, false) ||
        (colPos.trimmed().startsWith(QLatin1Char('+')) && text.isEmpty()))
        return std::nullopt;
    // A digit string too long for a number asks for the last place like any number above 20.
    return NumberText::ToInt(text).value_or(std::numeric_limits<int>::max());
}

// Takes the TRUE that ListedRow writes as well as On and Yes. Anything else, such as a blank or 1,
// means no.
bool ColumnRowRules::IsYes(const QString &text) {
    const QString t = text.trimmed();
    return t.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

// The field is usable only when refusal is empty. Its name can differ from the typed one, so the
// caller has to test the name again.
ColumnRowRules::Described ColumnRowRules::Describe(const ConfigRow &row, int position) {
    Described result;
    CDaoFieldInfo &field = result.field;
    field.m_strName = row[kColName].trimmed();
    field.m_nOrdinalPosition = short(position);
    field.m_lCollatingOrder = dbSortGeneral;
    field.m_bRequired = IsYes(row[kRequired]);
    field.m_bAllowZeroLength = IsYes(row[kZeroFldLen]);
    const QString word = row[kDataType].trimmed();
    Marks marks = MarksOf(field.m_strName);
    // Without the added word the choice would be lost, since ListedRow reads it back from the
    // name. Start with the type Time becomes StartTime, while a name that already has the mark is
    // left alone.
    if (word == QLatin1String("Time") && !marks.time) {
        field.m_strName += QLatin1String("Time");
        marks = {true, false, false};
    } else if (word == QLatin1String("Date") && !marks.date) {
        field.m_strName += QLatin1String("Date");
        marks = {false, true, false};
    } else if (word == QLatin1String("DateTime") && !marks.dateTime) {
        field.m_strName += QLatin1String("DateTime");
        marks = {false, false, true};
    }
    // Fails when the word is unknown and the name has no mark. Rule and default are then not
    // filled in.
    if (!ApplyType(field, word, marks, row)) {
        result.refusal = kDataTypeText;
        return result;
    }
    const QString rule = row[kValidatnRule].trimmed();
    field.m_strValidationRule = (IsNoneSet(rule) || rule == QLatin1String("0")) ? QString() : rule;
    ApplyDefault(field, row[kDefValue].trimmed());
    if (!DefaultConverts(field))
        result.refusal = kDefaultText.arg(field.m_strDefaultValue);
    return result;
}

// Keeps the stored property behind each cell that was not touched. Otherwise an unrelated edit
// would alter the column: a long without a default is listed as "none set", which Describe turns
// into 0. Once the type changes, the old properties need not suit it, so the values from Describe
// stand.
void ColumnRowRules::KeepUnchanged(const ConfigRow &listed, const ConfigRow &typed,
                                   const CDaoFieldInfo &current, CDaoFieldInfo &edited) {
    const auto same = [&](ConfigColumn column) {
        return listed[size_t(column)].trimmed() == typed[size_t(column)].trimmed();
    };
    if (same(kDataType) && edited.m_nType == current.m_nType) {
        if (same(kRequired))
            edited.m_bRequired = current.m_bRequired;
        // For text and memo columns Describe works this out from both cells, so a change to either
        // one lets the new value stand.
        if (same(kRequired) && same(kZeroFldLen))
            edited.m_bAllowZeroLength = current.m_bAllowZeroLength;
        if (same(kDefValue))
            edited.m_strDefaultValue = current.m_strDefaultValue;
        if (same(kValidatnRule))
            edited.m_strValidationRule = current.m_strValidationRule;
    }
    // Describe does not fill in the validation text. It is carried over only while the rule it
    // belongs to stays the same.
    if (edited.m_strValidationRule == current.m_strValidationRule)
        edited.m_strValidationText = current.m_strValidationText;
}

// The reverse of ApplyType. Where two words share a stored type, the name's marks decide: a long
// is listed as Date in OrderDate and as L-Numb in Quantity.
ConfigRow ColumnRowRules::ListedRow(const CDaoFieldInfo &field, int position, int gridWidth) {
    ConfigRow row;
    const Marks marks = MarksOf(field.m_strName);
    const bool hyperlink = (field.m_lAttributes & dbHyperlinkField) != 0;
    row[kColName] = field.m_strName;
    row[kColPos] = QString::number(position);
    switch (field.m_nType) {
    case dbBoolean:
        row[kDataType] = QStringLiteral("on/off");
        break;
    case dbInteger:
        row[kDataType] = QStringLiteral("Numb");
        break;
    case dbLong:
        row[kDataType] = marks.date
                             ? QStringLiteral("Date")
                             : (marks.dateTime ? QStringLiteral("DateTime") : QStringLiteral("L-Numb"));
        break;
    case dbCurrency:
        row[kDataType] = QStringLiteral("Currency");
        break;
    case dbSingle:
        row[kDataType] = QStringLiteral("Float-S");
        break;
    case dbDouble:
        row[kDataType] = QStringLiteral("Float-L");
        break;
    case dbText:
        row[kDataType] = marks.time ? QStringLiteral("Time") : QStringLiteral("Text");
        break;
    case dbLongBinary:
        row[kDataType] = QStringLiteral("Pict");
        break;
    case dbMemo:
        row[kDataType] = hyperlink ? QStringLiteral("HyperLink") : QStringLiteral("Memo");
        break;
    // Another type leaves the DataType cell empty, and ApplyType then refuses the row unless the
    // name carries a mark.
    default:
        break;
    }
    row[kNumTextChars] = field.m_nType == dbText ? QString::number(field.m_lSize) : QStringLiteral("0");
    row[kGridColWidth] = QString::number(gridWidth);
    const QString def = field.m_strDefaultValue;
    // ApplyDefault treats these same three forms, and the words "none set", as no default.
    row[kDefValue] =
        (def.isEmpty() || def == QLatin1String("\"") || def == QLatin1String("\"\"")) ? kNoneSet : def;
    row[kValidatnRule] = field.m_strValidationRule.isEmpty() ? kNoneSet : field.m_strValidationRule;
    row[kRequired] = field.m_bRequired ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    row[kZeroFldLen] = field.m_bAllowZeroLength ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return row;
}
