#include "platform/dao/COleVariant.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The whole trimmed text must be a number with a point as decimal sign, whatever the locale:
// "12.5" passes, "12,5" stops at the comma and fails. value may have been written even when the
// result is false.
bool ParseDouble(const QString &text, double &value) {
    const std::string s = text.trimmed().toStdString();
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() && !s.empty();
}

} // namespace

// The second argument is ignored: the value is tagged VT_BSTR whatever is passed.
COleVariant::COleVariant(const QString &text, VARTYPE) : vt(VT_BSTR), m_value(text) {}

COleVariant COleVariant::Null() {
    return COleVariant(VT_NULL, std::monostate());
}

COleVariant COleVariant::FromBool(bool value) {
    // True is stored as -1, so ToLong gives -1 and code must test for non-zero, not for 1.
    return COleVariant(VT_BOOL, std::int64_t(value ? -1 : 0));
}

COleVariant COleVariant::FromByte(std::uint8_t value) {
    return COleVariant(VT_UI1, std::int64_t(value));
}

COleVariant COleVariant::FromShort(std::int16_t value) {
    return COleVariant(VT_I2, std::int64_t(value));
}

COleVariant COleVariant::FromLong(std::int32_t value) {
    return COleVariant(VT_I4, std::int64_t(value));
}

COleVariant COleVariant::FromCurrency(std::int64_t tenThousandths) {
    return COleVariant(VT_CY, tenThousandths);
}

COleVariant COleVariant::FromSingle(float value) {
    return COleVariant(VT_R4, double(value));
}

COleVariant COleVariant::FromDouble(double value) {
    return COleVariant(VT_R8, value);
}

COleVariant COleVariant::FromDate(const QDateTime &value) {
    // Rebuilding one that is naive already costs a calendar round trip for every date a dynaset reads.
    if (value.timeSpec() == Qt::UTC)
        return COleVariant(VT_DATE, value);
    // The clock reading is relabelled, not converted: 14:30 local time becomes 14:30 UTC.
    return COleVariant(VT_DATE, QDateTime(value.date(), value.time(), Qt::UTC));
}

COleVariant COleVariant::FromString(QString value) {
    return COleVariant(VT_BSTR, std::move(value));
}

COleVariant COleVariant::FromBytes(QByteArray value) {
    return COleVariant(VT_ARRAY | VT_UI1, std::move(value));
}

// The three words count as true in text; other text is true only if it parses to a non-zero
// number, so "-1" is true and "false" is not.
bool COleVariant::ToBool() const {
    if (vt == VT_BSTR) {
        const QString text = std::get<QString>(m_value).trimmed();
        for (const char *word : {"true", "yes", "on"})
            if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return true;
    }
    return ToDouble() != 0.0;
}

// Currency is cut towards zero, so 12.9999 (129999 units) gives 12, while doubles and text are
// rounded, halves away from zero, so 12.9 gives 13.
std::int64_t COleVariant::ToLong() const {
    if (const auto *integer = std::get_if<std::int64_t>(&m_value))
        return vt == VT_CY ? *integer / kCurrencyScale : *integer;
    return std::int64_t(std::llround(ToDouble()));
}

double COleVariant::ToDouble() const {
    if (const auto *integer = std::get_if<std::int64_t>(&m_value))
        return vt == VT_CY ? double(*integer) / kCurrencyScale : double(*integer);
    if (const auto *real = std::get_if<double>(&m_value))
        return *real;
    double value = 0;
    if (const auto *text = std::get_if<QString>(&m_value); text && ParseDouble(*text, value))
        return value;
    // Not value, which may hold the 12 of "12abc" although the parse failed.
    return 0.0;
}

std::int64_t COleVariant::ToCurrency() const {
    // Currency must be caught before the integer test: it sits in the same slot and would be
    // scaled a second time. A long 5 becomes 50000 units.
    if (vt == VT_CY)
        return std::get<std::int64_t>(m_value);
    if (const auto *integer = std::get_if<std::int64_t>(&m_value))
        return *integer * kCurrencyScale;
    return std::int64_t(std::llround(ToDouble() * kCurrencyScale));
}

QDateTime COleVariant::ToDate() const {
    if (const auto *date = std::get_if<QDateTime>(&m_value))
        return *date;
    if (const auto *text = std::get_if<QString>(&m_value)) {
        QDateTime parsed = QDateTime::fromString(text->trimmed(), Qt::ISODate);
        if (!parsed.isValid())
            parsed = QDateTime(QDate::fromString(text->trimmed(), Qt::ISODate), QTime(0, 0));
        // Sets the label without moving the clock, so 14:30 with an offset of +02:00 stays 14:30.
        // Text that parsed neither way stays invalid.
        parsed.setTimeSpec(Qt::UTC);
        return parsed;
    }
    return QDateTime();
}

QByteArray COleVariant::ToBytes() const {
    if (const auto *bytes = std::get_if<QByteArray>(&m_value))
        return *bytes;
    // Text goes out as UTF-8 while ToString reads bytes as Latin-1, so the two are inverse only
    // for ASCII.
    if (const auto *text = std::get_if<QString>(&m_value))
        return text->toUtf8();
    return QByteArray();
}

QString COleVariant::ToString() const {
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return QString();
    case VT_BOOL:
        return ToBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VT_CY: {
        const std::int64_t units = std::get<std::int64_t>(m_value);
        const std::int64_t whole = units / kCurrencyScale;
        std::int64_t fraction = std::abs(units % kCurrencyScale);
        // Integer division drops the sign when the whole part is 0: -5000 units give whole 0 and
        // fraction 5000, and the added minus makes "-0.5".
        QString text = (units < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
        if (fraction == 0)
            return text;
        // Padding keeps the leading zeros of the fraction: 120500 units leave 500, then "0500",
        // then "05", giving "12.05". The loop ends because fraction is not 0 here.
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        return text + QLatin1Char('.') + digits;
    }
    case VT_R4:
        // Narrowed back to float and cut to 7 digits, so a stored 0.1f prints as 0.1 without the
        // tail it gained as a double.
        return QString::number(float(std::get<double>(m_value)), 'g', 7);
    case VT_R8:
        return QString::number(std::get<double>(m_value), 'g', 15);
    case VT_DATE: {
        const QDateTime date = std::get<QDateTime>(m_value);
        return date.time() == QTime(0, 0) ? date.date().toString(Qt::ISODate) : date.toString(kDateFormat);
    }
    case VT_BSTR:
        return std::get<QString>(m_value);
    case VT_ARRAY | VT_UI1:
        return QString::fromLatin1(std::get<QByteArray>(m_value));
    // Byte, short and long values end up here.
    default:
        return QString::number(ToLong());
    }
}

// Empty and null equal each other. Otherwise the tags must match too, so a short 5 differs from a
// long 5.
bool COleVariant::operator==(const COleVariant &other) const {
    if (IsNull() || other.IsNull())
        return IsNull() == other.IsNull();
    return vt == other.vt && m_value == other.m_value;
}
