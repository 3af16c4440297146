// What the Order Details form reads from the file: opening it takes each table's rows once, and the
// one-record grid shown again for the same product shows the product as it is stored now, without
// reading the table's design again.
#include "OrderFormFixture.h"
#include "StatementLog.h"

#include "toolkit/GridMessages.h"

#include <string>

namespace {

class OrderFormReadsTest : public OrderFormFixture {};

} // namespace

TEST_F(OrderFormReadsTest, OpeningTakesEachTablesRowsOnce) {
    OpenSample();
    const char *const fields = "OrderID, CustomerID, CustomerName, ProductName, QtyPerUnit, UnitPrice, "
                               "Quantity, LineDiscount, ProdID";
    // Enough lines that reading them a second time stands out from the design reads.
    for (int doubling = 0; doubling < 8; ++doubling)
        Execute(QStringLiteral("INSERT INTO OrderDetails (%1) SELECT %1 FROM OrderDetails").arg(fields));
    const long tables = CountRows(QStringLiteral("SELECT * FROM OrderDetails")) +
                        CountRows(QStringLiteral("SELECT * FROM OrdersReceived")) +
                        CountRows(QStringLiteral("SELECT * FROM Products")) +
                        CountRows(QStringLiteral("SELECT * FROM Customers"));
    ASSERT_GT(tables, 6000);
    const int lines = CountRows(QStringLiteral("SELECT * FROM OrderDetails"));
    long rows = 0;
    COrdDetailsView *view = nullptr;
    {
        StatementLog log(*m_database);
        view = OpenOrderDetails();
        rows = log.Rows();
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Grid()->LastIndex() + 1, lines);
    EXPECT_GE(rows, tables);
    EXPECT_LT(rows, tables + tables / 2);
}

TEST_F(OrderFormReadsTest, TheOneRecordGridShownAgainShowsTheProductAsStoredNow) {
    OpenSample();
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    view->WindowProc(WM_GRID_STATECHANGED, view->Grid()->ID(), 0);
    ASSERT_TRUE(view->IsOneRecordShown());
    const int slot = view->OneRecordTable().slot;
    CRecordGrid &shown = *view->OneRecordGrid();
    ASSERT_EQ(shown.LastIndex(), 0);
    const QString product = shown.GetFieldText(0, false);
    ASSERT_FALSE(product.isEmpty());
    struct Case {
        const char *what;
        const char *sql;  // %1 the product
        const char *name; // the product's name shown afterwards; null for no product
    };
    const Case cases[] = {
        {"renamed", "UPDATE Products SET ProductName = 'Renamed Blend' WHERE ProdID = %1", "Renamed Blend"},
        {"unchanged", "UPDATE Products SET ProductName = ProductName WHERE ProdID = %1", "Renamed Blend"},
        {"deleted", "DELETE FROM Products WHERE ProdID = %1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Execute(QString::fromLatin1(c.sql).arg(product));
        StatementLog log(*m_database);
        ASSERT_TRUE(view->RefreshTable(slot, {.resetColumns = true}));
        EXPECT_EQ(shown.LastIndex(), c.name ? 0 : -1);
        if (c.name) {
            EXPECT_EQ(shown.GetFieldText(1, false), QLatin1String(c.name));
        }
        // Only the keyset and the row are read again, not the table's design.
        for (const std::string &statement : log.Statements()) {
            EXPECT_EQ(statement.find("PRAGMA"), std::string::npos) << statement;
            EXPECT_EQ(statement.find("sqlite_master"), std::string::npos) << statement;
        }
    }
}
