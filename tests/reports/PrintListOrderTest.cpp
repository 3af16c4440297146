// A print listing of a form opened without a sort prints the records in the grid's order, the table's
// own order, with or without a search, however the engine could have answered the listing's query; a
// sorted grid's listing keeps the grid's order after edits that would sort a record elsewhere.
#include "PrintFormsFixture.h"

#include "InvoiceCommandFixture.h"
#include "ScriptedUiHost.h"
#include "core/CView.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "forms/orders/OrderView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <sqlite3.h>

namespace {

class PrintListOrderTest : public PrintFormsTest {
protected:
    // The column's values of the rows meeting the condition, in rowid order, read past the layer.
    QStringList TableOrder(const QString &table, const QString &column, const QString &where) {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(m_app->Session().DbPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                                  nullptr),
                  SQLITE_OK);
        const QByteArray sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(column, table, where).toUtf8();
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        QStringList values;
        while (sqlite3_step(statement) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return values;
    }
};

TEST_F(PrintListOrderTest, AnUnsortedListingPrintsTheTablesOwnOrder) {
    struct Case {
        const char *what;
        int slot;
        const char *table;
        const char *column;       // printed, to tell the records apart
        const char *searchColumn; // null without a search
        const char *searchValue;
        const char *where;                  // the search in SQL
        std::initializer_list<int> answers; // the boxes after the print order dialog
    };
    const Case cases[] = {
        // The engine would answer from the EmployeeID index, and the search from the CustomerID one.
        {"Orders Received",
         SLOT_ORDERS,
         "OrdersReceived",
         "OrderID",
         nullptr,
         nullptr,
         "1",
         {IDYES, IDOK, IDOK}},
        {"Order Details, a customer's lines",
         SLOT_ORDER_DETAILS,
         "OrderDetails",
         "ProdID",
         "CustomerID",
         "BAKER",
         "CustomerID = 'BAKER'",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *view = dynamic_cast<OrderView *>(OpenForm(c.slot));
        ASSERT_TRUE(view);
        if (c.searchColumn)
            SearchOrderForm(*view, QString::fromLatin1(c.searchColumn), QString::fromLatin1(c.searchValue));
        AnswerPrintOrder(0, false, false);
        for (const int answer : c.answers)
            ScriptedUiHost::Instance().AnswerBox(answer);
        const QStringList printed = PrintedColumn(PrintListing(*view), QString::fromLatin1(c.column));
        const QStringList stored = TableOrder(QString::fromLatin1(c.table), QString::fromLatin1(c.column),
                                              QString::fromLatin1(c.where));
        ASSERT_GT(stored.size(), 2);
        EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(), stored.join(QLatin1Char(' ')).toStdString());
        CloseReports();
    }
}

// The grid keeps a saved record where it stood when it was sorted until the next re-query, whatever
// its sort column was changed to; so does the listing, of a grid scrolled to its end and holding more
// records than a statement binds.
TEST_F(PrintListOrderTest, ASortedGridPrintsInItsOwnOrderAfterEditsThatWouldMoveRecords) {
    SqlExecute(QStringLiteral(
        "INSERT INTO Customers (CustomerID, CustomerName, ContactName, Country) WITH RECURSIVE n(i) AS "
        "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "SELECT printf('C%04d', i), printf('Customer %04d', i), printf('Contact %04d', i), 'Norway' FROM n"));
    auto *customers = dynamic_cast<CMasterView *>(OpenForm(SLOT_CUSTOMERS));
    ASSERT_TRUE(customers);
    CDaoRecordset &set = *customers->m_pSet;
    const int contact = set.GetFieldIndex(QStringLiteral("ContactName"));
    SortBy(*customers, contact);
    CRecordGrid &grid = *customers->m_pGrid;
    for (const char *name : {"Zz last", "Aa first"}) {
        customers->WindowProc(ID_EDIT_REC, 0, 0);
        grid.SetFieldTextAndCommit(QString::fromLatin1(name), contact);
        ASSERT_TRUE(grid.EndEdit(true, 2));
        grid.MoveLast();
    }
    QStringList shown;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        shown << set.GetFieldValue(0).ToString();
    ASSERT_EQ(shown.size(), 608);
    grid.MoveLast();
    ScriptedUiHost::Instance().AnswerBox(IDOK); // a new report
    const QStringList printed = PrintedColumn(PrintListing(*customers), QStringLiteral("CustomerID"));
    EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(), shown.join(QLatin1Char(' ')).toStdString());
}

} // namespace
