#include "platform/os/DateOrder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The order that begins with the part of the probe this number is, if it is one.
std::optional<DateOrder> PartOfNumber(int number, int digitCount) {
    const QDate probe = DateOrderProbe();
    if (number == probe.day())
        return DateOrder::DayFirst;
    if (number == probe.month())
        return DateOrder::MonthFirst;
    if (number == probe.year() || (digitCount <= 2 && number == probe.year() % 100))
        return DateOrder::YearFirst;
    return std::nullopt;
}

// The numbers of the text in order, digits of any script counted, so that a locale with digits of its
// own is read as well.
std::vector<std::pair<int, int>> NumbersOf(const QString &text) {
    std::vector<std::pair<int, int>> numbers; // value, digit count
    int value = 0;
    int digitCount = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const int digit = i < text.size() ? text[i].digitValue() : -1;
        if (digit >= 0) {
            // A run too long for any date part can match nothing.
            value = digitCount < 9 ? value * 10 + digit : -1;
            ++digitCount;
        } else if (digitCount > 0) {
            numbers.emplace_back(value, digitCount);
            value = 0;
            digitCount = 0;
        }
    }
    return numbers;
}

// Only a text that shows all three parts as numbers tells the order; one with a month name does not.
std::optional<DateOrder> OrderFromText(const QString &text) {
    std::vector<DateOrder> parts;
    for (const auto &[value, digitCount] : NumbersOf(text)) {
        if (const auto part = PartOfNumber(value, digitCount))
            if (std::find(parts.begin(), parts.end(), *part) == parts.end())
                parts.push_back(*part);
    }
    if (parts.size() != 3)
        return std::nullopt;
    return parts.front();
}

std::optional<DateOrder> OrderFromPattern(const QString &pattern) {
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('d'))
            return DateOrder::DayFirst;
        else if (c == QLatin1Char('M'))
            return DateOrder::MonthFirst;
        else if (c == QLatin1Char('y'))
            return DateOrder::YearFirst;
    }
    return std::nullopt;
}

} // namespace

DateOrder DateOrderOf(const QString &probeText, const QString &shortDatePattern) {
    if (const auto order = OrderFromText(probeText))
        return *order;
    return OrderFromPattern(shortDatePattern).value_or(DateOrder::DayFirst);
}
