/*
 * Does the invoice arithmetic in scaled integers. Incoming doubles become fixed-point whole
 * numbers, products are formed in Wide, and RoundedQuotient rounds once at the final division, so
 * no fraction of a cent is lost on the way. The resulting cents can go into TaxCents and
 * FormatCents.
 */
#include "reports/InvoiceMoney.h"

#include "platform/dao/COleVariant.h"

#include <cmath>

namespace {

// Discounts and quantities are taken to four decimals: a Single such as 0.15 is not exact in binary.
constexpr std::int64_t kFactorScale = 10000;

std::int64_t Scaled(double value) {
    return std::llround(value * kFactorScale);
}

} // namespace

std::int64_t InvoiceMoney::RoundedQuotient(Wide numerator, Wide denominator) {
    // Rounding works on the magnitude and the sign is put back afterwards: -5 / 2 becomes (5 + 1)
    // / 2 = 3, hence -3.
    const Wide half = denominator / 2;
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    const Wide rounded = (magnitude + half) / denominator;
    return static_cast<std::int64_t>(numerator < 0 ? -rounded : rounded);
}

std::int64_t InvoiceMoney::LineAmountCents(std::int64_t priceTenThousandths, double discountPercent,
                                           double quantity) {
    const Wide remaining = 100 * kFactorScale - Scaled(discountPercent);
    // For 12.50 less 10 % times 3 this is 125000 * 900000 * 30000; divided by 10^12 it gives 3375
    // cents.
    const Wide numerator = Wide(priceTenThousandths) * remaining * Scaled(quantity);
    // price / 10^4 * remaining / (100 * 10^4) * quantity / 10^4, in cents (* 100).
    const Wide denominator = Wide(kFactorScale) * kFactorScale * kFactorScale;
    return RoundedQuotient(numerator, denominator);
}

std::int64_t InvoiceMoney::LineAmountCents(const COleVariant &price, const COleVariant *discount,
                                           const COleVariant *quantity) {
    const double discountPercent = discount && !discount->IsNull() ? discount->ToDouble() : 0.0;
    // An absent quantity counts as one, so the line amount is the discounted price itself.
    const double count = quantity && !quantity->IsNull() ? quantity->ToDouble() : 1.0;
    return LineAmountCents(price.ToCurrency(), discountPercent, count);
}

std::int64_t InvoiceMoney::TaxCents(std::int64_t amountCents, double ratePercent) {
    // The rate to six decimals, so that 7.125 % is exact.
    const Wide rate = std::llround(ratePercent * 1000000.0);
    // At 7.125 %, 2000 cents give 142.5, which rounds to 143.
    return RoundedQuotient(Wide(amountCents) * rate, Wide(100) * 1000000);
}

QString InvoiceMoney::FormatCents(std::int64_t cents) {
    // The sign is written separately because -5 / 100 is 0 and would lose it; -5 prints as
    // "-0.05".
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
