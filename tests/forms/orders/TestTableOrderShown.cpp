// Forms opened without a sort show their rows in the table's own order (rowid order: key order for an
// integer key, entry order otherwise) in the main grid and in every grid beside it, on a sample whose
// text-keyed tables were entered out of key order; with a search that the engine answers from an
// index, after an index is added, and with a line just added at the end after a re-query.
#include "OrderFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"

#include <QFile>

#include <sqlite3.h>

namespace {

class TableOrderShownTest : public OrderFrameFixture {
protected:
    void SetUp() override {
        const QString copy = Path(QStringLiteral("Shuffled.mdb"));
        ASSERT_TRUE(QFile::copy(SamplePath(), copy));
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &m_raw), SQLITE_OK);
        for (const char *table : {"Customers", "Categories"})
            RawExecute(QStringLiteral("CREATE TEMP TABLE Entered AS SELECT * FROM %1 ORDER BY rowid;"
                                      "DELETE FROM %1;"
                                      "INSERT INTO %1 SELECT * FROM Entered ORDER BY rowid DESC;"
                                      "DROP TABLE Entered;")
                           .arg(QLatin1String(table)));
        OpenDatabase(copy);
    }
    void TearDown() override { sqlite3_close(m_raw); }

    void RawExecute(const QString &sql) {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_raw, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << error;
    }

    // The field's values of the table's rows meeting the condition, in rowid order, read past the layer.
    QStringList TableOrder(const char *table, const char *field, const char *where = "1") {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                                   .arg(QLatin1String(field), QLatin1String(table), QLatin1String(where))
                                   .toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(m_raw, sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        QStringList values;
        while (sqlite3_step(statement) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return values;
    }

    // The named field of each record of a grid, moving from its first record down.
    static QStringList Shown(CRecordGrid &grid, const char *field) {
        QStringList texts;
        grid.MoveFirst();
        for (int record = 0; record <= grid.LastIndex(); ++record) {
            if (record > 0)
                grid.MoveNext();
            grid.Recordset()->SetAbsolutePosition(grid.CurrentPosition());
            texts << grid.Recordset()->GetFieldValue(QString::fromLatin1(field)).ToString();
        }
        return texts;
    }

    // A grid of a form, re-queried just before it is read: a move in a main grid refilters the
    // related table its one-record grid shares.
    struct Case {
        const char *grid;
        OrderView *view; // null for a master form
        int slot;
        std::function<CRecordGrid *()> shown;
        const char *table;
        const char *field;
    };

    void ExpectTableOrder(const std::vector<Case> &cases) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.grid);
            CRecordGrid *grid = c.shown();
            auto *master = dynamic_cast<CMasterView *>(grid->parentWidget());
            ASSERT_TRUE(c.view ? c.view->RefreshTable(c.slot, {.resetColumns = true})
                               : master && master->Requery(true, false));
            EXPECT_EQ(Shown(*grid, c.field).join(QLatin1Char(' ')).toStdString(),
                      TableOrder(c.table, c.field).join(QLatin1Char(' ')).toStdString());
        }
    }

    sqlite3 *m_raw = nullptr;
};

TEST_F(TableOrderShownTest, EveryGridOfAnUnsortedFormShowsTheTablesOwnOrder) {
    COrdersView *orders = OpenOrders();
    COrdDetailsView *details = OpenOrderDetails();
    CProductsView *products = OpenProducts();
    CMasterView *customers = OpenMasterForm(SLOT_CUSTOMERS);
    CMasterView *categories = OpenMasterForm(SLOT_CATEGORIES);
    ASSERT_TRUE(orders && details && products && customers && categories);
    const std::vector<Case> cases = {
        {"Orders Received's Employees grid", orders, SLOT_EMPLOYEES,
         [&] { return orders->EmployeesTable().grid; }, "Employees", "EmployeeID"},
        {"Orders Received", orders, SLOT_ORDERS, [&] { return orders->Grid(); }, "OrdersReceived", "OrderID"},
        {"Order Details' Orders grid", details, SLOT_ORDERS, [&] { return details->OrdersTable().grid; },
         "OrdersReceived", "OrderID"},
        {"Order Details", details, SLOT_ORDER_DETAILS, [&] { return details->Grid(); }, "OrderDetails",
         "ProdID"},
        {"Products' Categories grid", products, SLOT_CATEGORIES,
         [&] { return products->CategoriesTable().grid; }, "Categories", "CategoryName"},
        {"Products", products, SLOT_PRODUCTS, [&] { return products->Grid(); }, "Products", "ProdID"},
        {"the Customers form", nullptr, SLOT_CUSTOMERS, [&] { return customers->m_pGrid; }, "Customers",
         "CustomerID"},
        {"the Categories form", nullptr, SLOT_CATEGORIES, [&] { return categories->m_pGrid; }, "Categories",
         "CategoryName"},
    };
    ExpectTableOrder(cases);
    // Indexes the engine could answer a keyset from, added while the forms are open.
    RawExecute(QStringLiteral("CREATE INDEX EmployeeName ON Employees (EmployeeName);"
                              "CREATE INDEX SupplierName ON Suppliers (SupplierName);"
                              "CREATE INDEX ShipCity ON OrdersReceived (ShipCity);"));
    SCOPED_TRACE("indexes added");
    ExpectTableOrder(cases);
}

// A range on EmployeeID is answered from its index, which orders the rows by employee.
TEST_F(TableOrderShownTest, ASearchOnAnotherColumnKeepsTheTablesOwnOrder) {
    COrdersView *orders = OpenOrders();
    ASSERT_NE(orders, nullptr);
    const int employee = orders->FindFieldByName(QStringLiteral("EmployeeID"));
    ASSERT_GE(employee, 0);
    orders->MainSearch().values[size_t(employee)] = QStringLiteral("1~9");
    ASSERT_TRUE(orders->RefreshTable(SLOT_ORDERS, {.resetColumns = true}));
    const QStringList found = TableOrder("OrdersReceived", "OrderID", "EmployeeID BETWEEN 1 AND 9");
    ASSERT_GT(found.size(), 2);
    EXPECT_EQ(Shown(*orders->Grid(), "OrderID").join(QLatin1Char(' ')).toStdString(),
              found.join(QLatin1Char(' ')).toStdString());
}

TEST_F(TableOrderShownTest, ALineJustAddedStandsAtTheEndAfterARequery) {
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    Execute(QStringLiteral("INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) "
                           "SELECT OrderID, CustomerID, 1, 1 FROM OrdersReceived WHERE OrderID = 1"));
    ASSERT_TRUE(details->RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true}));
    const QStringList shown = Shown(*details->Grid(), "ProdID");
    EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(),
              TableOrder("OrderDetails", "ProdID").join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(details->Grid()->LastIndex() + 1, shown.size());
    details->Grid()->MoveLast();
    EXPECT_EQ(details->Grid()->GetFieldText(details->FindFieldByName(QStringLiteral("OrderID")), false),
              QStringLiteral("1"));
}

} // namespace
