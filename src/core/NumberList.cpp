/*
 * Converts between integers and their decimal text, singly or as a comma-separated list. The two
 * readers differ on a number outside the int range: Parse stops there as at any other unreadable
 * entry, while Atoi clamps it.
 */
#include "core/NumberList.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace {

// One number at text[pos], as "%d" takes it; advances pos past it.
bool ReadNumber(const QByteArray &text, qsizetype &pos, int &value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // A digit is required here because from_chars accepts a minus sign itself: without the test
    // "--5" would be read as 5.
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
        return false;
    long long magnitude = 0;
    const char *first = text.constData() + pos;
    const auto [end, error] = std::from_chars(first, text.constData() + text.size(), magnitude);
    // One more than INT_MAX passes, since -2147483648 has the magnitude 2147483648; the same
    // magnitude without a minus is refused below.
    if (error != std::errc() || magnitude > static_cast<long long>(INT_MAX) + 1)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    pos += end - first;
    return true;
}

} // namespace

// For "10,-3,x" and a count of 4, it stores 10 and -3 and returns 2. Text after the last wanted
// number is not looked at, so "1,2,3" with a count of 2 also returns 2.
int NumberList::Parse(const QString &text, int *values, int count) {
    const QByteArray latin = text.toLatin1();
    qsizetype pos = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= latin.size() || latin[pos] != ',')
                return i;
            ++pos;
        }
        // Read into a local first, so a failed entry leaves the caller's default in place.
        int value = 0;
        if (!ReadNumber(latin, pos, value))
            return i;
        values[i] = value;
    }
    return count;
}

QString NumberList::Format(const int *values, int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(values[i]);
    }
    return text;
}

int NumberList::Atoi(const QString &text) {
    const QByteArray latin = text.toLatin1();
    qsizetype pos = 0;
    while (pos < latin.size() && std::isspace(static_cast<unsigned char>(latin[pos])))
        ++pos;
    bool negative = false;
    if (pos < latin.size() && (latin[pos] == '+' || latin[pos] == '-'))
        negative = latin[pos++] == '-';
    long long value = 0;
    // Capping at INT_MAX + 1 after each digit keeps value * 10 within long long however many
    // digits follow, and still lets INT_MIN through once negated.
    for (; pos < latin.size() && std::isdigit(static_cast<unsigned char>(latin[pos])); ++pos)
        value = std::min(value * 10 + (latin[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
