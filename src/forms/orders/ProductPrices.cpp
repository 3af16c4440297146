#include "forms/orders/ProductPrices.h"

#include "toolkit/Amount.h"
#include "toolkit/DisplayNumber.h"

namespace {

double Value(const std::optional<QString> &text) {
    return text ? ParseDisplayNumber(*text) : 0.0;
}

bool AllNumbers(const PriceTexts &texts) {
    for (const std::optional<QString> *text :
         {&texts.listPrice, &texts.discount, &texts.settlement, &texts.netPrice, &texts.markup})
        if (*text && !ReadDisplayNumber(**text))
            return false;
    return true;
}

double Percent(double percent, double amount) {
    return percent > 0 ? percent * amount * 0.01 : 0.0;
}

} // namespace

namespace ProductPrices {

PriceUpdate Compute(const PriceTexts &texts) {
    // A price the cell will refuse is no price to work from: nothing changes until it is a number.
    if (!AllNumbers(texts))
        return {};
    const double list = Value(texts.listPrice);
    double net = Value(texts.netPrice);
    if (list > 0)
        net = list - (Percent(Value(texts.settlement), list) + Percent(Value(texts.discount), list));
    const double markup = Value(texts.markup);
    // A product without a markup keeps the prices set by hand; discounts past the list price give no
    // price to sell at.
    if (!texts.hasCostColumn || !texts.netPrice || !texts.markup || net <= 0 || markup <= 0)
        return {};
    return {FormatAmount(net, false), FormatAmount(markup * net * 0.01 + net, false)};
}

} // namespace ProductPrices
