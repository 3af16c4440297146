// The invoice writer as the generator uses it: amount cells, account references, the closing lines
// for fixture figures, and the logo at an appended invoice's own first line.
#include "InvoiceFixture.h"

#include "reports/InvoiceMoney.h"
#include "reports/InvoiceWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// Tests the writer that turns settings and figures into an invoice's text. One fixed print time is
// given to each writer, so the invoice number in the head can be compared as a known text. Cells
// and account references need no settings and are tested as static calls. The fixture supplies the
// app, a database, a logo file and sums done in plain SQL, which the closing lines are held
// against.
const QDateTime kPrinted(QDate(2026, 12, 14), QTime(15, 30, 45));

TEST(InvoiceWriter, AmountCellsAndAccountReferences) {
    // Right-aligned in ten characters: five spaces and the five of 49.88. A missing amount gives
    // ten spaces, so the column keeps its width.
    EXPECT_EQ(InvoiceWriter::AmountCell(4988), "     49.88");
    EXPECT_EQ(InvoiceWriter::AmountCell(std::nullopt), QString(10, u' '));
    struct Case {
        const char *label;
        bool reference;
    };
    // Among these labels, a customer or client word counts only along with ID or Ref: CustomerName
    // lacks the second and OrderID the first. Case and the underscore make no difference.
    const Case cases[] = {{"CustomerID :", true},
                          {"ClientRef :", true},
                          {"CustomerName :", false},
                          {"OrderID :", false},
                          {"cust_id :", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(InvoiceWriter::IsAccountReferenceLabel(c.label), c.reference);
    }
    EXPECT_EQ(InvoiceWriter::AccountReferenceLine("ALFKI"), "Account Reference : ALFKI\r\n");
}

class InvoiceWriterTest : public InvoiceFixture {};

// Each customer's goods, tax and total as the invoice closes, against plain SQL over the same file.
TEST_F(InvoiceWriterTest, ClosingFiguresMatchPlainSql) {
    // Has to come first, since the SQL sums below read the file it creates.
    BuildDatabase();
    m_app->Invoicing().SetTaxRate(14);
    m_app->Invoicing().SetInvoiceTitle(QStringLiteral("VAT"));
    struct Case {
        const char *customer;
        std::int64_t goods; // worked out by hand, line by line
    };
    // For ALFKI, 14 % of 17011 is 2381.54, so the tax is 2382 cents and the invoice total 193.93.
    // For BONAP, 227.5 rounds to 228.
    const Case cases[] = {{"ALFKI", 17011}, {"ANATR", 6023}, {"ANTON", 6980}, {"BONAP", 1625}};
    // Returns the amount unchanged, so the lines can be compared without a currency sign.
    const auto plain = [](const QString &amount) { return amount; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.customer);
        const std::int64_t goods = SqlGoodsCents(c.customer);
        // Hand and SQL figures must agree first; otherwise a fault in the fixture's query would
        // look like one in the writer.
        EXPECT_EQ(goods, c.goods);
        const std::int64_t tax = SqlTaxCents(goods, 14);
        const InvoiceLines lines = InvoiceWriter(m_app->Invoicing(), true, kPrinted).Closing(goods, plain);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "VALUE TAX ADDED :  " + InvoiceMoney::FormatCents(tax) + "\r\n");
        EXPECT_EQ(lines[1].text, "INVOICE TOTAL :  " + InvoiceMoney::FormatCents(goods + tax) + "\r\n");
    }
    EXPECT_EQ(SqlTaxCents(1625, 14), 228) << "14 % of 16.25";
}

TEST_F(InvoiceWriterTest, HeadCarriesTheNumberOfItsPrint) {
    m_app->Invoicing().SetInvoiceTitle(QStringLiteral("GST"));
    // With no company name, the head is expected to come down to two lines, the second being the
    // title.
    m_app->Invoicing().SetCompanyName(QString());
    const InvoiceLines head = InvoiceWriter(m_app->Invoicing(), true, kPrinted).Head();
    ASSERT_EQ(head.size(), 2u);
    // GST is printed as TAX INVOICE, followed by the day, month, year and time of kPrinted.
    // Trimming takes off the spacing and the line end around it.
    EXPECT_EQ(head[1].text.trimmed(), "TAX INVOICE : 14122026153045");
}

TEST_F(InvoiceWriterTest, AnAppendedInvoiceGetsItsLogoAtItsOwnFirstLine) {
    m_app->Invoicing().SetLogoPath(WriteLogo());
    // Stops here if no logo file was set, as PlaceLogo would then fail for a reason this test is
    // not about.
    ASSERT_FALSE(m_app->Invoicing().LogoPath().isEmpty());
    QTextDocument report(QStringLiteral("earlier listing\nINVOICE TOTAL\nsecond invoice head"));
    // Block 2 is where the second invoice starts, after the listing and the first total.
    ASSERT_TRUE(InvoiceWriter(m_app->Invoicing(), true, kPrinted).PlaceLogo(report, 2));
    const QTextBlock head = report.findBlockByNumber(2);
    ASSERT_TRUE(head.begin().fragment().charFormat().isImageFormat());
    // The start of the whole report must stay as it was.
    EXPECT_FALSE(report.findBlockByNumber(0).begin().fragment().charFormat().isImageFormat());
    // With no logo path there is nothing to place, and the call says so by returning false.
    m_app->Invoicing().SetLogoPath(QString());
    EXPECT_FALSE(InvoiceWriter(m_app->Invoicing(), true, kPrinted).PlaceLogo(report, 0));
}

} // namespace
