// Print listings from the order-processing forms through the print order dialog, every combination in
// both heading formats, their row counts, subtotals and totals checked against plain SQL over the
// sample; and an invoice after a Suppliers listing.
#include "PrintFormsFixture.h"

#include "InvoiceCommandFixture.h"
#include "ReportFixture.h"
#include "ScriptedUiHost.h"
#include "core/CView.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/OrderView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "reports/CPageSetupDlg.h"
#include "reports/CPrintOrderDlg.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <QCheckBox>
#include <QMap>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// What a print list shows, read from its lines.
struct Listing {
    QList<int> rows;               // per grid of the printed table
    QList<std::int64_t> subtotals; // in cents
    QStringList totals;            // the "TOTAL ..." lines
    int headingLists = 0;          // heading records printed as lists
    int headingGrids = 0;          // and as grids
};

std::int64_t Cents(const QString &amount) {
    QString digits = amount;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
    return digits.toLongLong();
}

// rowTable: the printed table's name; heading: the related table's, for a grouped print.
Listing Read(const QStringList &lines, const QString &rowTable, const QString &heading) {
    Listing listing;
    const QString title = rowTable.toUpper();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line == title + QStringLiteral(" :") || line.startsWith(title + QStringLiteral(" FROM "))) {
            while (++i < lines.size() && !lines[i].startsWith(QStringLiteral("|-")))
                ;
            int separators = 0;
            bool any = false;
            while (++i < lines.size() && !lines[i].startsWith(QLatin1Char('='))) {
                if (lines[i].startsWith(QStringLiteral("|.")))
                    ++separators;
                else
                    any = true;
            }
            listing.rows << (any ? separators + 1 : 0);
        } else if (!heading.isEmpty() && line == heading + QStringLiteral(" :") && i + 1 < lines.size()) {
            ++(lines[i + 1].startsWith(QLatin1Char('_')) ? listing.headingGrids : listing.headingLists);
        } else if (line.contains(QStringLiteral(" SUBTOTAL :  "))) {
            listing.subtotals << Cents(line.section(QStringLiteral(" SUBTOTAL :  "), 1));
        } else if (line.startsWith(QStringLiteral("TOTAL "))) {
            listing.totals << line;
        }
    }
    return listing;
}

QString Money(std::int64_t cents) {
    return QStringLiteral("%1,%2.%3")
        .arg(cents / 100000)
        .arg(cents / 100 % 1000, 3, 10, QLatin1Char('0'))
        .arg(cents % 100, 2, 10, QLatin1Char('0'))
        .remove(QRegularExpression(QStringLiteral("^0,0*(?=\\d)")));
}

class PrintListingFormsTest : public PrintFormsTest {
protected:
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }

    // Groups of the grouped print by plain SQL: per link value, in link order, the count of rows
    // and the sum of their amounts.
    struct Groups {
        QList<int> rows;
        QList<std::int64_t> cents;
        std::int64_t total = 0;
    };
    Groups SqlGroups(const QString &table, const QString &link, const QString &headingTable,
                     const QString &amount, const QString &where) const {
        Groups groups;
        const QString from = QStringLiteral(" FROM %1 WHERE %2 IN (SELECT %2 FROM %3)%4")
                                 .arg(table, link, headingTable,
                                      where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
        const int count = int(SqlNumber(QStringLiteral("SELECT COUNT(DISTINCT %1)").arg(link) + from));
        for (int g = 0; g < count; ++g) {
            const QString value =
                QStringLiteral("(SELECT DISTINCT %1%2 ORDER BY %1 LIMIT 1 OFFSET %3)").arg(link, from).arg(g);
            const QString group = from + QStringLiteral(" AND %1 = %2").arg(link, value);
            groups.rows << int(SqlNumber(QStringLiteral("SELECT COUNT(*)") + group));
            groups.cents << SqlNumber(QStringLiteral("SELECT SUM(%1)").arg(amount) + group);
            groups.total += groups.cents.last();
        }
        return groups;
    }

    // Prints through the dialog; the boxes after the dialog's own are answered in order.
    QStringList Print(CView &view, int combination, bool list, bool small,
                      std::initializer_list<int> answers) {
        AnswerPrintOrder(combination, list, small);
        for (const int answer : answers)
            Host().AnswerBox(answer);
        return PrintListing(view);
    }

    void ExpectGrouped(const Listing &listing, const Groups &sql, bool list) {
        EXPECT_EQ(listing.rows, sql.rows);
        EXPECT_EQ(list ? listing.headingLists : listing.headingGrids, sql.rows.size());
        EXPECT_EQ(list ? listing.headingGrids : listing.headingLists, 0);
    }
};

const QString kProductsAmount = SqlLineCents("UnitPrice", "Discount", "UnitsInStock");
const QString kLinesAmount = SqlLineCents("UnitPrice", "LineDiscount", "Quantity");

TEST_F(PrintListingFormsTest, ProductsAloneAndUnderTheirSuppliersWithStockValues) {
    CView *products = OpenForm(SLOT_PRODUCTS);
    ASSERT_TRUE(products);
    const int all = int(SqlNumber("SELECT COUNT(*) FROM Products"));
    const Groups sql = SqlGroups("Products", "SupplierID", "Suppliers", kProductsAmount, QString());
    ASSERT_GT(sql.rows.size(), 1);
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "grid");
        const Listing alone = Read(Print(*products, 0, list, false, {IDYES}), "Products", "Suppliers");
        EXPECT_EQ(alone.rows, QList<int>{all});
        EXPECT_TRUE(alone.subtotals.isEmpty());
        EXPECT_TRUE(alone.totals.isEmpty());
        CloseReports();
        const Listing grouped = Read(Print(*products, 1, list, false, {IDYES}), "Products", "Suppliers");
        ExpectGrouped(grouped, sql, list);
        EXPECT_EQ(grouped.subtotals, sql.cents);
        EXPECT_EQ(grouped.totals, QStringList{"TOTAL STOCK ON HAND :  " + Money(sql.total)});
        EXPECT_EQ(m_app->Printing().PrintCombProducts()[1], 1);
        CloseReports();
    }
}

TEST_F(PrintListingFormsTest, OrderDetailsAloneAndUnderTheirOrdersWithOrderCosts) {
    auto *details = dynamic_cast<OrderView *>(OpenForm(SLOT_ORDER_DETAILS));
    ASSERT_TRUE(details);
    SearchOrderForm(*details, "CustomerID", "BAKER");
    const QString where = QStringLiteral("CustomerID = 'BAKER'");
    const int all = int(SqlNumber("SELECT COUNT(*) FROM OrderDetails WHERE " + where));
    const Groups sql = SqlGroups("OrderDetails", "OrderID", "OrdersReceived", kLinesAmount, where);
    ASSERT_GT(sql.rows.size(), 1);
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "grid");
        const Listing alone = Read(Print(*details, 0, list, false, {}), "OrderDetails", "OrdersReceived");
        EXPECT_EQ(alone.rows, QList<int>{all});
        EXPECT_TRUE(alone.subtotals.isEmpty());
        CloseReports();
        const Listing grouped = Read(Print(*details, 1, list, false, {}), "OrderDetails", "OrdersReceived");
        ExpectGrouped(grouped, sql, list);
        // Each line rounded to the cent as an invoice rounds it; summing the unrounded amounts in
        // floating point came to a cent less on the order with the 2.675 line.
        EXPECT_EQ(grouped.subtotals, sql.cents);
        EXPECT_EQ(grouped.totals, QStringList{"TOTAL ORDER COST :  " + Money(sql.total)});
        CloseReports();
    }
}

// Grouped under their orders, the lines printed are those the grid shows, as stored now: one edited out
// of the search with its new amount, none another user added or deleted since.
TEST_F(PrintListingFormsTest, AGroupedListingPrintsTheLinesTheGridShows) {
    auto *details = dynamic_cast<OrderView *>(OpenForm(SLOT_ORDER_DETAILS));
    ASSERT_TRUE(details);
    SearchOrderForm(*details, "Quantity", "2");
    std::vector<std::int64_t> shown = details->MainSet()->Rowids();
    ASSERT_GT(shown.size(), 2u);
    details->WindowProc(ID_EDIT_REC, 0, 0);
    details->Grid()->SetFieldTextAndCommit(QStringLiteral("3"), 6);
    ASSERT_TRUE(details->Grid()->EndEdit(true, 2));
    SqlExecute(QStringLiteral("INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity, UnitPrice) "
                              "SELECT OrderID, CustomerID, 4242, 2, 5 FROM OrderDetails WHERE rowid = %1")
                   .arg(shown.front()));
    SqlExecute(QStringLiteral("DELETE FROM OrderDetails WHERE rowid = %1").arg(shown.back()));
    shown.pop_back();
    QStringList rowids;
    for (const std::int64_t rowid : shown)
        rowids << QString::number(rowid);
    const Groups sql = SqlGroups("OrderDetails", "OrderID", "OrdersReceived", kLinesAmount,
                                 QStringLiteral("rowid IN (%1)").arg(rowids.join(QLatin1Char(','))));
    ASSERT_GT(sql.rows.size(), 1);
    ASSERT_EQ(SqlNumber("SELECT COUNT(*) FROM OrderDetails WHERE Quantity = 3 AND rowid = " + rowids[0]), 1);
    const Listing grouped = Read(Print(*details, 1, false, false, {}), "OrderDetails", "OrdersReceived");
    ExpectGrouped(grouped, sql, false);
    EXPECT_EQ(grouped.subtotals, sql.cents);
}

TEST_F(PrintListingFormsTest, OrdersReceivedAloneAndUnderTheirCustomersWithoutSubtotals) {
    CView *orders = OpenForm(SLOT_ORDERS);
    ASSERT_TRUE(orders);
    const int all = int(SqlNumber("SELECT COUNT(*) FROM OrdersReceived"));
    const Groups sql = SqlGroups("OrdersReceived", "CustomerID", "Customers", "1", QString());
    ASSERT_GT(sql.rows.size(), 1);
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "grid");
        const Listing alone =
            Read(Print(*orders, 0, list, false, {IDYES, IDOK, IDOK}), "OrdersReceived", "Customers");
        EXPECT_EQ(alone.rows, QList<int>{all});
        CloseReports();
        const Listing grouped = Read(Print(*orders, 1, list, false, {IDYES}), "OrdersReceived", "Customers");
        ExpectGrouped(grouped, sql, list);
        EXPECT_TRUE(grouped.subtotals.isEmpty());
        EXPECT_TRUE(grouped.totals.isEmpty());
        CloseReports();
    }
}

TEST_F(PrintListingFormsTest, SmallFontsAndCancelReachTheNextPrint) {
    CView *products = OpenForm(SLOT_PRODUCTS);
    ASSERT_TRUE(products);
    Print(*products, 1, true, true, {IDYES});
    ASSERT_EQ(Reports().size(), 1);
    EXPECT_TRUE(Reports().first()->GetView()->m_bSmallFonts);
    CloseReports();
    // Cancel after a click: the combination is put back, nothing printed.
    Host().DriveDialog([](QDialog &dialog) {
        dynamic_cast<CPrintOrderDlg &>(dialog).m_btnBoxes[0]->click();
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    Host().AnswerBox(IDOK);
    EXPECT_TRUE(PrintListing(*products).isEmpty());
    EXPECT_EQ(Host().Boxes().back().text, QStringLiteral("Operation cancelled !!."));
    EXPECT_EQ(m_app->Printing().PrintCombProducts()[0], 0);
    EXPECT_EQ(m_app->Printing().PrintCombProducts()[1], 1);
    EXPECT_TRUE(m_app->Printing().SmallPrintFonts());
}

// A Suppliers listing prints its grid with the list format cleared; an invoice printed afterwards still
// has its order heads as lists, with the date and account reference lines and every amount, and the
// print order dialog shows the cleared format and sets it again.
TEST_F(PrintListingFormsTest, AnInvoiceAfterASuppliersListingKeepsItsListHeads) {
    CView *suppliers = OpenForm(SLOT_SUPPLIERS);
    ASSERT_TRUE(suppliers);
    // The new report's prompt, and the note on a report wider than the window.
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDOK);
    EXPECT_FALSE(PrintListing(*suppliers).isEmpty());
    EXPECT_FALSE(m_app->Printing().ListPrintFormat());
    CloseReports();
    auto *details = dynamic_cast<OrderView *>(OpenForm(SLOT_ORDER_DETAILS));
    ASSERT_TRUE(details);
    SearchOrderForm(*details, "CustomerID", "BAKER");
    const QStringList invoice = PrintInvoice(*details, {});
    const int orders =
        int(SqlNumber("SELECT COUNT(DISTINCT OrderID) FROM OrderDetails WHERE CustomerID = 'BAKER'"));
    const int lines = int(SqlNumber("SELECT COUNT(*) FROM OrderDetails WHERE CustomerID = 'BAKER'"));
    EXPECT_EQ(invoice.filter(QRegularExpression("^Date : ")).size(), orders);
    EXPECT_EQ(invoice.filter(QRegularExpression("^Account Reference : BAKER")).size(), orders);
    // No head grid, and every line has its amount as its last cell.
    EXPECT_TRUE(invoice.filter("|CustomerName").isEmpty());
    EXPECT_EQ(invoice.filter(QRegularExpression("\\|\\s+[0-9,]+\\.\\d\\d\\|$")).size(), lines);
    CloseReports();
    Host().DriveDialog([](QDialog &dialog) {
        auto &order = dynamic_cast<CPrintOrderDlg &>(dialog);
        EXPECT_FALSE(order.m_btnListRadio->isChecked());
        order.m_btnListRadio->click();
        ScriptedUiHost::Instance().AnswerBox(IDYES);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    PrintListing(*details);
    EXPECT_TRUE(m_app->Printing().ListPrintFormat());
}

// Saved as a report file and opened again, a listing keeps every face and size: it prints the same
// lines on the same pages.
TEST_F(PrintListingFormsTest, AListingSavedAndOpenedAgainPrintsTheSamePages) {
    CView *products = OpenForm(SLOT_PRODUCTS);
    ASSERT_TRUE(products);
    ASSERT_FALSE(Print(*products, 1, true, false, {IDYES}).isEmpty());
    CPageSetupDlg &setup = AppPageSetup();
    setup.m_strHeader.clear();
    setup.m_strCompany.clear();
    setup.m_nPageSel = 1;
    CReportDoc *printed = Reports().first();
    const QStringList before = PrintToPdfText(printed->GetView(), m_dir.filePath("before.pdf"));
    const QString path = m_dir.filePath("customers.trf");
    ASSERT_TRUE(printed->OnSaveDocument(path));
    CloseReports();
    auto *opened = dynamic_cast<CReportDoc *>(m_app->Forms().ReportTemplate()->OpenDocumentFile(path));
    ASSERT_TRUE(opened);
    const QStringList after = PrintToPdfText(opened->GetView(), m_dir.filePath("after.pdf"));
    ASSERT_GT(before.size(), 1);
    EXPECT_EQ(after, before);
}

} // namespace

namespace {

// The words of the text that name something of the data: six letters or more, or with a digit.
QMap<QString, int> DataWords(const QString &text) {
    QMap<QString, int> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9']+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (found.size() >= 6 || found.contains(QRegularExpression(QStringLiteral("\\d"))))
            ++words[found];
    }
    return words;
}

} // namespace

// Read back from the PDF, a grouped listing has each of its words as often as the report has it: no
// line is printed on two pages.
TEST_F(PrintListingFormsTest, AGroupedListingPrintsEachLineOnOnePage) {
    auto *details = dynamic_cast<OrderView *>(OpenForm(SLOT_ORDER_DETAILS));
    ASSERT_TRUE(details);
    SearchOrderForm(*details, "CustomerID", "BAKER");
    const QStringList lines = Print(*details, 1, true, false, {});
    ASSERT_EQ(Reports().size(), 1);
    AppPageSetup().m_strCompany.clear();
    const QStringList pages = PrintToPdfText(Reports().first()->GetView(), m_dir.filePath("listing.pdf"));
    ASSERT_GT(pages.size(), 1);
    // Header and footer words are on every page; the body's are compared.
    QMap<QString, int> frame;
    for (const QString &page : pages)
        for (const QString &line : page.split('\n'))
            if (line.contains("File:") || line.contains("Page"))
                for (const QString &w : DataWords(line).keys())
                    frame[w] = 1;
    QMap<QString, int> printed = DataWords(pages.join('\n'));
    QMap<QString, int> report = DataWords(lines.join('\n'));
    for (const QString &w : frame.keys()) {
        printed.remove(w);
        report.remove(w);
    }
    EXPECT_EQ(printed, report);
}
