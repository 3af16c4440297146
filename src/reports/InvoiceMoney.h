// Money on an invoice, worked in whole cents from the stored values and rounded half away from zero,
// so that a line amount, the tax and the total are the figures a tax invoice must show.
#pragma once

#include <QString>

#include <cstdint>

class COleVariant;

class InvoiceMoney {
public:
    // Products of a price, a discount and a quantity at their scales need more than 64 bits.
    __extension__ typedef __int128 Wide;

    // price: a stored Currency value (1/10000); discountPercent 0 to 100; quantity a count.
    static std::int64_t LineAmountCents(std::int64_t priceTenThousandths, double discountPercent,
                                        double quantity);
    // The line amount of a stored price, discount and quantity; an absent discount or quantity (null
    // or not given) counts as none.
    static std::int64_t LineAmountCents(const COleVariant &price, const COleVariant *discount,
                                        const COleVariant *quantity);
    // ratePercent of the amount.
    static std::int64_t TaxCents(std::int64_t amountCents, double ratePercent);
    // Two decimals, a leading "-" for negatives, no separators: 228 gives "2.28".
    static QString FormatCents(std::int64_t cents);
    // numerator / denominator rounded half away from zero; denominator > 0.
    static std::int64_t RoundedQuotient(Wide numerator, Wide denominator);
};
