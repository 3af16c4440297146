// A print listing of a form opened without a sort prints the records in the grid's order, the table's
// own order, with or without a search, however the engine could have answered the listing's query.
#include "PrintFormsFixture.h"

#include "InvoiceCommandFixture.h"
#include "ScriptedUiHost.h"
#include "core/CView.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/OrderView.h"
#include "platform/ui/MessageBox.h"

#include <sqlite3.h>

namespace {

// The values of the named column of a listing's grid, one a record: the first line after each rule.
QStringList PrintedColumn(const QStringList &lines, const QString &name) {
    QStringList values;
    int column = -1;
    bool recordStarts = false;
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (column < 0) {
            for (int i = 0; i < cells.size(); ++i)
                if (cells[i].trimmed() == name)
                    column = i;
        } else if (line.startsWith(QStringLiteral("|-")) || line.startsWith(QStringLiteral("|."))) {
            recordStarts = true;
        } else if (recordStarts && column < cells.size()) {
            values << cells[column].trimmed();
            recordStarts = false;
        }
    }
    return values;
}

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

} // namespace
