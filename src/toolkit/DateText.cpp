/*
 * Converts between date or time text and numbers. Parsing looks up the fixed positions of an
 * order, checks length and separators, then reads the digits and tests the calendar;
 * ParseEnteredDate adds the year limits on top. Formatting accepts an unknown order, while parsing
 * refuses one except for an all-zero text.
 */
#include "toolkit/DateText.h"

#include <QDate>

namespace {

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The number written in text[from, from + count), all digits; nothing otherwise.
std::optional<int> DigitsAt(const QString &text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// Character positions in a ten-character date: in "dd/mm/yyyy" the slashes are at 2 and 5 and the
// year starts at 6.
struct Layout {
    int yearAt, monthAt, dayAt, yearDigits;
    int firstSlash, secondSlash;
};

std::optional<Layout> LayoutOf(const QString &order) {
    const QString lower = order.toLower();
    if (lower == QLatin1String("dd/mm/yyyy"))
        return Layout{6, 3, 0, 4, 2, 5};
    if (lower == QLatin1String("mm/dd/yyyy"))
        return Layout{6, 0, 3, 4, 2, 5};
    if (lower == QLatin1String("yyyy/mm/dd"))
        return Layout{0, 5, 8, 4, 4, 7};
    return std::nullopt;
}

bool IsAllZeroDate(const QString &text) {
    return text == QLatin1String(kEmptyDateText) || text == QLatin1String("0000/00/00");
}

} // namespace

QString FormatDateText(const DateParts &date, const QString &order) {
    const QString day = TwoDigits(date.day);
    const QString month = TwoDigits(date.month);
    // The year is not padded, so 999 gives a nine-character text that ParseDateText refuses.
    const QString year = QString::number(date.year);
    const QString lower = order.toLower();
    if (lower == QLatin1String("dd/mm/yyyy"))
        return day + u'/' + month + u'/' + year;
    if (lower == QLatin1String("yyyy/mm/dd"))
        return year + u'/' + month + u'/' + day;
    return month + u'/' + day + u'/' + year;
}

std::optional<DateParts> ParseDateText(const QString &text, const QString &order) {
    // Makes every fixed position below valid to index.
    if (text.size() != 10)
        return std::nullopt;
    const std::optional<Layout> layout = LayoutOf(order);
    if (!layout)
        return IsAllZeroDate(text) ? std::optional<DateParts>(DateParts{}) : std::nullopt;
    if (text[layout->firstSlash] != u'/' || text[layout->secondSlash] != u'/')
        return std::nullopt;
    const auto year = DigitsAt(text, layout->yearAt, layout->yearDigits);
    const auto month = DigitsAt(text, layout->monthAt, 2);
    const auto day = DigitsAt(text, layout->dayAt, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const DateParts date{*year, *month, *day};
    // The empty date is let through first because QDate has no year, month or day 0. A partly zero
    // date such as 00/05/2020 fails, as does 31/04/2020.
    if (date.IsEmpty() || QDate(date.year, date.month, date.day).isValid())
        return date;
    return std::nullopt;
}

std::optional<DateParts> ParseEnteredDate(const QString &text, const QString &order) {
    const std::optional<DateParts> date = ParseDateText(text, order);
    if (date && (date->IsEmpty() || (date->year >= 1000 && date->year <= 2099)))
        return date;
    return std::nullopt;
}

QString FormatTimeText(int minutesOfDay) {
    return TwoDigits(minutesOfDay / 60) + u':' + TwoDigits(minutesOfDay % 60);
}

// "09:45" gives 585, the reverse of FormatTimeText; "9:45" is refused for its length.
std::optional<int> ParseTimeText(const QString &text) {
    if (text.size() != 5 || text[2] != u':')
        return std::nullopt;
    const auto hours = DigitsAt(text, 0, 2);
    const auto minutes = DigitsAt(text, 3, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return *hours * 60 + *minutes;
}
