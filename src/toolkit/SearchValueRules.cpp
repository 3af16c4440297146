/*
 * Checks what was typed as a column's search value and converts date values between packed numbers
 * and text. Validate classifies the column by name, then runs its tests in a fixed order: range
 * characters, length, numbers, times, dates, position and Like pattern. The first test to fail
 * supplies the message. Most tests work on the trimmed bounds from SplitBounds, and an empty bound
 * passes them as an open end. ConvertDateValue runs the other way round or back through
 * ConvertBound, and reads times and dates with the same helpers as the checks, so both accept the
 * same spellings. The formats given at construction are the only state.
 */
#include "toolkit/SearchValueRules.h"

#include "platform/dao/DaoConstants.h"
#include "platform/dao/LikePattern.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/Amount.h"
#include "toolkit/DateText.h"
#include "toolkit/LeadingNumber.h"
#include "toolkit/PackedDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kRangeChar = u'~';

// With isRange false, upper is empty and means nothing. With it true, an empty side is an open
// end, so the flag is what tells "5~" from "5".
struct Bounds {
    QString lower;
    QString upper;
    bool isRange = false;
};

// Cuts at the first "~" only, so further ones stay in upper: "1~2~3" gives "1" and "2~3". Validate
// relies on this when it splits a Currency bound again.
Bounds SplitBounds(const QString &value) {
    const qsizetype at = value.indexOf(kRangeChar);
    if (at < 0)
        return {value.trimmed(), QString(), false};
    return {value.left(at).trimmed(), value.mid(at + 1).trimmed(), true};
}

// Boxes owned by the dialog that shows them; an empty caption is the application title.
UserMessage Warning(const QString &text) {
    return {text, QStringLiteral("WARNING"), MB_ICONEXCLAMATION, true};
}
UserMessage Error(const QString &text) {
    return {text, QStringLiteral("ERROR"), MB_ICONEXCLAMATION, true};
}
UserMessage TitledBox(const QString &text) {
    return {text, QString(), MB_OK, true};
}

// The view reads in place without a copy. Callers here pass a length of 2, so the narrowing to int
// loses nothing.
int Leading(const QString &text, qsizetype from, qsizetype length) {
    return int(LeadingInteger(QStringView(text).mid(from, length)));
}

bool IsNumberType(int type) {
    return type == dbInteger || type == dbLong || type == dbCurrency || type == dbSingle || type == dbDouble;
}

bool HasDecimals(int type) {
    return type == dbCurrency || type == dbSingle || type == dbDouble;
}

// Zero needs its own test for Single and Double, as it lies below the smallest magnitude they
// accept. Currency falls to the default and has no limit here. The Long range starts at
// -2147483647, the figure the message quotes, so -2147483648 is refused.
bool InTypeRange(double value, int type) {
    const double magnitude = std::fabs(value);
    switch (type) {
    case dbInteger:
        return value >= -32768 && value <= 32767;
    case dbLong:
        return value >= -2147483647.0 && value <= 2147483647.0;
    case dbSingle:
        return magnitude == 0 || (magnitude >= 3.4e-38 && magnitude <= 3.4e+38);
    case dbDouble:
        return magnitude == 0 || (magnitude >= 1.7e-308 && magnitude <= 1.7e+308);
    default:
        return true;
    }
}

// The message texts of a number column that fails, by type: single value, then range.
std::pair<const char *, const char *> NumberMessages(int type) {
    switch (type) {
    case dbCurrency:
        return {
            "\"%1\" val is not in Currency Format !!\n Valid Format : Any decimal number with\n or without a "
            "decimal point.",
            "One of \"%1\" range vals is not in Currency Format !!\nValid Format : Any decimal number with "
            "or "
            "without a decimal point."};
    case dbInteger:
        return {
            "\"%1\" val is not a Number or out of bounds !!\n Valid range : -32768 to 32767",
            "One of \"%1\" range vals is not a Number or out of bounds !!\n Valid range : -32768 to 32767"};
    case dbLong:
        return {"\"%1\" val is not a Number or out of bounds !!\n Valid range : -2147483647 to 2147483647",
                "One of \"%1\" range vals is not a Number or out of bounds !!\nValid range : -2147483647 to "
                "2147483647"};
    case dbSingle:
        return {"\"%1\" val is not a Number or out of bounds !!\n Valid range : +/- 3.4e +/- 38 (7 digits)",
                "One of \"%1\" vals are not a Number or out of bounds !!\n Valid range : +/- 3.4e +/- 38 (7 "
                "digits)"};
    // Double lands here, as Validate asks for messages of number types only.
    default:
        return {
            "\"%1\" val is not a Number or out of bounds !!\n Valid range : +/- 1.7e +/- 308 (15 digits)",
            "One of \"%1\" vals are not a Number or out of bounds !!\n Valid range : +/- 1.7e +/- 308 (15 "
            "digits)"};
    }
}

// Hours from the first two characters and minutes from the last two, as far as they are digits.
std::optional<int> ReadSearchTime(const QString &text) {
    if (!text.contains(u':'))
        return std::nullopt;
    const int hours = Leading(text, 0, 2);
    // The max keeps the start from going below zero when the text is a lone ":".
    const int minutes = Leading(text, std::max<qsizetype>(0, text.size() - 2), 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    // Minutes since midnight: "07:45" gives 7 * 60 + 45 = 465. "00:00" gives 0, which is a valid
    // time, so callers must test the optional and not the number.
    return hours * 60 + minutes;
}

} // namespace

// The three date and time tests exclude one another, and they look for the letters anywhere in the
// name: "LastUpdate" is a date column, and "UpdateTime" holds both words and is a date-time.
bool SearchValueRules::IsTimeColumn(const QString &name) {
    const QString upper = name.toUpper();
    return upper.contains(u"TIME") && !upper.contains(u"DATE");
}

bool SearchValueRules::IsDateTimeColumn(const QString &name) {
    const QString upper = name.toUpper();
    return upper.contains(u"TIME") && upper.contains(u"DATE");
}

// Case counts here, unlike in the date and time tests: "Latitude" matches, "Plate" does not.
bool SearchValueRules::IsLatLongColumn(const QString &name) {
    return name.contains(u"Lat") || name.contains(u"Long");
}

bool SearchValueRules::IsDateColumn(const QString &name) {
    const QString upper = name.toUpper();
    return upper.contains(u"DATE") && !upper.contains(u"TIME");
}

int SearchValueRules::CountRangeChars(const QString &text) {
    return int(text.count(kRangeChar));
}

// A first, coarse test of the characters and their order. A space or sign may lead a number but
// not follow a digit, so "-5" passes and "5-3" or "12 5" fails. Empty text passes.
bool SearchValueRules::IsNumericText(const QString &text, bool allowPoint) {
    bool result = true;
    QChar previous;
    for (const QChar ch : text) {
        if (ch == u' ' || ch == u'+' || ch == u'-') {
            if (previous.isDigit())
                result = false;
        } else if (ch == kRangeChar) {
            // Each "~" starts a new number and clears the flag, which lets the space in "5 ~6"
            // through. The result therefore speaks for the text after the last "~", and Validate
            // tests every number again with IsSearchNumber.
            result = true;
        } else if (!ch.isDigit() && !(allowPoint && ch == u'.')) {
            return false;
        }
        previous = ch;
    }
    return result;
}

// Stricter than IsNumericText: one optional sign directly before ASCII digits, so "- 5" and "1e5"
// are refused. The decimal pattern takes "5." and ".5" but not a lone ".".
bool SearchValueRules::IsSearchNumber(const QString &bound, int type) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!IsNumberType(type))
        return false;
    const QString text = bound.trimmed();
    if (!(HasDecimals(type) ? decimal : whole).match(text).hasMatch())
        return false;
    // The range is tested last, when the text is known to be a plain number. "40000" passes the
    // pattern for an Integer and fails here, while a Long accepts it.
    return InTypeRange(ParseAmount(text), type);
}

std::optional<UserMessage> SearchValueRules::Validate(const SearchColumn &column,
                                                      const QString &value) const {
    if (value.isEmpty())
        return std::nullopt;
    const SpecialColumnKind kind = SpecialColumn::Classify(column.name);
    // A special column is measured by the text the user types, not by its field: a packed
    // date-time sits in a Long but is typed with up to 16 characters.
    const int maxLength = kind == SpecialColumnKind::None ? column.size : SpecialColumn::TextLength(kind);
    const int rangeChars = CountRangeChars(value);
    const QString &name = column.name;

    // Time is the one special kind that may hold a range in a Text field; a date or position kept
    // as text is refused here too.
    if (column.type == dbText && kind != SpecialColumnKind::Time && rangeChars >= 1)
        return Warning(
            QStringLiteral("Range character not used in field \"%1\" since\npure text field !!").arg(name));
    // Packed dates and date-times need no mention, since their Long type already puts them under
    // this limit.
    const bool oneRangeOnly = column.type == dbInteger || column.type == dbLong || column.type == dbSingle ||
                              column.type == dbDouble || kind == SpecialColumnKind::Time;
    if (oneRangeOnly && rangeChars >= 2)
        return Warning(QStringLiteral("Only x1 Range character allowed in field \"%1\".\nNote: Only true for "
                                      "numeric, date, ot time fields !!")
                           .arg(name));

    const Bounds bounds = SplitBounds(value);
    const auto tooLong = [maxLength](const QString &bound) {
        return !bound.isEmpty() && bound.size() > maxLength;
    };
    // Plain number columns must stay out of this test, because their DAO size counts bytes of
    // storage: a Long has size 4, which "12345" would exceed.
    if ((column.type == dbText || kind != SpecialColumnKind::None) &&
        (tooLong(bounds.lower) || tooLong(bounds.upper))) {
        if (bounds.isRange)
            return Error(
                QStringLiteral("Max characters in field \"%1\" exceed field length !!\nStartRange characters "
                               "entered = %2\nEndRange characters entered  = %3\nMaximum allowed    = %4")
                    .arg(name)
                    .arg(bounds.lower.size())
                    .arg(bounds.upper.size())
                    .arg(maxLength));
        return Error(
            QStringLiteral("Max characters in field \"%1\" exceed field length !!\nCharacters entered = "
                           "%2\nMaximum allowed   = %3")
                .arg(name)
                .arg(bounds.lower.size())
                .arg(maxLength));
    }

    // A date in a Long column is typed as text, such as "25/12/2024", and would fail as a number.
    // It skips this block and is left to CheckTimes and CheckDate.
    const bool packedDate = kind == SpecialColumnKind::Date || kind == SpecialColumnKind::DateTime;
    if (IsNumberType(column.type) && !(column.type == dbLong && packedDate)) {
        // Each number must be whole, so that none but a number goes into the SQL bare; Currency keeps
        // its leave to hold more than one "~".
        const auto bad = [&column](const QString &bound) {
            if (bound.isEmpty())
                return false;
            if (!IsNumericText(bound, HasDecimals(column.type)))
                return true;
            // Catches what the cleared flag of IsNumericText lets by. For the Currency value
            // "1~2-3~4" the upper bound "2-3~4" passes there, but its piece "2-3" fails
            // IsSearchNumber. Empty pieces are skipped.
            const QStringList numbers = bound.split(kRangeChar);
            return std::any_of(numbers.begin(), numbers.end(), [&column](const QString &number) {
                return !number.trimmed().isEmpty() && !IsSearchNumber(number, column.type);
            });
        };
        if (bad(bounds.lower) || (bounds.isRange && bad(bounds.upper))) {
            const auto [single, range] = NumberMessages(column.type);
            return Error(QString::fromLatin1(bounds.isRange ? range : single).arg(name));
        }
    }

    // The times of both bounds are tested before either date, so a date-time wrong in both parts
    // is reported for its time first. CheckTimes and CheckDate return nothing for other kinds, so
    // neither loop needs a test of the kind.
    for (const QString &bound : {bounds.lower, bounds.upper}) {
        if (bound.isEmpty())
            continue;
        if (auto message = CheckTimes(column, kind, bound))
            return message;
    }
    for (const QString &bound : {bounds.lower, bounds.upper}) {
        if (bound.isEmpty())
            continue;
        if (auto message = CheckDate(column, kind, bound))
            return message;
    }
    if (kind == SpecialColumnKind::LatLong && !bounds.lower.isEmpty())
        return CheckPosition(column, bounds.lower);
    // Passes the value as typed, not the trimmed bound, so spaces at its ends belong to the
    // pattern that is tested.
    if (!bounds.isRange)
        return CheckLikePattern(column, value);
    return std::nullopt;
}

std::optional<UserMessage> SearchValueRules::CheckLikePattern(const SearchColumn &column,
                                                              const QString &value) {
    // A text value is searched for with Like, where a "[" opens a set of characters.
    if ((column.type != dbText && column.type != dbMemo) || LikePattern(value).IsValid())
        return std::nullopt;
    return Error(QStringLiteral("Field \"%1\" holds a \"[\" without its \"]\" !!\nA \"[\" starts a set "
                                "of characters, as in [a-c]; to search for the \"[\" itself, type [[].")
                     .arg(column.name));
}

// Expects a bound that is not empty. A Time bound is read whole; in a date-time the time follows
// the first comma, so "25/12/2024,14:30" is tested as "14:30", and a bound without a comma gets
// the message.
std::optional<UserMessage> SearchValueRules::CheckTimes(const SearchColumn &column, SpecialColumnKind kind,
                                                        const QString &bound) const {
    if (kind == SpecialColumnKind::Time) {
        if (ReadSearchTime(bound))
            return std::nullopt;
        // The arg call with three strings fills its places in one pass, so a "%2" inside a column
        // name is left alone.
        return TitledBox(
            QStringLiteral("Time of field \"%1\" incorrect format or invalid !!\n%3\n!!\nFormat : %2")
                .arg(column.name, m_formats.m_strTimeFormat, QLatin1String(kDateFormatAdvice)));
    }
    if (kind != SpecialColumnKind::DateTime)
        return std::nullopt;
    const qsizetype comma = bound.indexOf(u',');
    if (comma >= 0 && ReadSearchTime(bound.mid(comma + 1)))
        return std::nullopt;
    return TitledBox(
        QStringLiteral("Time portion of field \"%1\" incorrect format or invalid !!\n%3\nFormat : %2")
            .arg(column.name, m_formats.m_strDateTimeFormat, QLatin1String(kDateFormatAdvice)));
}

// With no date format set, a date in a column other than Long is judged by length alone:
// "25/12/2024" passes for its 10 characters.
std::optional<UserMessage> SearchValueRules::CheckDate(const SearchColumn &column, SpecialColumnKind kind,
                                                       const QString &bound) const {
    if (kind != SpecialColumnKind::Date && kind != SpecialColumnKind::DateTime)
        return std::nullopt;
    const bool withTime = kind == SpecialColumnKind::DateTime;
    const qsizetype comma = bound.indexOf(u',');
    const QString datePart = withTime ? bound.left(comma) : bound;
    // Must be settled before datePart is used: without a comma, left(-1) returns the whole text,
    // and a false value here keeps that from being parsed as a date.
    bool valid = !withTime || comma >= 0;
    // Without a known date order only a text column takes the date as typed: a packed date could not
    // be read from it.
    if (valid && (!m_formats.m_strDateFormat.isEmpty() || column.type == dbLong))
        valid = ParseEnteredDate(datePart, m_formats.m_strDateFormat).has_value();
    else if (valid)
        valid = datePart.size() == 10;
    if (valid)
        return std::nullopt;
    if (withTime)
        return TitledBox(
            QStringLiteral("Date portion of field \"%1\" incorrect format or invalid !!\n%3\nFormat : %2")
                .arg(column.name, m_formats.m_strDateTimeFormat, QLatin1String(kDateFormatAdvice)));
    return TitledBox(QStringLiteral("Date of field \"%1\" incorrect format or invalid !!\n%3\nFormat : %2")
                         .arg(column.name, m_formats.m_strDateFormat, QLatin1String(kDateFormatAdvice)));
}

std::optional<UserMessage> SearchValueRules::CheckPosition(const SearchColumn &column,
                                                           const QString &bound) const {
    // Positions count from 1, so at(3) is bound[2]. The length test below has to stay first in its
    // chain, as it keeps these reads inside the text.
    const auto at = [&bound](int position) { return bound[position - 1]; };
    bool valid = bound.size() == 12 && at(3) == u':' && at(6) == u':' && at(9) == u'.' && at(11) == u' ';
    if (valid) {
        // For "51:30:12.5 N" this reads 51 degrees, 30 minutes, 12.5 seconds and direction N. The
        // direction must be a capital letter.
        const int degrees = Leading(bound, 0, 2), minutes = Leading(bound, 3, 2);
        const double seconds = ParseAmount(bound.mid(6, 4));
        const QChar direction = at(12);
        valid = degrees >= 0 && degrees <= 89 && minutes >= 0 && minutes <= 59 && seconds >= 0 &&
                seconds < 60 && QStringLiteral("NSEW").contains(direction);
    }
    if (valid)
        return std::nullopt;
    return TitledBox(
        QStringLiteral("Latitude of field \"%1\" not in correct format or invalid !!\nFormat : %2")
            .arg(column.name, m_formats.m_strLatLongFormat));
}

QString SearchValueRules::ConvertBound(const QString &bound, bool withTime, bool toDisplay) const {
    if (bound.isEmpty())
        return bound;
    // A packed 0 stands for no date and is shown as an empty bound.
    if (toDisplay)
        return LeadingInteger(bound) == 0 ? QString()
                                          : PackedDate::Decode(bound, withTime, m_formats.m_strDateFormat);
    const qsizetype comma = bound.indexOf(u',');
    const std::optional<DateParts> date =
        ParseEnteredDate(withTime ? bound.left(comma) : bound, m_formats.m_strDateFormat);
    // A column without a time gets 0, a value that is present, so the test of time below does not
    // reject it. A date-time without a comma gets 0 as well, which is why that test asks for the
    // comma separately.
    const std::optional<int> time = withTime && comma >= 0 ? ReadSearchTime(bound.mid(comma + 1)) : 0;
    if (!date || !time || (withTime && comma < 0))
        return bound; // refused by Validate before it could get here
    // A date that parses but is empty becomes an open bound, not a packed number.
    if (date->IsEmpty())
        return QString();
    return QString::number(withTime ? PackedDate::PackDateTime(*date, *time) : PackedDate::Pack(*date));
}

QString SearchValueRules::ConvertDateValue(const SearchColumn &column, const QString &value,
                                           bool toDisplay) const {
    const bool withTime = IsDateTimeColumn(column.name);
    if (column.type != dbLong || !(withTime || IsDateColumn(column.name)))
        return value;
    // Tested on the whole value before any split: a placeholder becomes "0" for the block, or the
    // empty date text for the user.
    if (PackedDate::IsPlaceholder(value)) {
        if (!toDisplay)
            return QStringLiteral("0");
        return QLatin1String(withTime ? kEmptyDateTimeText : kEmptyDateText);
    }
    const qsizetype at = value.indexOf(kRangeChar);
    if (at < 0)
        return ConvertBound(value, withTime, toDisplay);
    QString lower = value.left(at), upper = value.mid(at + 1);
    // Only the spaces next to the "~" are dropped; those at the outer ends stay as typed.
    while (lower.endsWith(u' '))
        lower.chop(1);
    while (upper.startsWith(u' '))
        upper.remove(0, 1);
    // The "~" is put back even beside an empty bound, so an open range stays a range.
    return ConvertBound(lower, withTime, toDisplay) + kRangeChar + ConvertBound(upper, withTime, toDisplay);
}
