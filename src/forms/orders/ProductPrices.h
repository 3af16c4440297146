// The computed prices of a product while it is edited: the net price from the list price less the
// discount and the settlement discount, and the cost price from the net price and the markup.
#pragma once

#include <QString>

#include <optional>

struct PriceTexts {
    // The column's text as the grid shows it; nothing when the table has no such column.
    std::optional<QString> listPrice, discount, settlement, netPrice, markup;
    bool hasCostColumn = false;
};

struct PriceUpdate {
    // Two-decimal texts to write, in this order, both or neither: only a markup and a net price above 0
    // give them.
    std::optional<QString> netPrice;
    std::optional<QString> cost;
};

namespace ProductPrices {

// Nothing to write while any of the texts is no number the grid accepts (see DisplayNumber.h).
PriceUpdate Compute(const PriceTexts &texts);

} // namespace ProductPrices
