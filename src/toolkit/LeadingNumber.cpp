/*
 * Reads a number in two steps: SplitSign skips blanks and takes the sign, then std::from_chars
 * reads as many characters as fit, so "12abc" gives 12. The magnitude is read without its sign,
 * which is applied last. Numbers out of range end at a limit instead of failing.
 */
#include "toolkit/LeadingNumber.h"

#include <QByteArray>

#include <charconv>
#include <limits>

namespace {

struct SignedDigits {
    QByteArray digits; // what follows the sign
    bool negative = false;
};

SignedDigits SplitSign(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    SignedDigits result;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        result.negative = text[i] == u'-';
        ++i;
    }
    // A second sign ends the number before it starts; from_chars would take a '-' of its own.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        return result;
    // Blanks and a '+' have to be gone by here, since from_chars accepts neither at the start.
    result.digits = text.mid(i).toLatin1();
    return result;
}

} // namespace

double LeadingDouble(QStringView text) {
    const SignedDigits split = SplitSign(text);
    double value = 0;
    const char *begin = split.digits.constData();
    const auto [end, error] = std::from_chars(begin, begin + split.digits.size(), value);
    if (error == std::errc::invalid_argument)
        return 0;
    // On this error the end pointer still stands past the whole number, which lets the exponent be
    // searched.
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; a too large magnitude reads as infinity, a too small as 0.
        const bool tiny = QByteArray(begin, int(end - begin)).toUpper().contains("E-");
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return split.negative ? -value : value;
}

long long LeadingInteger(QStringView text) {
    const SignedDigits split = SplitSign(text);
    unsigned long long magnitude = 0;
    const char *begin = split.digits.constData();
    const auto [end, error] = std::from_chars(begin, begin + split.digits.size(), magnitude);
    if (error == std::errc::invalid_argument)
        return 0;
    constexpr auto maxValue = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The check comes before the cast, which could not hold a larger magnitude.
    // "-9223372036854775808" is caught here too and still comes out exact, as it is the minimum
    // itself.
    if (error == std::errc::result_out_of_range || magnitude > maxValue)
        return split.negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    const auto value = static_cast<long long>(magnitude);
    return split.negative ? -value : value;
}
