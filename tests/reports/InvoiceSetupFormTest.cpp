// The invoice setup's fields: what OK refuses, what it stores, and the colour and tax texts.
#include "reports/InvoiceSetupForm.h"
#include "core/COrdersApp.h"

#include <gtest/gtest.h>

namespace {

// Checks the setup form without a window. The order of use is Load from the settings, edit the
// fields, CheckForOk, and Store if the refusal came back empty. The add-to-totals switch travels
// beside the settings, into Load as a value and out of Store through a reference. The last two
// tests cover the static helpers for colour names and for text typed into the tax box.
class InvoiceSetupFormTest : public ::testing::Test {
protected:
    InvoiceSetupFormTest() {
        m_app.Invoicing().SetTaxRate(14.0);
        m_app.Invoicing().SetTitleColour(6);
        m_app.Invoicing().SetInvoiceTitle(QStringLiteral("VAT"));
        m_app.Invoicing().SetCompanyName(QStringLiteral("Zarvo Trading Ltd"));
        m_app.Invoicing().SetLogoPath(QStringLiteral("/srv/logo.bmp"));
    }
    COrdersApp m_app;
};

TEST_F(InvoiceSetupFormTest, OkStoresTheFieldsOrSaysWhyNot) {
    struct Case {
        const char *tax;
        const char *colour;
        const char *keyword;
        const char *logo;
        const char *refusal; // nullptr: stored
        double storedRate;
        int storedColour;
    };
    // An empty tax text means 0 %, outer spaces are ignored, and the rate may run from 0 to 100,
    // with 100 accepted and 100.5 refused. The keyword may be in any case but must stand alone. A
    // colour name must match exactly: Pink gives 18, while pink is not refused but falls back to
    // 0.
    const Case cases[] = {
        {"14.00", "Red", "VAT", "/srv/logo.bmp", nullptr, 14.0, 6},
        {"7.125", "Dark Blue", "vat", "", nullptr, 7.125, 11},
        {"", "Default", "GST", "/srv/other.dib", nullptr, 0.0, 0},
        {" 15 ", "Pink", "STATEMENT", "", nullptr, 15.0, 18},
        {"+.5", "pink", "Statement", "", nullptr, 0.5, 0},
        {"100", "Sky Blue", "GST", "", nullptr, 100.0, 17},
        {"14.00", "Red", "VAT INVOICE", "", "The Invoice Title must contain either", 0, 0},
        {"14.00", "Red", "", "", "The Invoice Title must contain either", 0, 0},
        {"1.2.3", "Red", "VAT", "", "Invalid Tax percentage !!", 0, 0},
        {"100.5", "Red", "VAT", "", "Invalid Tax percentage !!", 0, 0},
        {"-5", "Red", "VAT", "", "Invalid Tax percentage !!", 0, 0},
        {"+-5", "Red", "VAT", "", "Invalid Tax percentage !!", 0, 0},
        {".", "Red", "VAT", "", "Invalid Tax percentage !!", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tax << " / " << c.colour << " / " << c.keyword);
        COrdersApp app;
        // No row expects 3.0 or 9, so a value that Store failed to write shows up as a difference.
        app.Invoicing().SetTaxRate(3.0);
        app.Invoicing().SetTitleColour(9);
        InvoiceSetupForm form;
        // Fills the fields that the table leaves out, so only the four set below vary.
        form.Load(app.Invoicing(), true);
        form.m_strTaxPercent = QString::fromLatin1(c.tax);
        form.m_strTitleColourName = QString::fromLatin1(c.colour);
        form.m_strTitleKeyword = QString::fromLatin1(c.keyword);
        form.m_strLogoFile = QString::fromLatin1(c.logo);
        const QString refusal = form.CheckForOk();
        if (c.refusal) {
            EXPECT_TRUE(refusal.startsWith(QString::fromLatin1(c.refusal))) << refusal.toStdString();
            // Store is meant for a form that passed the check; the rate and colour in the refused
            // rows are fillers and are not compared.
            continue;
        }
        ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        bool addToTotals = true;
        form.Store(app.Invoicing(), addToTotals);
        EXPECT_DOUBLE_EQ(app.Invoicing().TaxRate(), c.storedRate);
        EXPECT_EQ(app.Invoicing().TitleColour(), c.storedColour);
        EXPECT_EQ(app.Invoicing().InvoiceTitle(), QString::fromLatin1(c.keyword)); // as typed
        EXPECT_EQ(app.Invoicing().LogoPath(), QString::fromLatin1(c.logo));
    }
}

TEST_F(InvoiceSetupFormTest, TheRateIsShownWithoutLossAndStoredOnlyWhenEdited) {
    struct Case {
        double rate;
        const char *shown;
    };
    // At least two decimals are shown, and more where the rate has them: 7.1 becomes 7.10, while
    // 12.3456 keeps all four.
    const Case cases[] = {
        {14.0, "14.00"}, {7.125, "7.125"}, {7.1, "7.10"}, {0.0, "0.00"}, {12.3456, "12.3456"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        m_app.Invoicing().SetTaxRate(c.rate);
        InvoiceSetupForm form;
        form.Load(m_app.Invoicing(), true);
        EXPECT_EQ(form.m_strTaxPercent, QString::fromLatin1(c.shown));
        bool addToTotals = true;
        form.Store(m_app.Invoicing(), addToTotals);
        // Compared exactly, because 7.1 has no exact binary form and a rate that drifted at each
        // OK would change the tax over time.
        EXPECT_EQ(m_app.Invoicing().TaxRate(), c.rate); // untouched, bit for bit
    }
    InvoiceSetupForm form;
    // The settings still hold 12.3456 from the last case, so 7.125 is a real edit and has to be
    // stored.
    form.Load(m_app.Invoicing(), true);
    form.m_strTaxPercent = QStringLiteral("7.125");
    bool addToTotals = true;
    form.Store(m_app.Invoicing(), addToTotals);
    EXPECT_EQ(m_app.Invoicing().TaxRate(), 7.125);
}

TEST_F(InvoiceSetupFormTest, EveryTextAndTheAddToTotalsSwitchGoBackAtOk) {
    InvoiceSetupForm form;
    form.Load(m_app.Invoicing(), true);
    EXPECT_EQ(form.m_strTitleColourName, "Red");
    EXPECT_EQ(form.m_nAddToTotals, 1);
    // An int in the form, 0 or 1, although the caller's switch is a bool.
    form.m_nAddToTotals = 0;
    form.m_strTaxNumber = QStringLiteral("GST 9 876");
    form.m_strName = QStringLiteral("Kaapse Handel");
    form.m_strAddress = QStringLiteral("1 Kloof St");
    form.m_strPhone = QStringLiteral("021 1");
    form.m_strFax = QStringLiteral("021 2");
    form.m_strEMail = QStringLiteral("sales@kh.example.com");
    form.m_strClause = QStringLiteral("Cash only.");
    // Starts as true, so the false below must have been written by Store.
    bool addToTotals = true;
    form.Store(m_app.Invoicing(), addToTotals);
    EXPECT_FALSE(addToTotals);
    EXPECT_EQ(m_app.Invoicing().CompanyTaxNo(), "GST 9 876");
    EXPECT_EQ(m_app.Invoicing().CompanyName(), "Kaapse Handel");
    EXPECT_EQ(m_app.Invoicing().CompanyAddress(), "1 Kloof St");
    EXPECT_EQ(m_app.Invoicing().CompanyPhone(), "021 1");
    EXPECT_EQ(m_app.Invoicing().CompanyFax(), "021 2");
    EXPECT_EQ(m_app.Invoicing().CompanyEMail(), "sales@kh.example.com");
    EXPECT_EQ(m_app.Invoicing().InvoiceClause(), "Cash only.");
}

TEST(InvoiceSetupRules, TitleColoursMapBothWays) {
    // Runs past both ends of the codes. Code 7 goes to its name and back to 7, while 3 has no
    // name, reads as Default and so comes back as 0.
    for (int code = -1; code <= 20; ++code) {
        SCOPED_TRACE(code);
        const QString name = InvoiceSetupForm::TitleColourName(code);
        // Code 0 and the thirteen codes from 6 to 18 make up the 14 names counted below.
        const bool listed = code == 0 || (code >= 6 && code <= 18);
        EXPECT_EQ(InvoiceSetupForm::TitleColourCode(name), listed ? code : 0);
        if (!listed) {
            EXPECT_EQ(name, "Default");
        }
    }
    EXPECT_EQ(InvoiceSetupForm::TitleColourName(6), "Red");
    // Matching is by exact case; a name that is unknown or empty gives the default code.
    EXPECT_EQ(InvoiceSetupForm::TitleColourCode(QStringLiteral("red")), 0);
    EXPECT_EQ(InvoiceSetupForm::TitleColourCode(QString()), 0);
    EXPECT_EQ(InvoiceSetupForm::TitleColourNames().size(), 14);
}

TEST(InvoiceSetupRules, KeystrokesTheTaxBoxTakes) {
    struct Case {
        const char *text;
        bool valid;
    };
    // Judges text that may be half typed, so it is looser than the check at OK: an empty box,
    // 1.2.3 and -.5 pass here, though OK refuses two dots and negative rates. A sign may only come
    // before the number. A space is taken in front but not behind, although OK itself accepts one
    // there.
    const Case cases[] = {
        {"", true},     {"14", true},   {"7.125", true}, {" +3.5", true}, {"1.2.3", true}, {"-.5", true},
        {"14 ", false}, {"14%", false}, {"1,5", false},  {"1a", false},   {"5-", false},   {"1+2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InvoiceSetupForm::IsValidPercentText(QString::fromLatin1(c.text)), c.valid);
    }
}

} // namespace
