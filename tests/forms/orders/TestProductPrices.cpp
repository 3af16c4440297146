// The net and cost prices of a product, from the texts its grid shows.
#include "forms/orders/ProductPrices.h"
#include "platform/os/FixedLocaleService.h"
#include "toolkit/DisplayNumber.h"

#include <gtest/gtest.h>

namespace {

std::optional<QString> Text(const char *text) {
    return text ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
}

} // namespace

TEST(ProductPricesTest, NetAndCostPrices) {
    struct Case {
        const char *list, *discount, *settlement, *net, *markup;
        bool cost;
        const char *newNet, *newCost;
    };
    const Case cases[] = {
        {"200", "10", "2.5", "0", "20", true, "175.00", "210.00"},
        {"0", "0", "0", "80", "25", true, "80.00", "100.00"},
        {"200", "-10", "-2.5", "0", "20", true, "200.00", "240.00"},
        // Without a markup the prices set by hand stay, whatever the list price and discounts.
        {"200", "10", "0", "999", "0", true, nullptr, nullptr},
        {"200", "10", "0", "999", "", true, nullptr, nullptr},
        {"200", "10", "0", "999", "-5", true, nullptr, nullptr},
        {"0", "10", "0", "80", "0", true, nullptr, nullptr},
        {"", "", "", "", "", true, nullptr, nullptr},
        // No cost column or no net price column: nothing to write.
        {"100", "10", "0", "0", "20", false, nullptr, nullptr},
        {"100", "10", "0", nullptr, "20", true, nullptr, nullptr},
        {"100", "10", "0", "0", nullptr, true, nullptr, nullptr},
        {"NULL", "0", "0", "50", "10", true, "50.00", "55.00"},
        // No list price and no net price: nothing to sell at.
        {"0", "0", "0", "0", "20", true, nullptr, nullptr},
        {"0", "0", "0", "-3", "20", true, nullptr, nullptr},
        // Discounted prices whose third decimal is 4, 5 and 6: only 6 raises the second decimal.
        {"1.16", "10", "0", "0", "100", true, "1.04", "2.09"},
        {"1.25", "10", "0", "0", "100", true, "1.12", "2.25"},
        {"1.24", "10", "0", "0", "100", true, "1.12", "2.23"},
        {"1.24", "5", "5", "0", "100", true, "1.12", "2.23"},
        {"12.5", "0", "10", "0", "100", true, "11.25", "22.50"},
        // The same boundaries in the cost a markup gives.
        {"10", "0", "0", "0", "12.344", true, "10.00", "11.23"},
        {"10", "0", "0", "0", "12.35", true, "10.00", "11.23"},
        {"10", "0", "0", "0", "12.36", true, "10.00", "11.24"},
        // Discounts that add up to or past the list price leave the prices alone: never a net price of
        // 0 or below.
        {"10", "60", "40", "5", "20", true, nullptr, nullptr},
        {"10.04", "60", "50", "0", "20", true, nullptr, nullptr},
        {"10.06", "60", "50", "0", "20", true, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.discount + " " + c.settlement + " " +
                     (c.net ? c.net : "-"));
        PriceTexts texts{Text(c.list), Text(c.discount), Text(c.settlement),
                         Text(c.net),  Text(c.markup),   c.cost};
        const PriceUpdate update = ProductPrices::Compute(texts);
        EXPECT_EQ(update.netPrice, Text(c.newNet));
        EXPECT_EQ(update.cost, Text(c.newCost));
    }
}

// The grid checks and the database stores numbers in the C locale; the prices read them the same way,
// whatever the user's locale writes, and a text the cell will refuse moves no price.
TEST(ProductPricesTest, NumbersReadOneWayInEveryLocale) {
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", 12.5},
        {"-12.5", -12.5},
        {"+3", 3},
        {" 7 ", 7},
        {"", 0},
        {"NULL", 0},
        {"12,5", std::nullopt},
        {"1.234,50", std::nullopt},
        {"1,234.50", std::nullopt},
        {"1 234", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
    };
    CurrencyFormat comma;
    comma.decimalSeparator = QStringLiteral(",");
    comma.groupSeparator = QStringLiteral(".");
    const FixedLocaleService locale(QStringLiteral("dd/MM/yyyy"), comma);
    const LocaleServiceScope scope(locale);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadDisplayNumber(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_EQ(
        ProductPrices::Compute({Text("12.50"), Text("0"), Text("0"), Text("0"), Text("20"), true}).netPrice,
        Text("12.50"));
    const PriceUpdate refused =
        ProductPrices::Compute({Text("12,5"), Text("15"), Text("0"), Text("0"), Text("20"), true});
    EXPECT_FALSE(refused.netPrice);
    EXPECT_FALSE(refused.cost);
}
