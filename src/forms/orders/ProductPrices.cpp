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
    const bool costDue = texts.hasCostColumn && texts.netPrice && texts.markup && net > 0 && markup > 0;
    PriceUpdate update;
    // A changed list price or discount always shows in the net price, with or without a markup.
    if (texts.netPrice && (list > 0 || costDue))
        update.netPrice = FormatAmount(net, false);
    if (costDue)
        update.cost = FormatAmount(markup * net * 0.01 + net, false);
    return update;
}

} // namespace ProductPrices
