// Invoice money: line amounts from stored values, tax and totals in whole cents, halves away from zero.
#include "reports/InvoiceMoney.h"
#include "platform/dao/COleVariant.h"
#include "reports/InvoiceTitle.h"
#include "reports/InvoiceTotals.h"

#include <gtest/gtest.h>

namespace {

// Pins down the arithmetic behind an invoice, from one line's price to the closing lines. Prices
// come in as ten-thousandths, discounts and tax rates as percentages, and amounts leave as whole
// cents. Line amounts are added up into groups, the groups into a grand total, and tax is worked
// out on that total before the text is made. Exact half cents are the cases most worth keeping
// when the rounding is changed.
TEST(InvoiceMoney, LineAmountsRoundHalfAwayFromZero) {
    struct Case {
        const char *what;
        std::int64_t priceTenThousandths;
        double discount;
        double quantity;
        std::int64_t cents;
    };
    // First row: 100000 is 10.00, less 10 % is 9.00, times 3 is 27.00, so 2700 cents. The
    // fourth-decimal row shows that rounding comes once, at the end: 1.2345 times 3 is 3.7035, or
    // 370 cents, while rounding the price to 1.23 first would give 369.
    const Case cases[] = {
        {"price 10.00, 10 % off, 3 of them", 100000, 10, 3, 2700},
        {"no discount, one", 162500, 0, 1, 1625},
        {"a half cent rounds up", 22750, 0, 1, 228},
        {"an exact half cent rounds up", 1500, 50, 1, 8}, // 0.15 * 0.5 = 0.075
        {"a Single discount that binary cannot hold", 1000000, 0.15f, 1, 9985},
        {"the stored fourth decimal counts", 12345, 0, 3, 370}, // 3.7035
        {"a refund rounds away from zero", -1500, 50, 1, -8},
        {"everything off", 999900, 100, 7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InvoiceMoney::LineAmountCents(c.priceTenThousandths, c.discount, c.quantity), c.cents);
    }
}

TEST(InvoiceMoney, LineAmountFromStoredFieldValues) {
    const COleVariant price = COleVariant::FromCurrency(162500);
    const COleVariant discount = COleVariant::FromSingle(12.5f);
    const COleVariant quantity = COleVariant::FromShort(3);
    const COleVariant null = COleVariant::Null();
    // 16.25 less 12.5 % is 14.21875, and three of them make 42.65625.
    EXPECT_EQ(InvoiceMoney::LineAmountCents(price, &discount, &quantity), 4266); // 42.65625
    EXPECT_EQ(InvoiceMoney::LineAmountCents(price, nullptr, &quantity), 4875);
    // A discount that is Null or not given counts as 0 %, and a quantity not given counts as 1, so
    // the price stands alone.
    EXPECT_EQ(InvoiceMoney::LineAmountCents(price, &null, nullptr), 1625);
}

TEST(InvoiceMoney, TaxIsRoundedToTheNearestCentHalvesUp) {
    struct Case {
        std::int64_t amountCents;
        double rate;
        std::int64_t taxCents;
    };
    // 14 % of 1625 cents is exactly 227.5 and must become 228. The negative row goes to -228, away
    // from zero, so a refund's tax mirrors that of the sale.
    const Case cases[] = {
        {1625, 14, 228},    // 2.275, which a binary product makes 2.2749999...
        {1000, 7.125, 71},  // 0.7125
        {2000, 7.125, 143}, // 1.425
        {12345, 0, 0},      {12345, 100, 12345}, {-1625, 14, -228},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.amountCents << " at " << c.rate);
        EXPECT_EQ(InvoiceMoney::TaxCents(c.amountCents, c.rate), c.taxCents);
    }
}

TEST(InvoiceMoney, CentsAreWrittenWithTwoDecimals) {
    EXPECT_EQ(InvoiceMoney::FormatCents(228), "2.28");
    EXPECT_EQ(InvoiceMoney::FormatCents(5), "0.05");
    EXPECT_EQ(InvoiceMoney::FormatCents(0), "0.00");
    EXPECT_EQ(InvoiceMoney::FormatCents(-1250), "-12.50");
    // No thousands separator is written, however large the amount.
    EXPECT_EQ(InvoiceMoney::FormatCents(123456789), "1234567.89");
}

TEST(InvoiceTotals, TaxIsAddedToTheSumOfTheSubtotals) {
    // The caller supplies the currency text, so the totals only hand over the bare amount.
    const auto dollars = [](const QString &amount) { return QStringLiteral("$") + amount; };
    struct Case {
        const char *keyword;
        bool addToTotals;
        InvoiceLines lines;
    };
    // The keyword picks the wording and its case does not matter. With tax switched off, the tax
    // line is left out and the total stays at 16.25.
    const Case cases[] = {
        {"VAT",
         true,
         {{"VALUE TAX ADDED :  $2.28\r\n", 0},
          {"INVOICE TOTAL :  $18.53\r\n", 7},
          {"=======================\r\n", 7}}},
        {"gst",
         true,
         {{"SALES TAX ADDED :  $2.28\r\n", 0},
          {"INVOICE TOTAL :  $18.53\r\n", 7},
          {"=======================\r\n", 7}}},
        {"STATEMENT",
         true,
         {{"ADDED TAX    :  $2.28\r\n", 0}, {"TOTAL DUE :  $18.53\r\n", 7}, {"===================\r\n", 7}}},
        {"VAT", false, {{"INVOICE TOTAL :  $16.25\r\n", 7}, {"=======================\r\n", 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        InvoiceTotals totals;
        totals.AddLine(1000);
        EXPECT_EQ(totals.CloseGroup(), 1000);
        totals.AddLine(500);
        totals.AddLine(125);
        // 625 and not 1625: closing a group starts the next one from zero, while the grand total
        // keeps both. Tax on 1625 is 228, which makes the 18.53 above.
        EXPECT_EQ(totals.CloseGroup(), 625);
        EXPECT_EQ(totals.GrandTotalCents(), 1625);
        EXPECT_EQ(totals.FinalLines(InvoiceTitle(c.keyword, c.addToTotals), c.addToTotals, 14, dollars),
                  c.lines);
    }
}

} // namespace
