/*
 * Checks the text typed into a grid cell against its database field and returns the message to
 * show, or nothing when the text is accepted. Validate trims the text, classifies the column by
 * its source field name and runs the checks in a fixed order: definition, forbidden characters,
 * emptiness, length, number, time, date, position and validation rule. The first refusal ends the
 * run, so the order decides which message the user sees. The helpers keep no state; only the
 * formats are held, for parsing dates and for the message texts.
 */
#include "toolkit/CellValidator.h"

#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/Amount.h"
#include "toolkit/DateText.h"
#include "toolkit/LeadingNumber.h"
#include "toolkit/SpecialColumn.h"

#include <QStringList>

#include <cmath>

namespace {

using Refusal = std::optional<UserMessage>;

UserMessage Box(const QString &text) {
    return UserMessage{text, QString(), MB_OK, false};
}

// Space and the control characters from tab to carriage return. PrepareText uses this in place of
// trimmed(), which would also strip a no-break space.
bool IsBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QString LengthFault(const char *what, qsizetype entered, long allowed) {
    return QStringLiteral("%1 !!\nCharacters entered = %2\nMaximum allowed    = %3")
        .arg(QLatin1String(what))
        .arg(entered)
        .arg(allowed);
}

// What a number type accepts: the form of the text, the range of its value and, for floating
// types, how close to zero it may come.
struct NumberRule {
    bool allowPoint;
    double low, high;         // inclusive bounds of the value
    double smallestMagnitude; // 0 for whole numbers: any magnitude up to high
    const char *message;
};

// Types without an entry, such as dbText, get no rule, and CheckNumber then accepts their text.
std::optional<NumberRule> NumberRuleFor(short type) {
    switch (type) {
    case dbCurrency:
        // The bounds are infinite, so in practice only the form of the text is tested for
        // currency.
        return NumberRule{
            true, -INFINITY, INFINITY, 0,
            "Not a valid currency format !!\nFormat: decimal number with or without decimal point."};
    case dbInteger:
        return NumberRule{false, -32768, 32767, 0,
                          "Not a Number or out of bounds !!\nValid range : -32768 to 32767"};
    case dbLong:
        // The range is symmetric, so -2147483648 is refused although a 32-bit integer could hold
        // it.
        return NumberRule{false, -2147483647.0, 2147483647.0, 0,
                          "Not a Number or out of bounds !!\nValid range : -2147483647 to 2147483647"};
    case dbSingle:
        return NumberRule{true, -3.4e38, 3.4e38, 3.4e-38,
                          "Not a Number or out of bounds !!\nValid range : +/- 3.4e +/- 38 (7 digits)"};
    case dbDouble:
        return NumberRule{true, -1.7e308, 1.7e308, 1.7e-308,
                          "Not a Number or out of bounds !!\nValid range : +/- 1.7e +/- 308 (15 digits)"};
    default:
        return std::nullopt;
    }
}

Refusal CheckNumber(short type, const QString &text) {
    const std::optional<NumberRule> rule = NumberRuleFor(type);
    if (!rule)
        return std::nullopt;
    const double value = ParseAmount(text);
    const double magnitude = std::fabs(value);
    // Zero has to be let through by itself, since its magnitude lies below the smallest one of the
    // floating types. With dbSingle, 0 passes but a value of 1e-40 written out in digits is
    // refused.
    const bool inRange =
        value >= rule->low && value <= rule->high && (value == 0 || magnitude >= rule->smallestMagnitude);
    // Range and form are both needed: 12abc is refused by its form, whatever number ParseAmount
    // makes of it.
    if (CellValidator::IsNumberText(text, rule->allowPoint) && inRange)
        return std::nullopt;
    return Box(QLatin1String(rule->message));
}

Refusal CheckTime(const QString &text, SpecialColumnKind kind, const GridFormats &formats) {
    QString timePart = text;
    if (kind == SpecialColumnKind::DateTime) {
        // Date and time are divided at the first comma: "D,T" gives "T" here and "D" in CheckDate.
        // Without a comma, both parsers are handed an empty part.
        const qsizetype comma = text.indexOf(u',');
        timePart = comma < 0 ? QString() : text.mid(comma + 1);
    }
    if (ParseTimeText(timePart))
        return std::nullopt;
    const bool withDate = kind == SpecialColumnKind::DateTime;
    // The placeholders go by number, not by place, so the third argument, the advice, appears on
    // the line above the format.
    return Box(QStringLiteral("%1 not in correct format or invalid !!\n%3\nFormat : %2")
                   .arg(withDate ? QLatin1String("Time portion") : QLatin1String("Time"),
                        withDate ? formats.m_strDateTimeFormat : formats.m_strTimeFormat,
                        QLatin1String(kDateFormatAdvice)));
}

Refusal CheckDate(const QString &text, SpecialColumnKind kind, const GridFormats &formats) {
    QString datePart = text;
    if (kind == SpecialColumnKind::DateTime) {
        const qsizetype comma = text.indexOf(u',');
        datePart = comma < 0 ? QString() : text.left(comma);
    }
    if (ParseEnteredDate(datePart, formats.m_strDateFormat))
        return std::nullopt;
    const bool withTime = kind == SpecialColumnKind::DateTime;
    return Box(QStringLiteral("%1 not in correct format or invalid !!\n%3\nFormat : %2")
                   .arg(withTime ? QLatin1String("Date portion") : QLatin1String("Date"),
                        withTime ? formats.m_strDateTimeFormat : formats.m_strDateFormat,
                        QLatin1String(kDateFormatAdvice)));
}

// "dd:mm:ss.t D": degrees below 90, minutes below 60, seconds with tenths below 60, D one of N S E W.
bool IsPositionText(const QString &text) {
    // The length is tested first, because the fixed indexes up to 11 are valid only in a text of
    // 12 characters.
    if (text.size() != 12 || text[2] != u':' || text[5] != u':' || text[8] != u'.' || text[10] != u' ')
        return false;
    // Only the ASCII digits 0 to 9 pass, so the toInt calls below cannot fail.
    for (int i : {0, 1, 3, 4, 6, 7, 9}) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    const int degrees = text.left(2).toInt();
    const int minutes = text.mid(3, 2).toInt();
    const int seconds = text.mid(6, 2).toInt();
    // "45:30:15.5 N" passes, "90:00:00.0 N" fails on its degrees. The tenths need no range test,
    // being a single digit.
    return degrees <= 89 && minutes <= 59 && seconds <= 59 && QStringLiteral("NSEW").contains(text[11]);
}

Refusal CheckPosition(const QString &text, const GridFormats &formats) {
    if (IsPositionText(text))
        return std::nullopt;
    return Box(QStringLiteral("Latitude not in correct format or invalid !!\nFormat : %1")
                   .arg(formats.m_strLatLongFormat));
}

// The values of an "In (...)" rule; nothing when the rule is of another kind.
std::optional<QStringList> InRuleValues(const QString &rule) {
    if (!rule.startsWith(QLatin1String("In")) && !rule.startsWith(QLatin1String("IN")))
        return std::nullopt;
    // The text between the parentheses is cut out, quotes become spaces, and each part is trimmed
    // after the split. In ("A", "B C") yields A and B C; the space inside a value stays.
    QString list = rule;
    const qsizetype open = list.indexOf(u'(');
    if (open >= 0)
        list = list.mid(open + 1);
    const qsizetype close = list.indexOf(u')');
    if (close >= 0)
        list = list.left(close);
    list.replace(u'"', u' ');
    QStringList values = list.split(u',');
    for (QString &value : values)
        value = value.trimmed();
    return values;
}

Refusal CheckInRule(const QString &text, const QString &rule) {
    const std::optional<QStringList> values = InRuleValues(rule);
    // The comparison is exact, including case: with the values A and B, an entry of "a" is
    // refused.
    if (!values || values->contains(text))
        return std::nullopt;
    return Box(QStringLiteral("Invalid Entry !!\nText not within the Validation Rule defaults."));
}

// Bounds and entry both go through this function, so that they are read in the same way before
// they are compared.
double RuleNumber(short type, const QString &text) {
    if (type == dbLong || type == dbInteger)
        return double(LeadingInteger(text));
    return ParseAmount(text);
}

Refusal CheckBetweenRule(const QString &text, short type, const QString &rule) {
    if (!rule.startsWith(QLatin1String("Between")) && !rule.startsWith(QLatin1String("BETWEEN")))
        return std::nullopt;
    // Skips the 7 letters of Between. "Between 1 And 10" leaves " 1 And 10" with the split at 3,
    // so the low bound is "1" and the high bound, from 3 + 3 = 6 on, is "10".
    const QString bounds = rule.mid(7);
    qsizetype split = bounds.indexOf(QLatin1String("And"));
    const qsizetype upperSplit = bounds.indexOf(QLatin1String("AND"));
    // Takes whichever spelling comes first; split stays negative when neither occurs.
    if (split < 0 || (upperSplit >= 0 && upperSplit < split))
        split = upperSplit;
    // Without both bounds the grid has no range to test; the database checks the rule on saving.
    if (split < 0)
        return std::nullopt;
    const double low = RuleNumber(type, bounds.left(split).trimmed());
    const double high = RuleNumber(type, bounds.mid(split + 3).trimmed());
    const double value = RuleNumber(type, text);
    if (value >= low && value <= high)
        return std::nullopt;
    return Box(QStringLiteral("Invalid Entry !!\nNumbr not within the Validation Rule range."));
}

// Currency is not among these types, so Validate does not apply a Between rule to it.
bool IsNumberType(short type) {
    return type == dbLong || type == dbInteger || type == dbSingle || type == dbDouble;
}

} // namespace

CellValidator::CellValidator(GridFormats formats) : m_formats(std::move(formats)) {}

// Blanks inside the text are kept: "  ab c " with forceUpper becomes "AB C". A text of blanks
// alone comes back empty, which Validate treats as no entry.
QString CellValidator::PrepareText(const QString &cellText, bool forceUpper) {
    const QString text = forceUpper ? cellText.toUpper() : cellText;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// An empty text counts as a number. Otherwise at least one digit is needed, so "-" and "." fail,
// while "+5" passes and, with allowPoint, so do "5." and ".5". Exponents such as "1e5" are
// refused.
bool CellValidator::IsNumberText(const QString &text, bool allowPoint) {
    if (text.isEmpty())
        return true;
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    bool digitSeen = false;
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digitSeen = true;
        } else if (c == u'.' && allowPoint && !pointSeen) {
            pointSeen = true;
        } else {
            return false;
        }
    }
    return digitSeen;
}

std::optional<UserMessage> CellValidator::Validate(const CDaoFieldInfo &field, int fieldIndex,
                                                   bool forceUpper, const QString &cellText) const {
    const QString text = PrepareText(cellText, forceUpper);
    const SpecialColumnKind kind = SpecialColumn::Classify(field.m_strSourceField);
    // A column whose definition is at fault is reported before the text is looked at, since no
    // entry could put that right.
    if (auto fault = SpecialColumn::DefinitionFault(kind, field))
        return fault;
    const long expectedLength =
        kind == SpecialColumnKind::None ? field.m_lSize : SpecialColumn::TextLength(kind);

    if (fieldIndex == 0 && text.contains(u'\''))
        return Box(QStringLiteral("ERROR IN DATA ENTERED !!\n\nApostrophes not allowed in a Key Field !!"));
    if (field.m_strSourceTable == QLatin1String("Config") && fieldIndex == 1 && text.contains(u' '))
        return Box(QStringLiteral("Spaces not allowed in column names !!"));
    // An empty text ends here either way, so the length and format checks below can count on at
    // least one character.
    if (text.isEmpty()) {
        if (field.m_bRequired)
            return Box(QStringLiteral("This is a required field !!\nPlease fill this field.."));
        return std::nullopt;
    }

    const qsizetype length = text.size();
    // Special columns need exactly the expected length, whereas a plain text field may be shorter
    // than its size.
    if (kind != SpecialColumnKind::None && length != expectedLength)
        return Box(LengthFault("Incorrect field length", length, expectedLength));
    if (kind == SpecialColumnKind::None && field.m_nType == dbText && length > field.m_lSize)
        return Box(LengthFault("Max characters exceed field length", length, field.m_lSize));
    // Hyperlink memos are exempt from the memo limit.
    if (field.m_nType == dbMemo && !(field.m_lAttributes & dbHyperlinkField) && length > kMaxMemoLength)
        return Box(LengthFault("Max characters exceed field length", length, kMaxMemoLength));

    const bool packedDate = kind == SpecialColumnKind::Date || kind == SpecialColumnKind::DateTime;
    // A date column of type dbLong is typed in as date text, which CheckNumber would refuse as no
    // number; CheckDate checks it instead.
    if (!(field.m_nType == dbLong && packedDate)) {
        if (auto refusal = CheckNumber(field.m_nType, text))
            return refusal;
    }
    // Time comes before date, so an entry with both parts wrong reports its time portion first.
    if (kind == SpecialColumnKind::Time || kind == SpecialColumnKind::DateTime) {
        if (auto refusal = CheckTime(text, kind, m_formats))
            return refusal;
    }
    if (packedDate) {
        if (auto refusal = CheckDate(text, kind, m_formats))
            return refusal;
    }
    if (kind == SpecialColumnKind::LatLong) {
        if (auto refusal = CheckPosition(text, m_formats))
            return refusal;
    }

    const bool textLike = field.m_nType == dbText || field.m_nType == dbBoolean;
    if (textLike && kind != SpecialColumnKind::Time && kind != SpecialColumnKind::LatLong) {
        if (auto refusal = CheckInRule(text, field.m_strValidationRule))
            return refusal;
    }
    // A packed date is left out because its text is a date, which RuleNumber is not meant to
    // compare with numeric bounds.
    if (IsNumberType(field.m_nType) && !packedDate) {
        if (auto refusal = CheckBetweenRule(text, field.m_nType, field.m_strValidationRule))
            return refusal;
    }
    return std::nullopt;
}
