/*
 * Converts values between text, variants and SQLite storage according to a field's type. On the
 * way in, Convert or FromText checks a value against the field and throws when it does not fit,
 * and Bound then picks the storage form. On the way out, Read turns stored data into a variant and
 * does not throw for data that fails to fit the type: it falls back to the stored text or to null.
 * Currency travels as a whole count of ten-thousandths and is stored as a floating-point amount,
 * so both directions must scale and round alike.
 */
#include "platform/dao/FieldValue.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/SqliteStatement.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using std::int64_t;

// Fixed width with the largest unit first, so stored dates sort and compare as text in time order.
// Fractions of a second are dropped.
const QString kStoredDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

const char *TypeName(short type) {
    switch (type) {
    case dbBoolean:
        return "Yes/No";
    case dbByte:
        return "Byte (0 to 255)";
    case dbInteger:
        return "Integer (-32768 to 32767)";
    case dbLong:
        return "Long Integer (-2147483648 to 2147483647)";
    case dbCurrency:
        return "Currency";
    case dbSingle:
        return "Single";
    case dbDouble:
        return "Double";
    case dbDate:
        return "Date/Time (yyyy-mm-dd hh:mm:ss)";
    default:
        return "binary";
    }
}

// Being noreturn, this can end a function that returns a value, as in NumberFromText. All parts go
// into one arg call, so a "%1" inside the user's text is not taken for a placeholder.
[[noreturn]] void ThrowConversion(const QString &text, const CDaoFieldInfo &field) {
    throw CDaoException(QStringLiteral("Data type conversion error. The field '%1' needs a %2 value; '%3' "
                                       "is not one.")
                            .arg(field.m_strName, QLatin1String(TypeName(field.m_nType)), text),
                        daoErrConversion);
}

// Carries the same error number as a conversion error; only the message tells the two apart.
[[noreturn]] void ThrowOverflow(const QString &text, const CDaoFieldInfo &field) {
    throw CDaoException(
        QStringLiteral("Numeric field overflow. The value %1 does not fit the field '%2' (%3).")
            .arg(text, field.m_strName, QLatin1String(TypeName(field.m_nType))),
        daoErrConversion);
}

// std::from_chars takes a leading minus but no plus, so one plus is removed. In "+-5" or "++5" it
// stays, and the parsers then refuse the text.
std::string Plain(const QString &text) {
    std::string s = text.trimmed().toStdString();
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+')
        s.erase(0, 1);
    return s;
}

// The end check refuses trailing characters, as in "12abc". The finite check is needed because
// from_chars also reads words such as "inf" and "nan".
std::optional<double> ParseFinite(const std::string &s) {
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Sets overflow only when the whole text is an integer too large for 64 bits; for "12.5" it
// returns nothing and leaves the flag alone, so the caller can try it as a real. The flag is not
// cleared here and must start out false.
std::optional<int64_t> ParseWhole(const std::string &s, bool *overflow) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (!s.empty() && end == s.data() + s.size() && error == std::errc::result_out_of_range)
        *overflow = true;
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5 gives
// 2 and 3.5 gives 4. The cast is undefined outside the 64-bit range, so callers check the size
// first.
int64_t RoundHalfEven(double value) {
    return int64_t(std::nearbyint(value));
}

// Appends one decimal digit to units; false when the result leaves the 64-bit range.
bool AppendDigit(int64_t &units, int digit) {
    // The test runs before the multiplication, because signed overflow is undefined. With
    // 922337203685477580 in units a 7 still fits and gives the maximum; an 8 is refused and units
    // stays unchanged.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (units > (kMax - digit) / 10)
        return false;
    units = units * 10 + digit;
    return true;
}

// Exact decimal text to 1/10000 units, rounding half to even past the fourth decimal. The magnitude is
// built as a positive count; the one value only the negative side holds is out of the currency's range
// anyway once storage is taken into account.
std::optional<int64_t> ParseCurrency(const std::string &s, bool *overflow) {
    // Digits are collected without a double in between. "12.3456" gives 123456 and "7" is padded
    // to 70000. Once a digit no longer fits, the scan still runs to the end, so malformed text is
    // reported as malformed and not as an overflow.
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        i = 1;
    int64_t units = 0;
    bool fits = true;
    int digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits)
        fits = fits && AppendDigit(units, s[i] - '0');
    int decimals = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == '.') {
        std::string rest;
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits) {
            if (decimals < 4) {
                fits = fits && AppendDigit(units, s[i] - '0');
                ++decimals;
            } else {
                // Digits past the fourth decimal are kept aside, as they matter only for the
                // rounding.
                rest += s[i];
            }
        }
        if (!rest.empty()) {
            // pastHalf tells whether anything nonzero follows the first dropped digit. "12.34565"
            // is an exact tie on the even 123456 and stays; "12.34575" ties on the odd 123457 and
            // goes up to 123458; "12.345651" is past half and goes up to 123457.
            const bool pastHalf = rest.find_first_not_of('0', 1) != std::string::npos;
            roundUp = rest[0] > '5' || (rest[0] == '5' && (pastHalf || units % 2 != 0));
        }
    }
    // Refuses an empty text, a lone "-" or ".", and anything after the number, so an exponent is
    // not accepted for currency. "5." and ".5" both pass.
    if (digits == 0 || i != s.size())
        return std::nullopt;
    for (; decimals < 4; ++decimals)
        fits = fits && AppendDigit(units, 0);
    // The comma expression increments units only after the comparison has shown there is room for
    // one more.
    if (roundUp)
        fits = fits && units < std::numeric_limits<int64_t>::max() && (++units, true);
    if (!fits) {
        *overflow = true;
        return std::nullopt;
    }
    return negative ? -units : units;
}

// Currency is stored as a double of the amount (so SQL such as "UnitPrice >= 10" works); past about
// 900 billion a double no longer holds every ten-thousandth, and near the top of the 64-bit range the
// stored amount reads back as another number. Only amounts that read back exactly are taken.
bool SurvivesStorage(int64_t units) {
    // Replays the round trip: Bound divides by 10000, and StoredCurrency multiplies and rounds.
    // The magnitude is tested before the cast, which would be undefined for a double beyond the
    // 64-bit range.
    const double back = std::nearbyint(double(units) / 10000.0 * 10000.0);
    return std::fabs(back) < 9.2e18 && int64_t(back) == units;
}

// The value as a message shows it: given as text, or made on demand.
QString ShownText(const QString &text) {
    return text;
}
// Chosen when shown is a callable, as in ConvertNumber; it runs only on the way to an exception.
template <typename Make> QString ShownText(const Make &make) {
    return make();
}

// The default branch serves Long, and also Yes/No when FromText reads it as a number. A value
// outside the type's range throws instead of wrapping: 300 for a Byte would otherwise become 44.
template <typename Shown>
COleVariant WholeNumber(int64_t value, const Shown &shown, const CDaoFieldInfo &field) {
    switch (field.m_nType) {
    case dbByte:
        if (value < 0 || value > 255)
            ThrowOverflow(ShownText(shown), field);
        return COleVariant::FromByte(std::uint8_t(value));
    case dbInteger:
        if (value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max())
            ThrowOverflow(ShownText(shown), field);
        return COleVariant::FromShort(std::int16_t(value));
    default:
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            ThrowOverflow(ShownText(shown), field);
        return COleVariant::FromLong(std::int32_t(value));
    }
}

// The range is tested while the value is still a double, because narrowing one beyond FLT_MAX to
// float is undefined. Digits a float cannot hold are rounded away without an error.
template <typename Shown>
COleVariant RealNumber(double value, const Shown &shown, const CDaoFieldInfo &field) {
    if (field.m_nType == dbSingle) {
        if (std::fabs(value) > FLT_MAX)
            ThrowOverflow(ShownText(shown), field);
        return COleVariant::FromSingle(float(value));
    }
    return COleVariant::FromDouble(value);
}

// No result means the text is none of these words, not that it is false; FromText then tries it as
// a number.
std::optional<bool> BooleanWord(const QString &text) {
    const QString word = text.trimmed();
    for (const char *yes : {"yes", "true", "on"})
        if (word.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *no : {"no", "false", "off"})
        if (word.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

// Accepts any Unicode decimal digit, while the char overload knows ASCII alone. That difference is
// one reason ParseStoredDate has a second attempt.
int DigitOf(QChar c) {
    return c.isDigit() ? c.digitValue() : -1;
}

int DigitOf(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// "yyyy-MM-dd", "yyyy-MM-dd hh:mm" or "yyyy-MM-dd hh:mm:ss" (or with "T"), trimmed already; Text is a
// QString or the stored UTF-8 bytes.
template <typename Text> QDateTime ParseTrimmedDate(const Text &iso) {
    // Reads a fixed run of digits and fails on the first character that is not one, so signs and
    // blanks inside a group are refused.
    const auto number = [&](qsizetype at, qsizetype length, int *value) {
        *value = 0;
        for (qsizetype i = at; i < at + length; ++i) {
            const int digit = i < iso.size() ? DigitOf(iso.at(i)) : -1;
            if (digit < 0)
                return false;
            *value = *value * 10 + digit;
        }
        return true;
    };
    // Indexes without a bounds check; the length tests come before each use and must stay there.
    const auto is = [&](qsizetype at, char expected) { return iso.at(at) == expected; };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The three lengths are the accepted layouts: date, date with minutes, date with seconds.
    // Anything else, such as a text with fractions of a second, gives an invalid date.
    const bool dateOk = (iso.size() == 10 || iso.size() == 16 || iso.size() == 19) && number(0, 4, &year) &&
                        is(4, '-') && number(5, 2, &month) && is(7, '-') && number(8, 2, &day);
    if (!dateOk)
        return QDateTime();
    if (iso.size() > 10) {
        if ((!is(10, ' ') && !is(10, 'T')) || !number(11, 2, &hour) || !is(13, ':') ||
            !number(14, 2, &minute))
            return QDateTime();
        if (iso.size() == 19 && (!is(16, ':') || !number(17, 2, &second)))
            return QDateTime();
    }
    // The digits may have the right shape and still be no date: "2024-02-30" gets this far and is
    // refused here. Without a time part, the time is 00:00:00.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // UTC has no daylight saving gaps, so each valid date and time stays the one that was written.
    return QDateTime(date, time, Qt::UTC);
}

QDateTime ParseDate(const QString &text) {
    return ParseTrimmedDate(text.trimmed());
}

// A stored date read from its bytes without making text of it first; anything the bytes do not give
// (other blanks, other digits) is left to the text's own reading, so both read alike.
QDateTime ParseStoredDate(const SqliteValue &stored) {
    // trimmed on bytes removes ASCII blanks only; the second attempt trims by Unicode rules.
    const QDateTime date = ParseTrimmedDate(stored.Utf8().trimmed());
    return date.isValid() ? date : ParseDate(stored.Text());
}

// Length is counted in UTF-16 units. A size of 0 means no limit, and Memo is not limited at all.
COleVariant TextValue(const QString &text, const CDaoFieldInfo &field) {
    if (field.m_nType == dbText && field.m_lSize > 0 && text.size() > field.m_lSize)
        throw CDaoException(
            QStringLiteral("The field '%1' is too small for the text you entered: it holds at "
                           "most %2 characters, the text has %3.")
                .arg(field.m_strName)
                .arg(field.m_lSize)
                .arg(text.size()),
            daoErrFieldTooSmall);
    return COleVariant::FromString(text);
}

// Whole types try the integer parser first, because a double loses digits above 2^53. Only when
// that fails is the text read as a real and rounded half to even: for a Long, "2.5" gives 2 and
// "1e3" gives 1000. Each path returns a value or throws.
COleVariant NumberFromText(const QString &text, const CDaoFieldInfo &field) {
    const std::string s = Plain(text);
    bool overflow = false;
    if (field.m_nType == dbCurrency) {
        if (const auto units = ParseCurrency(s, &overflow)) {
            if (!SurvivesStorage(*units))
                ThrowOverflow(text.trimmed(), field);
            return COleVariant::FromCurrency(*units);
        }
        if (overflow)
            ThrowOverflow(text, field);
        ThrowConversion(text, field);
    }
    if (field.m_nType == dbSingle || field.m_nType == dbDouble) {
        if (const auto real = ParseFinite(s))
            return RealNumber(*real, text.trimmed(), field);
        ThrowConversion(text, field);
    }
    if (const auto whole = ParseWhole(s, &overflow))
        return WholeNumber(*whole, text.trimmed(), field);
    if (overflow)
        ThrowOverflow(text.trimmed(), field);
    if (const auto real = ParseFinite(s)) {
        // 9.2e18 lies just below 2^63, so whatever passes can be cast to 64 bits.
        if (std::fabs(*real) > 9.2e18)
            ThrowOverflow(text.trimmed(), field);
        return WholeNumber(RoundHalfEven(*real), text.trimmed(), field);
    }
    ThrowConversion(text, field);
}

// Expects a variant that IsNumberVariant accepts; Convert checks that before calling.
COleVariant ConvertNumber(const COleVariant &value, const CDaoFieldInfo &field) {
    // The text is made only for a message; converting must stay cheap.
    const auto shown = [&] { return value.ToString(); };
    switch (field.m_nType) {
    case dbBoolean:
        return COleVariant::FromBool(value.ToDouble() != 0.0);
    case dbCurrency: {
        // A currency variant already holds exact units, so they are taken as they are. Other
        // numbers are scaled through a double, 12.5 giving 125000, and need the range test before
        // rounding.
        const double scaled = value.ToDouble() * COleVariant::kCurrencyScale;
        if (value.vt != VT_CY && std::fabs(scaled) > 9.2e18)
            ThrowOverflow(shown(), field);
        const int64_t units = value.vt == VT_CY ? value.ToCurrency() : RoundHalfEven(scaled);
        if (!SurvivesStorage(units))
            ThrowOverflow(shown(), field);
        return COleVariant::FromCurrency(units);
    }
    case dbSingle:
    case dbDouble:
        return RealNumber(value.ToDouble(), shown, field);
    default:
        // These three kinds can carry a fraction, which is rounded half to even before the range
        // check; the integer kinds go straight to it.
        if (value.vt == VT_R4 || value.vt == VT_R8 || value.vt == VT_CY) {
            const double real = value.ToDouble();
            if (std::fabs(real) > 9.2e18)
                ThrowOverflow(shown(), field);
            return WholeNumber(RoundHalfEven(real), shown, field);
        }
        return WholeNumber(value.ToLong(), shown, field);
    }
}

// Dates are left out on purpose of the list, so Convert refuses a date for a numeric field.
bool IsNumberVariant(VARTYPE vt) {
    return vt == VT_BOOL || vt == VT_UI1 || vt == VT_I2 || vt == VT_I4 || vt == VT_CY || vt == VT_R4 ||
           vt == VT_R8;
}

// Removes one matching pair and undoes the doubling inside it: 'it''s' becomes it's. A lone quote
// or a mismatched pair stays as it is.
QString StripQuotes(const QString &text) {
    if (text.size() >= 2 && (text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (text.size() >= 2 && (text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return text;
}

// The scratch field has a type but no name or size; the name would appear only in the exception,
// which is swallowed here. An overflow throws the same exception type, so number text beyond the
// range also comes back as text.
COleVariant StoredText(const SqliteValue &stored, short type) {
    CDaoFieldInfo field;
    field.m_nType = type;
    try {
        return FieldValue::FromText(stored.Text(), field);
    } catch (const CDaoException &) {
        // Text written by plain SQL that is no value of the field's type (text in a number field) reads
        // as it is stored: shown as it stands, never taken for null or for a number.
        return COleVariant::FromString(stored.Text());
    }
}

// A whole number as stored; one written by plain SQL beyond the field's range reads as null, as
// out-of-range text does, never as the number it wraps to.
COleVariant StoredWholeNumber(const SqliteValue &stored, int storage, short type) {
    int64_t value = 0;
    if (storage == SQLITE_INTEGER) {
        value = stored.Int64();
    } else {
        const double real = std::nearbyint(stored.Double());
        // Written as a negated "less than" so that a NaN, which fails every comparison, also gives
        // null.
        if (!(std::fabs(real) < 9.2e18))
            return COleVariant::Null();
        value = int64_t(real);
    }
    const auto within = [&](int64_t low, int64_t high) { return value >= low && value <= high; };
    switch (type) {
    case dbByte:
        return within(0, 255) ? COleVariant::FromByte(std::uint8_t(value)) : COleVariant::Null();
    case dbInteger:
        return within(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max())
                   ? COleVariant::FromShort(std::int16_t(value))
                   : COleVariant::Null();
    default:
        return within(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())
                   ? COleVariant::FromLong(std::int32_t(value))
                   : COleVariant::Null();
    }
}

// A stored integer is a whole amount, not a count of units: 10 becomes 100000 units. The limit is
// tested before multiplying, which could otherwise overflow. A stored real is scaled and rounded,
// 12.34 giving 123400.
COleVariant StoredCurrency(const SqliteValue &stored, int storage) {
    constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / COleVariant::kCurrencyScale;
    if (storage == SQLITE_INTEGER) {
        const int64_t whole = stored.Int64();
        return whole >= -kMaxWhole && whole <= kMaxWhole
                   ? COleVariant::FromCurrency(whole * COleVariant::kCurrencyScale)
                   : COleVariant::Null();
    }
    const double units = std::nearbyint(stored.Double() * 10000.0);
    return std::fabs(units) < 9.2e18 ? COleVariant::FromCurrency(int64_t(units)) : COleVariant::Null();
}

} // namespace

COleVariant FieldValue::FromText(const QString &text, const CDaoFieldInfo &field) {
    switch (field.m_nType) {
    case dbText:
    case dbMemo:
        return TextValue(text, field);
    case dbBinary:
    case dbLongBinary:
        return COleVariant::FromBytes(text.toUtf8());
    case dbDate: {
        const QDateTime date = ParseDate(text);
        if (!date.isValid())
            ThrowConversion(text, field);
        return COleVariant::FromDate(date);
    }
    // Words come first, then numbers, where anything but zero is true: "-1" is true, "0" is false,
    // and "maybe" throws.
    case dbBoolean:
        if (const auto word = BooleanWord(text))
            return COleVariant::FromBool(*word);
        return COleVariant::FromBool(NumberFromText(text, field).ToDouble() != 0.0);
    default:
        return NumberFromText(text, field);
    }
}

// Null passes for every field type; whether the field may be null is not decided here. Strings go
// through FromText, so typed text and string variants obey the same rules, and the switch below
// sees other kinds only.
COleVariant FieldValue::Convert(const COleVariant &value, const CDaoFieldInfo &field) {
    if (value.IsNull())
        return COleVariant::Null();
    if (value.vt == VT_BSTR)
        return FromText(value.ToString(), field);
    const bool bytes = value.vt == (VT_ARRAY | VT_UI1);
    switch (field.m_nType) {
    case dbText:
    case dbMemo:
        if (bytes)
            ThrowConversion(QStringLiteral("(binary data)"), field);
        return TextValue(value.ToString(), field);
    case dbBinary:
    case dbLongBinary:
        if (!bytes)
            ThrowConversion(value.ToString(), field);
        return value;
    // A number is not reinterpreted as a date; only a date variant or a string that parses as one
    // is accepted.
    case dbDate:
        if (value.vt != VT_DATE)
            ThrowConversion(value.ToString(), field);
        return value;
    default:
        if (!IsNumberVariant(value.vt))
            ThrowConversion(bytes ? QStringLiteral("(binary data)") : value.ToString(), field);
        return ConvertNumber(value, field);
    }
}

// Default expressions may start with "=", as in "=Now()". Date() and Now() are the functions
// evaluated here; other text is read as a literal of the field's type, and one that does not fit
// gives null and no error.
COleVariant FieldValue::Default(const CDaoFieldInfo &field) {
    QString text = field.m_strDefaultValue.trimmed();
    if (text.startsWith(QLatin1Char('=')))
        text = text.mid(1).trimmed();
    // Tested before the quotes are stripped: a blank default means null, while a Text field whose
    // default is "" gets an empty string.
    if (text.isEmpty())
        return COleVariant::Null();
    const QDateTime now = QDateTime::currentDateTime();
    if (text.compare(QLatin1String("Date()"), Qt::CaseInsensitive) == 0)
        return field.m_nType == dbDate ? COleVariant::FromDate(QDateTime(now.date(), QTime(0, 0)))
                                       : COleVariant();
    if (text.compare(QLatin1String("Now()"), Qt::CaseInsensitive) == 0)
        return field.m_nType == dbDate ? COleVariant::FromDate(now) : COleVariant();
    try {
        return FromText(StripQuotes(text), field);
    } catch (const CDaoException &) {
        return COleVariant::Null();
    }
}

COleVariant FieldValue::Read(const SqliteStatement &statement, int column, short type) {
    return Read(statement.Value(column), type);
}

// SQLite lets a value's storage class differ from its column's declaration, so both are consulted.
// Text, binary and date fields are settled by the field type alone; for the numeric types, stored
// text or bytes go to StoredText, which leaves integers and reals for the last switch.
COleVariant FieldValue::Read(const SqliteValue &stored, short type) {
    const int storage = stored.Type();
    if (storage == SQLITE_NULL)
        return COleVariant::Null();
    switch (type) {
    case dbText:
    case dbMemo:
        return COleVariant::FromString(stored.Text());
    case dbBinary:
    case dbLongBinary:
        return COleVariant::FromBytes(stored.Blob());
    case dbDate: {
        const QDateTime date = ParseStoredDate(stored);
        // An unreadable date comes back as its text, so callers must be ready for a string variant
        // from a date field.
        return date.isValid() ? COleVariant::FromDate(date) : COleVariant::FromString(stored.Text());
    }
    default:
        break;
    }
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB)
        return StoredText(stored, type);
    switch (type) {
    case dbBoolean:
        return COleVariant::FromBool(stored.Int64() != 0);
    case dbCurrency:
        return StoredCurrency(stored, storage);
    case dbSingle:
        return COleVariant::FromSingle(float(stored.Double()));
    case dbDouble:
        return COleVariant::FromDouble(stored.Double());
    default:
        return StoredWholeNumber(stored, storage, type);
    }
}

// The field type, not the variant's own, decides the storage class. Ranges are not checked here,
// so a value meant for a field should have been through Convert first. A null value returns the
// BoundValue untouched.
BoundValue FieldValue::Bound(const COleVariant &value, short type) {
    BoundValue bound;
    if (value.IsNull())
        return bound;
    switch (type) {
    case dbText:
    case dbMemo:
        bound.storage = SQLITE_TEXT;
        bound.bytes = value.ToString().toUtf8();
        break;
    case dbBinary:
    case dbLongBinary:
        bound.storage = SQLITE_BLOB;
        bound.bytes = value.ToBytes();
        break;
    case dbDate:
        bound.storage = SQLITE_TEXT;
        bound.bytes = value.ToDate().toString(kStoredDateFormat).toUtf8();
        break;
    case dbCurrency:
        bound.storage = SQLITE_FLOAT;
        // Stores the amount and not the units: 123456 becomes 12.3456, which StoredCurrency scales
        // back.
        bound.real = double(value.ToCurrency()) / 10000.0;
        break;
    case dbSingle:
    case dbDouble:
        bound.storage = SQLITE_FLOAT;
        bound.real = value.ToDouble();
        break;
    case dbBoolean:
        bound.storage = SQLITE_INTEGER;
        // True is stored as -1, the value DAO uses; Read takes any nonzero integer as true.
        bound.integer = value.ToBool() ? -1 : 0;
        break;
    default:
        bound.storage = SQLITE_INTEGER;
        bound.integer = value.ToLong();
        break;
    }
    return bound;
}

void FieldValue::Bind(SqliteStatement &statement, int index, const COleVariant &value, short type) {
    statement.Bind(index, Bound(value, type));
}

// For parameters that have no field behind them, so the type follows from the variant. Strings
// keep the dbText default, and so do nulls, for which the type makes no difference in Bound.
void FieldValue::BindOwn(SqliteStatement &statement, int index, const COleVariant &value) {
    short type = dbText;
    switch (value.vt) {
    case VT_BOOL:
        type = dbBoolean;
        break;
    case VT_UI1:
    case VT_I2:
    case VT_I4:
        type = dbLong;
        break;
    case VT_CY:
        type = dbCurrency;
        break;
    case VT_R4:
    case VT_R8:
        type = dbDouble;
        break;
    case VT_DATE:
        type = dbDate;
        break;
    case VT_UI1 | VT_ARRAY:
        type = dbLongBinary;
        break;
    default:
        break;
    }
    Bind(statement, index, value, type);
}

// SQLite numbers parameters from 1, so the first element goes to index 1.
void FieldValue::BindAll(SqliteStatement &statement, const std::vector<COleVariant> &parameters) {
    for (size_t i = 0; i < parameters.size(); ++i)
        BindOwn(statement, int(i) + 1, parameters[i]);
}
