// The Order Details form's invoice command through the real pieces: the form's checks, the invoice
// setup dialog, and the invoice the generator prints, its figures checked against plain SQL.
#include "InvoiceCommandFixture.h"
#include "ReportFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CoreHooks.h"
#include "forms/orders/COrdDetailsView.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/InvoiceCustomerSearch.h"
#include "reports/InvoiceMoney.h"
#include "reports/ReportLineFormat.h"
#include "toolkit/CRecordGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

const QString kNoSearch =
    QStringLiteral("Order Details table not in Search Mode !!\nSearch for the Customer whose "
                   "invoice you\nintend to print first before continuing !!");
// Expected when a search is in force but used neither the customer's ID nor the name, as with the
// searches on ProductName and OrderID below.
const QString kNoCustomer =
    QStringLiteral("Order Details Customer ID or Customer Name\nsearch data not found !! "
                   "Search for the Customer\nwhose invoice you intend to print first "
                   "before\ncontinuing !!");

class InvoiceCommandTest : public InvoiceCommandFixture {
protected:
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    // A request must not outlive its command: left set, these frame members could shape the next
    // report. They are checked after a printed invoice as well as after a refusal or a cancel.
    void ExpectSwitchesReset() {
        EXPECT_FALSE(m_frame->m_bInvoiceMode);
        EXPECT_EQ(m_frame->m_nRequestedReportKind, -1);
        EXPECT_FALSE(m_frame->m_bSkipReportPrompt);
    }
    // The lines of the report that start with the label, each without it.
    static QStringList After(const QStringList &lines, const QString &label) {
        // Found values keep the report's order, so comparing the whole list checks their number
        // and sequence along with the amounts. The label has to start at the line's first
        // character, blanks included.
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(label))
                found << line.mid(label.size());
        return found;
    }
    static QString Money(std::int64_t cents) {
        return ReportLineFormat::FormatCurrency(InvoiceMoney::FormatCents(cents), 0);
    }
    void AnswerBoxes(int count) {
        for (int i = 0; i < count; ++i)
            Host().AnswerBox(IDOK);
    }
};

TEST_F(InvoiceCommandTest, RefusesWithoutTheOneCustomerSearchedFor) {
    struct Case {
        const char *what;
        const char *column; // null: no search
        const char *value;
        QString message;
    };
    // The name cases follow from the fixture's customers: An matches Ana Trujillo and Antonio
    // Moreno, while A matches Alfreds Futterkiste as well, which gives the counts of 2 and 3.
    const Case cases[] = {
        {"no search", nullptr, nullptr, kNoSearch},
        {"a search on the products only", "ProductName", "Ch", kNoCustomer},
        {"a search on the order number", "OrderID", "1", kNoCustomer},
        {"a name matching two customers", "CustomerName", "An", InvoiceCustomerSearch::ManyCustomersText(2)},
        {"a name matching three customers", "CustomerName", "A", InvoiceCustomerSearch::ManyCustomersText(3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_view->ResetSearch(4);
        if (c.column)
            Search(QString::fromLatin1(c.column), QString::fromLatin1(c.value));
        // The search itself has used the host by now; resetting it here leaves just the command's
        // own boxes and dialogs to be counted below.
        Host().Reset();
        Host().AnswerBox(IDOK);
        PrintInvoice();
        ASSERT_EQ(Host().Boxes().size(), 1u);
        EXPECT_EQ(Host().Boxes()[0].text, c.message);
        EXPECT_EQ(Host().Boxes()[0].icon, UINT(MB_ICONEXCLAMATION));
        EXPECT_TRUE(Host().Dialogs().empty()) << "no setup dialog";
        EXPECT_TRUE(Reports().isEmpty());
        ExpectSwitchesReset();
    }
}

// No search is made here, so the refusal for a missing search would apply too. Expecting the mode
// warning instead shows that the editing check comes first.
TEST_F(InvoiceCommandTest, RefusesWhileTheLinesAreEditedBeforeAnySearchTest) {
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "add" : "edit");
        add ? m_view->OnAddRec() : m_view->OnEditRec();
        ASSERT_TRUE(m_view->Grid()->IsEditing());
        Host().Reset();
        Host().AnswerBox(IDOK);
        PrintInvoice();
        ASSERT_EQ(Host().Boxes().size(), 1u);
        EXPECT_EQ(Host().Boxes()[0].caption, "WARNING");
        EXPECT_EQ(Host().Boxes()[0].text,
                  QStringLiteral("Order Details table in %1 Mode !!\nCancel first before "
                                 "continuing !!")
                      .arg(add ? "Add" : "Edit"));
        EXPECT_TRUE(Reports().isEmpty());
        m_view->SetEndEditAnswer(1);
        m_view->OnCancelEdits();
    }
}

TEST_F(InvoiceCommandTest, CancelInTheSetupDialogPrintsNothing) {
    Search("CustomerID", "ALFKI");
    // A rate with a fraction, set before the dialog opens, exposes a cancelled dialog that still
    // stores its fields as well as one that cuts the rate to a whole number.
    m_app->Invoicing().SetTaxRate(7.5);
    Host().Reset();
    AnswerSetup(false);
    Host().AnswerBox(IDOK);
    PrintInvoice();
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_EQ(Host().Boxes()[0].text, "Operation cancelled !!.");
    EXPECT_TRUE(Reports().isEmpty());
    EXPECT_EQ(m_app->Invoicing().TaxRate(), 7.5);
    ExpectSwitchesReset();
}

// An empty invoice hook is a fault of the build, reported as such; no report is made.
TEST_F(InvoiceCommandTest, WithoutTheInvoiceHookItReportsAnInternalError) {
    // The hook table is shared by the whole process, so the saved pointer goes back before the
    // assertions: a failing ASSERT returns at once and would leave the hook empty for later tests.
    const auto saved = GetCoreHooks().printInvoice;
    GetCoreHooks().printInvoice = nullptr;
    Search("CustomerID", "ALFKI");
    Host().AnswerBox(IDOK);
    PrintInvoice();
    GetCoreHooks().printInvoice = saved;
    // Boxes raised by the search may still be in the list, as the host is not reset here, so the
    // last box is the one examined.
    ASSERT_FALSE(Host().Boxes().empty());
    EXPECT_TRUE(Host().Boxes().back().text.startsWith(QStringLiteral("Internal error:")));
    EXPECT_TRUE(Host().Boxes().back().text.contains(QStringLiteral("printInvoice")));
    EXPECT_TRUE(Reports().isEmpty());
}

// The invoice of the customer searched for, line by line where the lines are fixed by the fixture.
TEST_F(InvoiceCommandTest, PrintsTheTaxInvoiceOfTheCustomerSearchedFor) {
    m_app->Invoicing().SetInvoiceClause(QStringLiteral("Payment   within 30 days."));
    Search("CustomerName", "Alf");
    AnswerSetup(true);
    PrintInvoice();
    ASSERT_EQ(Reports().size(), 1);
    // The view holds the report's kind, while the frame's requested kind is already back at -1.
    EXPECT_EQ(Reports()[0]->GetView()->m_nReportKind, 4);
    ExpectSwitchesReset();
    const QStringList lines = ReportTest::Lines(Reports()[0]);
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[1].trimmed(), m_app->Invoicing().CompanyName());
    // The 58 blanks centre the words TAX INVOICE: half of their 11 characters is 5, and (35 - 5) *
    // 2 - 2 is 58. The digits after the label are checked by pattern only.
    const QStringList titles = After(lines, QString(58, u' ') + QStringLiteral("TAX INVOICE : "));
    ASSERT_EQ(titles.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d{14}$").match(titles[0]).hasMatch()) << titles[0].toStdString();
    // ALFKI has orders 1 and 2, and each brings its own account reference, date, column header and
    // subtotal; tax and total come once, for both.
    EXPECT_EQ(After(lines, "Account Reference : "), QStringList({"ALFKI", "ALFKI"}));
    EXPECT_EQ(After(lines, "Date : ").size(), 2);
    const QStringList headers = lines.filter("|ProductName");
    ASSERT_EQ(headers.size(), 2);
    EXPECT_TRUE(headers[0].endsWith("|   Amount |")) << headers[0].toStdString();
    EXPECT_FALSE(headers[0].contains("ProdID")) << "the product number is hidden on an invoice";
    EXPECT_EQ(lines.filter(QRegularExpression("^\\|Chang .*\\|     49\\.88\\|$")).size(), 1)
        << "19.00 less 12.5 % times 3 is 49.875";
    // Each line is rounded before it is added: 16.25 + 49.88 = 66.13 for order 1 and 59.80 + 44.18
    // = 103.98 for order 2. Adding the exact 59.7975 and 44.175 first would give 103.97.
    EXPECT_EQ(After(lines, "SUBTOTAL :  "), QStringList({Money(6613), Money(10398)}));
    // No rate is set in this test, so the figure rests on an initial rate of 14 %: 170.11 * 0.14 =
    // 23.8154, printed as 23.82, and 170.11 + 23.82 = 193.93.
    EXPECT_EQ(After(lines, "VALUE TAX ADDED :  "), QStringList({Money(2382)}));
    EXPECT_EQ(After(lines, "INVOICE TOTAL :  "), QStringList({Money(19393)}));
    EXPECT_EQ(lines.mid(lines.size() - 3), QStringList({"Please Note : ", "Payment  within 30 days.", ""}));
}

// The keyword and the "Add to Totals." box as set in the setup dialog decide the title, the tax
// lines and the total's label of the invoice printed right after it.
TEST_F(InvoiceCommandTest, TheSetupDialogsKeywordShapesTheInvoice) {
    m_app->Invoicing().SetTaxRate(14);
    struct Case {
        const char *keyword;
        bool addToTotals;
        const char *title;          // trimmed
        const char *taxNumberLabel; // null: no line
        const char *taxLabel;       // null: no line
        const char *totalLabel;
        std::int64_t total;
    };
    const Case cases[] = {
        {"vat", true,
         "TAX INVOICE : ", "Company VAT Number : ", "VALUE TAX ADDED :  ", "INVOICE TOTAL :  ", 1853},
        {"VAT", false, "INVOICE : ", nullptr, nullptr, "INVOICE TOTAL :  ", 1625},
        {"GST", true,
         "TAX INVOICE : ", "Company SALES TAX Number : ", "SALES TAX ADDED :  ", "INVOICE TOTAL :  ", 1853},
        {"Statement", true, "STATEMENT", "Company TAX Number : ", "ADDED TAX    :  ", "TOTAL DUE :  ", 1853},
        {"STATEMENT", false, "STATEMENT", nullptr, nullptr, "TOTAL DUE :  ", 1625},
    };
    // One search serves all cases, so printing an invoice must leave the form's search in force.
    // BONAP has a single line of 16.25; 14 % of it is 2.275, rounded up to 2.28, hence 18.53 with
    // tax and 16.25 without.
    Search("CustomerID", "BONAP");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        Host().DriveDialog([&c](QDialog &dialog) {
            dialog.findChild<QLineEdit *>("TitleKeyword")->setText(QString::fromLatin1(c.keyword));
            dialog.findChild<QCheckBox *>("AddToTotals")->setChecked(c.addToTotals);
            ScriptedUiHost::PressButton(dialog, "OK");
        });
        PrintInvoice();
        ASSERT_EQ(Reports().size(), 1);
        QStringList lines = ReportTest::Lines(Reports()[0]);
        for (QString &line : lines)
            line = line.trimmed();
        // The first half of the pattern matches TAX INVOICE titles as well; the startsWith check
        // below then tells them from plain INVOICE ones.
        const QStringList titles = lines.filter(QRegularExpression("INVOICE : \\d{14}$|^STATEMENT$"));
        ASSERT_EQ(titles.size(), 1);
        EXPECT_TRUE(titles[0].startsWith(QLatin1String(c.title))) << titles[0].toStdString();
        EXPECT_EQ(After(lines, "Company ").size(), c.taxNumberLabel ? 1 : 0);
        if (c.taxNumberLabel) {
            EXPECT_EQ(
                lines.filter(QLatin1String(c.taxNumberLabel) + m_app->Invoicing().CompanyTaxNo()).size(), 1);
        }
        if (c.taxLabel) {
            EXPECT_EQ(After(lines, QLatin1String(c.taxLabel)), QStringList({Money(228)})) << "14 % of 16.25";
        } else {
            // Two blanks after the colon mark the lines that carry an amount, so a tax line is
            // caught under whichever of the three labels it has.
            EXPECT_TRUE(lines.filter("TAX").filter(":  ").isEmpty());
        }
        EXPECT_EQ(After(lines, QLatin1String(c.totalLabel)), QStringList({Money(c.total)}));
        // A report left open would make the next pass's invoice be refused.
        CloseReports();
    }
}

// The printed invoice, logo and all, read back from its PDF.
TEST_F(InvoiceCommandTest, PrintsToPaperWithItsHeadTotalsAndClause) {
    m_app->Invoicing().SetLogoPath(WriteLogo());
    Search("CustomerID", "ALFKI");
    AnswerSetup(true);
    PrintInvoice();
    ASSERT_EQ(Reports().size(), 1);
    const QStringList pages = PrintToPdfText(Reports()[0]->GetView(), m_dir.filePath("invoice.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    // Runs of blanks shrink to one here, which is why the expected strings have a single blank
    // where the report lines have two or three.
    const QString text = pages.join(u' ').simplified();
    for (const QString &expected :
         {m_app->Invoicing().CompanyName(), QStringLiteral("TAX INVOICE : "),
          QStringLiteral("Account Reference : ALFKI"), QStringLiteral("| Amount |"), QStringLiteral("49.88"),
          QStringLiteral("SUBTOTAL : ") + Money(10398), QStringLiteral("VALUE TAX ADDED : ") + Money(2382),
          QStringLiteral("INVOICE TOTAL : ") + Money(19393), QStringLiteral("Please Note :")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// Each fixture customer's invoice against figures worked out by plain SQL over the same file.
TEST_F(InvoiceCommandTest, FiguresOfEachInvoiceMatchPlainSql) {
    m_app->Invoicing().SetTaxRate(14);
    for (const char *customer : {"ALFKI", "ANATR", "ANTON", "BONAP"}) {
        SCOPED_TRACE(customer);
        Search("CustomerID", QString::fromLatin1(customer));
        AnswerSetup(true);
        PrintInvoice();
        ASSERT_EQ(Reports().size(), 1);
        const QStringList lines = ReportTest::Lines(Reports()[0]);
        const std::int64_t goods = SqlGoodsCents(QString::fromLatin1(customer));
        const std::int64_t tax = SqlTaxCents(goods, 14);
        std::int64_t subtotals = 0;
        // Subtotals are read back from the printed text; rounding after the multiplication
        // corrects products that land just beside a whole cent. For ALFKI, 66.13 and 103.98 give
        // 6613 + 10398 = 17011, whose tax is 2382.
        for (const QString &subtotal : After(lines, "SUBTOTAL :  "))
            subtotals += std::llround(subtotal.toDouble() * 100);
        EXPECT_EQ(subtotals, goods);
        EXPECT_EQ(After(lines, "VALUE TAX ADDED :  "), QStringList({Money(tax)}));
        EXPECT_EQ(After(lines, "INVOICE TOTAL :  "), QStringList({Money(goods + tax)}));
        CloseReports();
    }
}

TEST_F(InvoiceCommandTest, ASecondInvoiceIsRefusedAndTheNextListingIsAListing) {
    Search("CustomerID", "ANTON");
    AnswerSetup(true);
    PrintInvoice();
    ASSERT_EQ(Reports().size(), 1);
    AnswerSetup(true);
    Host().AnswerBox(IDOK);
    PrintInvoice();
    EXPECT_EQ(Host().Boxes().back().text, "Operation Cancelled !!\nClose previous Printout First !!");
    ExpectSwitchesReset();
    // With the printed invoice closed, a listing must show no trace of invoice mode: no title, no
    // Amount column, and a Seq column in its header.
    CloseReports();
    Host().DriveDialog([](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("OK")); });
    Host().AnswerBox(IDYES);
    m_view->OnPrintListing();
    ASSERT_EQ(Reports().size(), 1);
    const QStringList lines = ReportTest::Lines(Reports()[0]);
    EXPECT_TRUE(lines.filter("INVOICE").isEmpty());
    EXPECT_TRUE(lines.filter("Amount").isEmpty());
    EXPECT_EQ(lines.first(), "ORDERDETAILS :");
    EXPECT_FALSE(lines.filter("|Seq |").isEmpty());
}

// An invoice at the end of an open report of another kind keeps the invoice's rules and puts its
// logo at its own first line.
TEST_F(InvoiceCommandTest, AnInvoiceAppendedToAnOpenReportIsWholeWithItsLogo) {
    m_app->Invoicing().SetLogoPath(WriteLogo());
    // An empty path would mean the bitmap was not written, and the logo check at the end would
    // have nothing to find.
    ASSERT_FALSE(m_app->Invoicing().LogoPath().isEmpty());
    m_frame->m_nRequestedReportKind = 2;
    auto *open = dynamic_cast<CReportDoc *>(m_app->Forms().ReportTemplate()->OpenDocumentFile(QString()));
    ASSERT_NE(open, nullptr);
    open->GetView()->AppendReportLine(QStringLiteral("an earlier listing\r\n"), 0, 0);
    open->GetView()->ApplyLineStyles();
    // The earlier text ends in a line break, so its last block is empty and becomes the invoice's
    // first line. Blocks count from 0, which puts the logo in block earlierBlocks - 1.
    const int earlierBlocks = open->Document()->blockCount();
    Search("CustomerID", "BONAP");
    AnswerSetup(true);
    PrintInvoice();
    ASSERT_EQ(Reports().size(), 1);
    const QStringList lines = ReportTest::Lines(open);
    EXPECT_EQ(After(lines, "INVOICE TOTAL :  ").size(), 1);
    EXPECT_EQ(lines.filter("|   Amount |").size(), 1);
    const QTextDocument &document = *open->Document();
    // Going through every block proves both that the logo is there and that no other line starts
    // with an image.
    for (int block = 0; block < document.blockCount(); ++block) {
        const QTextFragment first = document.findBlockByNumber(block).begin().fragment();
        EXPECT_EQ(first.isValid() && first.charFormat().isImageFormat(), block == earlierBlocks - 1)
            << "block " << block;
    }
}

} // namespace
