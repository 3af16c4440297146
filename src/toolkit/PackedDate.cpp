/*
 * Converts between date texts in the user's order and the whole numbers stored for them. Decode
 * splits the number into minutes and date and formats both; Encode parses the two parts and packs
 * them again. An empty text passes through unchanged in both directions, and the placeholders are
 * settled before any parsing.
 */
#include "toolkit/PackedDate.h"

#include "toolkit/LeadingNumber.h"

#include <cstdint>
#include <limits>

namespace {

constexpr long long kMinutesPerDay = 1440;

} // namespace

long long PackedDate::Pack(const DateParts &date) {
    // Months stay below 13 and days below 32, and 13 * 32 = 416, so packed dates sort as dates do.
    // 15 March 2024 is 841984 + 96 + 15 = 842095.
    return date.year * 416LL + date.month * 32LL + date.day;
}

DateParts PackedDate::Unpack(long long value) {
    // For 842095 the rest is 111, which is month 3 and day 15.
    const long long rest = value % 416;
    return DateParts{int(value / 416), int(rest / 32), int(rest % 32)};
}

long long PackedDate::PackDateTime(const DateParts &date, int minutesOfDay) {
    return Pack(date) * kMinutesPerDay + minutesOfDay;
}

bool PackedDate::IsPlaceholder(const QString &text) {
    return text == QLatin1String("0") || text == QLatin1String(kEmptyDateText) ||
           text == QLatin1String(kEmptyDateTimeText);
}

QString PackedDate::Decode(const QString &storedText, bool withTime, const QString &order) {
    if (storedText.isEmpty())
        return storedText;
    if (IsPlaceholder(storedText))
        return QLatin1String(withTime ? kEmptyDateTimeText : kEmptyDateText);
    const long long value = LeadingInteger(storedText);
    const long long datePart = withTime ? value / kMinutesPerDay : value;
    // With a time, a stored 600 is ten hours without a day: 600 / 1440 is 0, so no text is shown.
    if (datePart <= 0)
        return QString();
    QString text = FormatDateText(Unpack(datePart), order);
    if (withTime)
        text += u',' + FormatTimeText(int(value % kMinutesPerDay));
    return text;
}

std::optional<QString> PackedDate::Encode(const QString &displayText, bool withTime, const QString &order) {
    if (displayText.isEmpty())
        return displayText;
    if (IsPlaceholder(displayText))
        return QStringLiteral("0");
    QString datePart = displayText;
    int minutes = 0;
    if (withTime) {
        const qsizetype comma = displayText.indexOf(u',');
        if (comma < 0)
            return std::nullopt;
        const std::optional<int> time = ParseTimeText(displayText.mid(comma + 1));
        if (!time)
            return std::nullopt;
        minutes = *time;
        datePart = displayText.left(comma);
    }
    const std::optional<DateParts> date = ParseDateText(datePart, order);
    if (!date)
        return std::nullopt;
    // The minutes are dropped with the empty date; stored alone they would be a number that Decode
    // shows as empty.
    if (date->IsEmpty())
        return QStringLiteral("0");
    const long long value = withTime ? PackDateTime(*date, minutes) : Pack(*date);
    // The factor 1440 brings date-times past this limit within the year 3584.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return QString::number(value);
}
