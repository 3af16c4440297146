// The invoice head, title words and styles, and the closing clause.
#include "reports/InvoiceHead.h"
#include "core/COrdersApp.h"
#include "reports/InvoiceClause.h"
#include "reports/InvoiceTitle.h"

#include <gtest/gtest.h>

namespace {

QString Blanks(int count) {
    return QString(count, u' ');
}

// Holds one set of company details, of which a test changes just the part it is about. The numbers
// beside the strings are their lengths, from which the expected blanks are worked out.
class InvoiceHeadTest : public ::testing::Test {
protected:
    InvoiceHeadTest() {
        m_app.Invoicing().SetCompanyName(QStringLiteral("Zarvo Trading"));      // 13
        m_app.Invoicing().SetCompanyAddress(QStringLiteral("12 Harbour Road")); // 15
        m_app.Invoicing().SetCompanyPhone(QStringLiteral("555 0142"));
        m_app.Invoicing().SetCompanyFax(QStringLiteral("555 0143"));
        m_app.Invoicing().SetCompanyEMail(QStringLiteral("orders@zarvo.example.com")); // 24
        m_app.Invoicing().SetCompanyTaxNo(QStringLiteral("4120"));
        m_app.Invoicing().SetTitleColour(6);
    }
    COrdersApp m_app;
};

TEST_F(InvoiceHeadTest, CompanyBlockTitleAndTaxNumber) {
    const InvoiceLines lines =
        InvoiceHead::Lines(m_app.Invoicing(), InvoiceTitle("VAT", true), true, "14122026153045");
    const QString contact = QStringLiteral("Phone : 555 0142,  Fax  : 555 0143"); // 34
    // Blanks before a centred line are (49 - half its length) * 2, the half cut down: the 15
    // characters of the address give (49 - 7) * 2 = 84. The company name counts from 29 and the
    // title's words from 35. Styles 21 and 6 are what GetTitleStyle gives for parts 1 and -1 in
    // colour 6, and 20 for part 0 in colour 0.
    const InvoiceLines expected = {
        {"\r\n", -1},
        {Blanks((29 - 6) * 2) + "Zarvo Trading\r\n", 21},
        {Blanks((49 - 7) * 2) + "12 Harbour Road\r\n", 6},
        {Blanks((49 - 17) * 2 + 6) + contact + "\r\n", 6},
        {Blanks((49 - 12) * 2) + "orders@zarvo.example.com\r\n", 6},
        {"\r\n", 0},
        {Blanks((35 - 5) * 2 - 2) + "TAX INVOICE : 14122026153045\r\n", 20},
        {Blanks((49 - 12) * 2) + "Company VAT Number : 4120\r\n", 6},
    };
    EXPECT_EQ(lines, expected);
}

// The stored address keeps its line breaks (the default has three lines): each line is centred.
TEST_F(InvoiceHeadTest, EachLineOfTheAddressIsCentredOnItsOwn) {
    m_app.Invoicing().SetCompanyAddress(QStringLiteral("12 Harbour Road\r\nPort Elsby\n8001"));
    const InvoiceLines lines = InvoiceHead::Lines(m_app.Invoicing(), InvoiceTitle("VAT", true), true, "1");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2].text, Blanks((49 - 7) * 2) + "12 Harbour Road\r\n");
    EXPECT_EQ(lines[3].text, Blanks((49 - 5) * 2) + "Port Elsby\r\n");
    EXPECT_EQ(lines[4].text, Blanks((49 - 2) * 2) + "8001\r\n");
}

TEST_F(InvoiceHeadTest, EachTitleKeyword) {
    struct Case {
        const char *keyword;
        bool addToTotals;
        const char *title;   // the title line without its blanks
        const char *taxLine; // nullptr: none
    };
    // With totals off, a VAT or GST title loses both the word TAX and the tax number line.
    // STATEMENT and RECEIPT stand without a number after them.
    const Case cases[] = {
        {"VAT", false, "INVOICE : 1", nullptr},
        {"GST", true, "TAX INVOICE : 1", "Company SALES TAX Number : 4120"},
        {"gst", false, "INVOICE : 1", nullptr},
        {"STATEMENT", true, "STATEMENT", "Company TAX Number : 4120"},
        {"Receipt", true, "RECEIPT", "Company TAX Number : 4120"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        const InvoiceLines lines =
            InvoiceHead::Lines(m_app.Invoicing(), InvoiceTitle(c.keyword, c.addToTotals), c.addToTotals, "1");
        ASSERT_EQ(lines.size(), c.taxLine ? 8u : 7u);
        EXPECT_EQ(lines[6].text.trimmed(), c.title);
        if (c.taxLine) {
            EXPECT_EQ(lines[7].text.trimmed(), c.taxLine);
        }
    }
}

TEST_F(InvoiceHeadTest, NoCompanyNameNoCompanyBlock) {
    m_app.Invoicing().SetCompanyName(QString());
    // An empty name takes the address, contact and mail lines with it, although those are still
    // set. The tax number line goes because its own text is empty, even with totals on.
    m_app.Invoicing().SetCompanyTaxNo(QString());
    const InvoiceLines lines =
        InvoiceHead::Lines(m_app.Invoicing(), InvoiceTitle("STATEMENT", true), true, "1");
    const InvoiceLines expected = {{"\r\n", 0}, {Blanks((35 - 4) * 2) + "STATEMENT\r\n", 20}};
    EXPECT_EQ(lines, expected);
}

TEST_F(InvoiceHeadTest, ContactLineWithOneNumber) {
    m_app.Invoicing().SetCompanyFax(QString());
    const InvoiceLines lines = InvoiceHead::Lines(m_app.Invoicing(), InvoiceTitle("VAT", true), true, "1");
    // With one number left there is no comma and none of the six extra blanks of the two-number
    // line: 16 characters give (49 - 8) * 2 = 82.
    EXPECT_EQ(lines[3].text, Blanks((49 - 8) * 2) + "Phone : 555 0142\r\n");
}

TEST(InvoiceTitle, WordsAndLabels) {
    struct Case {
        const char *keyword;
        bool addToTotals;
        const char *word;
        const char *printed;
        const char *tax;
        const char *total;
    };
    // A keyword such as Quote is printed in capitals but has INVOICE as its word, with the general
    // tax label and the invoice total. The VAT rows show that the tax label does not depend on the
    // totals flag.
    const Case cases[] = {
        {"vat", true, "VAT", "TAX INVOICE", "VALUE TAX ADDED :  ", "INVOICE TOTAL :  "},
        {"VAT", false, "VAT", "INVOICE", "VALUE TAX ADDED :  ", "INVOICE TOTAL :  "},
        {"GST", true, "GST", "TAX INVOICE", "SALES TAX ADDED :  ", "INVOICE TOTAL :  "},
        {"statement", true, "STATEMENT", "STATEMENT", "ADDED TAX    :  ", "TOTAL DUE :  "},
        {"Quote", true, "INVOICE", "QUOTE", "ADDED TAX    :  ", "INVOICE TOTAL :  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        const InvoiceTitle title(c.keyword, c.addToTotals);
        EXPECT_EQ(title.Word(), c.word);
        EXPECT_EQ(title.Printed(), c.printed);
        EXPECT_EQ(title.TaxLineLabel(), c.tax);
        EXPECT_EQ(title.TotalLabel(), c.total);
    }
}

TEST(InvoiceTitle, TitleStyles) {
    struct Case {
        int part;
        int colour;
        int style;
    };
    // In colours 6 and 18 the results fit 21 + 2 * (colour - 6) for part 1 and one more for part
    // 0, so 18 gives 45 and 46; part -1 returns the colour itself. Colours 3, -1 and 19 give 0.
    const Case cases[] = {{1, 0, 19},  {0, 0, 20},  {-1, 0, 0},   {1, 6, 21}, {0, 6, 22}, {-1, 6, 6},
                          {1, 18, 45}, {0, 18, 46}, {-1, 18, 18}, {1, 3, 0},  {0, -1, 0}, {-1, 19, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << "," << c.colour);
        EXPECT_EQ(InvoiceTitle::GetTitleStyle(c.part, c.colour), c.style);
    }
}

TEST(InvoiceClause, BlanksThinnedAndWrappedAtOneHundred) {
    const QString word100 = QString(100, u'x');
    struct Case {
        QString clause;
        QStringList lines;
    };
    // A run of two blanks shrinks to one, a run of three to two. Lines break at a blank, which is
    // dropped, or after a hyphen, which stays: 95 + 1 + 3 = 99 characters fit, but cc would reach
    // 101. A word longer than 100 is cut there.
    const Case cases[] = {
        {"Payments  strictly   30 days\r\ncash.", {"Payments strictly  30 days cash."}},
        {"  \tLeading and trailing  ", {"Leading and trailing"}},
        {word100 + "yz tail", {word100, "yz tail"}},
        {QString(95, u'a') + " bb-cc dd", {QString(95, u'a') + " bb-", "cc dd"}},
        {QString(99, u'a') + " next", {QString(99, u'a'), "next"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clause.left(40).toStdString());
        EXPECT_EQ(InvoiceClause::Wrapped(InvoiceClause::Flattened(c.clause)), c.lines);
    }
}

TEST(InvoiceClause, LinesAndStyles) {
    // An empty clause yields no lines at all, not even the Please Note heading.
    EXPECT_TRUE(InvoiceClause::Lines(QString()).empty());
    const InvoiceLines expected = {{"\r\n", -1}, {"Please Note : \r\n", 0}, {"Cash only.\r\n", 1}};
    EXPECT_EQ(InvoiceClause::Lines("Cash only."), expected);
}

} // namespace
