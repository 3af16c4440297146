// Key changes and deletes of the five master forms against their related rows, read back from the file.
#include "MasterFormFixture.h"
#include "RecordingTarget.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"

#include <QApplication>
#include <QStringList>

#include <vector>

namespace {

// Makes an SQL text literal by doubling each apostrophe, so Anna O'Connor becomes 'Anna
// O''Connor'. Other characters, tabs and line breaks included, pass through unchanged.
QString Literal(const QString &value) {
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Builds an equality condition for Count, for example CustomerID = 'BAKER'. The field name is not
// quoted, so it must be a plain column name.
QString Is(const char *field, const QString &value) {
    return QString::fromLatin1(field) + QStringLiteral(" = ") + Literal(value);
}

// The result is compared with the box's whole text, so spelling, line breaks and spaces count. The
// tables argument brings its own full stop, and its wording differs from form to form.
QString LiveKeyWarning(const char *tables) {
    return QStringLiteral("Attempting to change a Live Key Index !!\nTables effected: %1\nDo you still wish "
                          "to continue ?")
        .arg(QLatin1String(tables));
}

// Rows of a table that one condition picks.
struct Rows {
    // The condition is finished SQL, so apostrophes in its values must already be doubled.
    const char *table;
    const char *condition;
};

// One renamed key: where it stands in the grid, its old and new values, the warning expected and
// the tables that hold copies. The optional prepare statement shapes the data before the form is
// opened.
struct KeyChange {
    const char *what;
    int slot;
    const char *mainTable;
    int index; // in the grid, which shows the table's own order: the order of entry for a text key
    int column;
    const char *field; // of the main table and of the copies alike
    const char *oldValue;
    const char *newValue;
    const char *tables; // the warning's list
    std::vector<const char *> related;
    const char *prepare = nullptr;
};

// The Customers warning has three wordings, chosen by where related rows exist: both tables for
// BAKER, orders only for CORNR, and lines only for FJORD once its orders are deleted. Some new
// values hold an apostrophe or an ampersand, so the carry is tried with those too.
const KeyChange kKeyChanges[] = {
    {"supplier name",
     SLOT_SUPPLIERS,
     "Suppliers",
     2,
     1,
     "SupplierName",
     "Harbour Wholesale Co.",
     "Harbour & Quay Wholesale",
     "Products.",
     {"Products"}},
    {"customer key in both tables",
     SLOT_CUSTOMERS,
     "Customers",
     0,
     0,
     "CustomerID",
     "BAKER",
     "BAKRS",
     "Orders Received + Order Details.",
     {"OrdersReceived", "OrderDetails"}},
    {"customer name in both tables",
     SLOT_CUSTOMERS,
     "Customers",
     0,
     1,
     "CustomerName",
     "Baker Street Delicatessen",
     "Baker's Deli",
     "Orders Received + Order Details.",
     {"OrdersReceived", "OrderDetails"}},
    {"customer key with orders only",
     SLOT_CUSTOMERS,
     "Customers",
     3,
     0,
     "CustomerID",
     "CORNR",
     "CORNE",
     "Orders Received table Only.",
     {"OrdersReceived"}},
    {"customer key with order lines only",
     SLOT_CUSTOMERS,
     "Customers",
     4,
     0,
     "CustomerID",
     "FJORD",
     "FJORN",
     "Order Details table Only.",
     {"OrderDetails"},
     "DELETE FROM OrdersReceived WHERE CustomerID = 'FJORD'"},
    {"category name",
     SLOT_CATEGORIES,
     "Categories",
     1,
     0,
     "CategoryName",
     "Bakery",
     "Bread Shelf",
     "Products Only.",
     {"Products"}},
    {"employee name",
     SLOT_EMPLOYEES,
     "Employees",
     0,
     1,
     "EmployeeName",
     "Anna Whitfield",
     "Anna O'Connor",
     "Orders Received table only.",
     {"OrdersReceived"}},
    {"shipper name",
     SLOT_SHIPPERS,
     "Shippers",
     1,
     0,
     "ShipperName",
     "Northern Haulage",
     "Northline Freight",
     "Orders Received Table only.",
     {"OrdersReceived"}},
};

} // namespace

// Yes carries the new value into every row that held the old one; No leaves record and rows as they were.
TEST(Cascade, EachAnswerToTheLiveKeyWarningOfEachForm) {
    for (const KeyChange &c : kKeyChanges) {
        // Both answers run on a world of their own, because a Yes changes the rows that the No
        // pass has to find untouched.
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
            MasterFormWorld::NextCase();
            MasterFormWorld world;
            // This runs before the counts and before the form opens, so both see the prepared
            // data.
            if (c.prepare)
                world.Execute(QString::fromLatin1(c.prepare));
            const QString oldValue = QString::fromUtf8(c.oldValue);
            const QString newValue = QString::fromUtf8(c.newValue);
            std::vector<int> held;
            std::vector<int> totals;
            for (const char *table : c.related) {
                // held counts the rows with the old value and totals counts the whole table. The
                // totals show later that a carry changes rows in place and neither adds nor
                // removes any.
                held.push_back(world.Count(QString::fromLatin1(table), Is(c.field, oldValue)));
                totals.push_back(world.Count(QString::fromLatin1(table)));
                // Without a row that holds the old value, the checks for Yes and No would both
                // expect 0.
                ASSERT_GT(held.back(), 0) << table;
            }
            CMasterView *view = world.OpenAt(c.slot, c.index);
            ASSERT_NE(view, nullptr);
            CRecordGrid &grid = *view->m_pGrid;
            // Ties the grid position to the expected record, so that a change in the sample data
            // stops the test here and not in a later count.
            ASSERT_EQ(grid.GetFieldValueText(c.column, true, false), oldValue);
            grid.BeginEdit();
            // The answer must be waiting before the commit, since the warning comes up inside
            // SetFieldTextAndCommit.
            Host().AnswerBox(yes ? IDYES : IDNO);
            grid.SetFieldTextAndCommit(newValue, c.column);
            ASSERT_EQ(Host().Boxes().size(), 1u);
            EXPECT_EQ(Host().Boxes()[0].text.toStdString(), LiveKeyWarning(c.tables).toStdString());
            EXPECT_EQ(Host().Boxes()[0].caption, QStringLiteral("WARNING"));
            // The save has to succeed after No as well; the record then still holds the old key,
            // as the next counts check.
            EXPECT_TRUE(MasterFormWorld::Save(grid));
            const QString mainTable = QString::fromLatin1(c.mainTable);
            EXPECT_EQ(world.Count(mainTable, Is(c.field, newValue)), yes ? 1 : 0);
            EXPECT_EQ(world.Count(mainTable, Is(c.field, oldValue)), yes ? 0 : 1);
            // The same index serves related, held and totals. If a table held 4 copies, Yes must
            // give 4 rows with the new value and 0 with the old, and No the reverse.
            for (size_t t = 0; t < c.related.size(); ++t) {
                const QString table = QString::fromLatin1(c.related[t]);
                EXPECT_EQ(world.Count(table, Is(c.field, newValue)), yes ? held[t] : 0) << c.related[t];
                EXPECT_EQ(world.Count(table, Is(c.field, oldValue)), yes ? 0 : held[t]) << c.related[t];
                EXPECT_EQ(world.Count(table), totals[t]) << c.related[t];
            }
            EXPECT_TRUE(grid.EndEdit(true, 1));
        }
    }
}

namespace {

// The supplier names its products hold, in their order.
QStringList SupplierNameCopies(MasterFormWorld &world, int supplierId) {
    // NULL is written as a visible marker so that it cannot pass for an empty name. The fixed
    // order by ProdID lets two readings be compared as lists.
    QStringList copies;
    CDaoRecordset set(&world.m_database);
    set.Open(dbOpenDynaset, QStringLiteral("SELECT SupplierName FROM Products WHERE SupplierID = %1 ORDER BY "
                                           "ProdID")
                                .arg(supplierId));
    for (; !set.IsEOF(); set.MoveNext())
        copies << (set.GetFieldValue(0).IsNull() ? QStringLiteral("<NULL>")
                                                 : set.GetFieldValue(0).ToString());
    return copies;
}

} // namespace

// A save carries only the linked values it changes. A supplier saved with a new phone number leaves every
// copy of its name as its products hold it, whatever the supplier's own name holds (NULL, tabs and line
// breaks, a NUL byte, another case) and a stale copy too; a name typed anew goes into every product of the
// supplier as it was typed, a stale copy and one in other case included.
TEST(Cascade, ASaveCarriesOnlyTheLinkedValuesItChanges) {
    // An empty typedName selects the phone edit, which must leave the copies alone; any other
    // value is typed as the new supplier name. In these cases the grid index is the SupplierID
    // less 1.
    struct Case {
        const char *what;
        int index;
        int supplierId;
        QString prepare;
        QString typedName; // empty: the phone is changed
    };
    const QString tabbed = Literal(QStringLiteral("Harbour\tWholesale\r\nCo."));
    // The stale-copy cases have no prepare statement, so supplier 4's differing copy comes from
    // the sample data itself. The NUL case joins the name with char(0), because the byte cannot
    // stand inside the SQL text.
    const Case cases[] = {
        {"NULL", 2, 3, QStringLiteral("UPDATE Suppliers SET SupplierName = NULL WHERE SupplierID = 3"), {}},
        {"tab and line break",
         2,
         3,
         QStringLiteral("UPDATE Suppliers SET SupplierName = %1 WHERE SupplierID = 3").arg(tabbed),
         {}},
        {"stale copy", 3, 4, QString(), {}},
        {"NUL byte",
         2,
         3,
         QStringLiteral(
             "UPDATE Suppliers SET SupplierName = 'Harbour' || char(0) || 'Co.' WHERE SupplierID = 3"),
         {}},
        {"copy in other case",
         2,
         3,
         QStringLiteral("UPDATE Products SET SupplierName = 'HARBOUR WHOLESALE CO.' WHERE SupplierID = 3"),
         {}},
        {"a name typed over a stale copy", 3, 4, QString(), QStringLiteral("Sunfield Growers Cooperative")},
        {"a name typed with a tab and a line break", 2, 3, QString(),
         QStringLiteral("Harbour\tWholesale\r\nCo.")},
        {"a name typed over a copy in other case", 2, 3,
         QStringLiteral("UPDATE Products SET SupplierName = 'HARBOUR WHOLESALE CO.' WHERE ProdID = 1"),
         QStringLiteral("Harbour Wholesale Company")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        if (!c.prepare.isEmpty())
            world.Execute(c.prepare);
        // Read after the preparation but before the edit, so this is the state a phone change has
        // to preserve.
        const QStringList copies = SupplierNameCopies(world, c.supplierId);
        // At least two products are needed to show that every copy is kept or replaced, not just
        // the first.
        ASSERT_GT(copies.size(), 1);
        CMasterView *view = world.OpenAt(SLOT_SUPPLIERS, c.index);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        grid.BeginEdit();
        // Column 9 is the phone, which raises no live-key warning, so no answer is prepared.
        // Column 1 is the name and does raise it.
        if (c.typedName.isEmpty()) {
            grid.SetFieldTextAndCommit(QStringLiteral("+44 151 496 9999"), 9);
        } else {
            Host().AnswerBox(IDYES); // change a live key index
            grid.SetFieldTextAndCommit(c.typedName, 1);
        }
        ASSERT_TRUE(MasterFormWorld::Save(grid));
        // For a typed name the expected list repeats it once per product, so 3 products give 3
        // equal entries, whatever each one held before.
        const QStringList expected = c.typedName.isEmpty() ? copies : QStringList(copies.size(), c.typedName);
        EXPECT_EQ(SupplierNameCopies(world, c.supplierId), expected);
        EXPECT_TRUE(grid.EndEdit(true, 1));
    }
}

// A key that holds bytes SQL text cannot carry (a NUL, as another program may store) changes like any
// other, and its related rows follow.
TEST(Cascade, AKeyHoldingANulByteIsChangedAndCarried) {
    MasterFormWorld world;
    // This is an SQL expression and not a quoted value, so it is joined to the conditions
    // directly; Is would quote it and compare with the expression's own text.
    const QString nul = QStringLiteral("'Swift' || char(0) || 'Parcel'");
    world.Execute(
        QStringLiteral("UPDATE Shippers SET ShipperName = %1 WHERE ShipperName = 'Swift Parcel Services'")
            .arg(nul));
    // The orders must get exactly the same bytes as the shipper, or they would no longer be linked
    // to it and there would be nothing to carry.
    world.Execute(
        QStringLiteral(
            "UPDATE OrdersReceived SET ShipperName = %1 WHERE ShipperName = 'Swift Parcel Services'")
            .arg(nul));
    const int orders = world.Count(QStringLiteral("OrdersReceived"), QStringLiteral("ShipperName = ") + nul);
    ASSERT_GT(orders, 0);
    CMasterView *view = world.OpenAt(SLOT_SHIPPERS, 0);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    // Only the start of the name is checked, which leaves open how the grid shows the NUL and what
    // follows it.
    ASSERT_TRUE(grid.GetFieldText(0, false).startsWith(QStringLiteral("Swift")));
    grid.BeginEdit();
    Host().AnswerBox(IDYES);
    grid.SetFieldTextAndCommit(QStringLiteral("Swift Parcels"), 0);
    ASSERT_TRUE(MasterFormWorld::Save(grid));
    // Exactly one box means that only the warning came up; a save that failed would have added a
    // second box with the error.
    ASSERT_EQ(Host().Boxes().size(), 1u) << Host().Boxes().back().text.toStdString();
    EXPECT_TRUE(
        Host().Boxes().at(0).text.startsWith(QStringLiteral("Attempting to change a Live Key Index")));
    EXPECT_EQ(world.Count(QStringLiteral("OrdersReceived"), QStringLiteral("ShipperName = 'Swift Parcels'")),
              orders);
    // No shipper may keep the old key, which shows that the record was found and updated despite
    // the NUL in its stored value.
    EXPECT_EQ(world.Count(QStringLiteral("Shippers"), QStringLiteral("ShipperName = ") + nul), 0);
    EXPECT_TRUE(grid.EndEdit(true, 1));
}

// A key change whose own update fails: the box gives the engine's description, the typed value stays in
// the grid, and neither the old key's rows nor the rows of the record that holds the new value change.
TEST(Cascade, AKeyChangeOntoAnotherRecordsValueFailsAndLeavesEveryRow) {
    struct Case {
        int slot;
        const char *mainTable;
        int index;
        const char *field;
        const char *oldValue;
        const char *newValue;
        std::vector<Rows> untouched; // rows of both records, each with a second field that a copy would set
    };
    // Each new value belongs to another record that has related rows of its own. A carry left in
    // place after the failed update would lower the old key's count and raise the other's. The
    // customer conditions test the name as well, so a changed name copy would also show.
    const Case cases[] = {
        {SLOT_CUSTOMERS,
         "Customers",
         0,
         "CustomerID",
         "BAKER",
         "OBRIE",
         {{"OrdersReceived", "CustomerID = 'BAKER' AND CustomerName = 'Baker Street Delicatessen'"},
          {"OrdersReceived", "CustomerID = 'OBRIE' AND CustomerName = 'O''Brien Provisions'"},
          {"OrderDetails", "CustomerID = 'BAKER' AND CustomerName = 'Baker Street Delicatessen'"},
          {"OrderDetails", "CustomerID = 'OBRIE' AND CustomerName = 'O''Brien Provisions'"}}},
        {SLOT_CATEGORIES,
         "Categories",
         1,
         "CategoryName",
         "Bakery",
         "Dairy",
         {{"Products", "CategoryName = 'Bakery'"}, {"Products", "CategoryName = 'Dairy'"}}},
        {SLOT_SHIPPERS,
         "Shippers",
         1,
         "ShipperName",
         "Northern Haulage",
         "Swift Parcel Services",
         {{"OrdersReceived", "ShipperName = 'Northern Haulage'"},
          {"OrdersReceived", "ShipperName = 'Swift Parcel Services'"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oldValue);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        std::vector<int> before;
        for (const Rows &rows : c.untouched) {
            before.push_back(world.Count(QString::fromLatin1(rows.table), QString::fromUtf8(rows.condition)));
            // Each condition must match something at the start, or an unchanged count would say
            // nothing.
            ASSERT_GT(before.back(), 0) << rows.condition;
        }
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        grid.BeginEdit();
        Host().AnswerBox(IDYES);
        grid.SetFieldTextAndCommit(QString::fromUtf8(c.newValue), 0);
        // The second answer closes the error box that the failing save brings up.
        Host().AnswerBox(IDOK);
        EXPECT_FALSE(MasterFormWorld::Save(grid));
        ASSERT_EQ(Host().Boxes().size(), 2u);
        // SQLite names the table and column in its message for a broken unique constraint, so the
        // field name shows that the engine's own description reached the user.
        EXPECT_TRUE(Host().Boxes()[1].text.contains(QLatin1String(c.field)))
            << Host().Boxes()[1].text.toStdString();
        // The form stays in edit mode with the refused text, so the user can correct it and save
        // again.
        EXPECT_TRUE(grid.m_bEditMode);
        EXPECT_EQ(grid.GetFieldText(0, false), QString::fromUtf8(c.newValue));
        for (size_t k = 0; k < c.untouched.size(); ++k)
            EXPECT_EQ(world.Count(QString::fromLatin1(c.untouched[k].table),
                                  QString::fromUtf8(c.untouched[k].condition)),
                      before[k])
                << c.untouched[k].condition;
        // The record itself must still be stored under its old key, exactly once.
        EXPECT_EQ(world.Count(QString::fromLatin1(c.mainTable), Is(c.field, QString::fromUtf8(c.oldValue))),
                  1);
        EXPECT_TRUE(grid.EndEdit(true, 1));
    }
}

// After the refused value (a customer without orders), the user types one that is free: the warning
// and the carry both go by the key as stored.
TEST_F(MasterFormsTest, AKeyRetypedAfterAFailedSaveIsCarriedFromTheStoredKey) {
    // The refused key LAKES belongs to a customer without orders. If the second attempt started
    // from the text last typed and not from the stored BAKER, it would find no orders to warn
    // about and none to carry.
    CMasterView *view = OpenAt(SLOT_CUSTOMERS, 0);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    const QString orders = QStringLiteral("OrdersReceived");
    const int bakerOrders = Count(orders, QStringLiteral("CustomerID = 'BAKER'"));
    ASSERT_EQ(Count(orders, QStringLiteral("CustomerID = 'LAKES'")), 0);
    grid.BeginEdit();
    Host().AnswerBox(IDYES);
    grid.SetFieldTextAndCommit(QStringLiteral("LAKES"), 0);
    Host().AnswerBox(IDOK);
    ASSERT_FALSE(Save(grid));
    // A second warning is expected for the retyped key, so it needs its own Yes.
    Host().AnswerBox(IDYES);
    grid.SetFieldTextAndCommit(QStringLiteral("BAKRS"), 0);
    EXPECT_TRUE(Save(grid));
    // The boxes are the first warning, the error from the refused save and the second warning, in
    // that order.
    ASSERT_EQ(Host().Boxes().size(), 3u);
    EXPECT_EQ(Host().Boxes()[2].text, LiveKeyWarning("Orders Received + Order Details."));
    EXPECT_EQ(Count(orders, QStringLiteral("CustomerID = 'BAKRS'")), bakerOrders);
    EXPECT_EQ(Count(orders, QStringLiteral("CustomerID = 'BAKER'")), 0);
    EXPECT_EQ(Count(QStringLiteral("OrderDetails"), QStringLiteral("CustomerID = 'BAKER'")), 0);
    // The customer that already owned LAKES must still be there beside the renamed one, which
    // makes 2.
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CustomerID In ('BAKRS', 'LAKES')")), 2);
    EXPECT_TRUE(grid.EndEdit(true, 1));
}

// The open order-processing forms hear of every save of a record that has related rows, whether or not
// a copy changed: their one-record grids show its other columns. A record without them tells no one.
TEST(Cascade, ASaveOfALinkedRecordRefreshesTheOpenOrderForms) {
    // The three flags say which open forms must be told: Products, Orders and Order Details. The
    // warned flag says whether the edit raises the live-key question.
    struct Case {
        const char *what;
        int slot;
        int index;
        int column;
        const char *newValue;
        bool warned;
        bool products, orders, details;
        const char *alreadyCopied = nullptr; // the table that holds the new value already
        const char *unlinked = nullptr;      // the related table emptied first
    };
    // A linked supplier reaches Products and Order Details, while a customer or shipper with
    // orders reaches Orders and Order Details. A customer with lines alone reaches only Order
    // Details, and a supplier without products reaches none.
    const Case cases[] = {
        {"supplier name", SLOT_SUPPLIERS, 2, 1, "Harbour Quay Ltd", true, true, false, true},
        {"customer key", SLOT_CUSTOMERS, 0, 0, "BAKRS", true, false, true, true},
        {"shipper name", SLOT_SHIPPERS, 1, 0, "Northline Freight", true, false, true, true},
        {"supplier phone, no copy", SLOT_SUPPLIERS, 2, 9, "+44 151 496 9999", false, true, false, true},
        {"customer name, lines up to date", SLOT_CUSTOMERS, 0, 1, "Baker Brothers", true, false, true, true,
         "OrderDetails"},
        {"customer name, orders up to date", SLOT_CUSTOMERS, 0, 1, "Baker Brothers", true, false, true, true,
         "OrdersReceived"},
        {"supplier without products", SLOT_SUPPLIERS, 2, 9, "+44 151 496 9999", false, false, false, false,
         nullptr, "Products"},
        // Its lines alone still carry the customer's copies.
        {"customer with lines only", SLOT_CUSTOMERS, 0, 1, "Baker Brothers", true, false, false, true,
         nullptr, "OrdersReceived"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        COrdersApp &app = *world.m_app;
        RecordingTarget products, orders, details;
        // The order forms are only marked as open, with recording targets in place of real
        // windows, so that the calls meant for them can be read back.
        app.Forms().SetOpen(SLOT_PRODUCTS, true);
        app.Forms().SetOpen(SLOT_ORDERS, true);
        app.Forms().SetOpen(SLOT_ORDER_DETAILS, true);
        app.Forms().ViewRecord(SLOT_PRODUCTS)->Set(&products, &products);
        app.Forms().ViewRecord(SLOT_ORDERS)->Set(&orders, &orders);
        app.Forms().ViewRecord(SLOT_ORDER_DETAILS)->Set(&details, &details);
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        // One table gets the new name before the edit, so the save has nothing to change there.
        // Its form must still be told, because the related rows exist.
        if (c.alreadyCopied)
            world.Execute(QStringLiteral("UPDATE %1 SET CustomerName = '%2' WHERE CustomerID = '%3'")
                              .arg(QLatin1String(c.alreadyCopied), QLatin1String(c.newValue),
                                   grid.GetFieldValueText(0, true, false)));
        // The whole table is emptied after the form has opened, so the save has to look for
        // related rows as they are now.
        if (c.unlinked)
            world.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.unlinked)));
        grid.BeginEdit();
        if (c.warned)
            Host().AnswerBox(IDYES);
        grid.SetFieldTextAndCommit(QString::fromLatin1(c.newValue), c.column);
        ASSERT_TRUE(MasterFormWorld::Save(grid));
        // Pending events are handled before the calls are read, so that a posted refresh is
        // counted.
        QApplication::processEvents();
        // Only whether a form was told is compared, not which calls it got or how many.
        EXPECT_EQ(!products.calls.isEmpty(), c.products);
        EXPECT_EQ(!orders.calls.isEmpty(), c.orders);
        EXPECT_EQ(!details.calls.isEmpty(), c.details);
        EXPECT_TRUE(grid.EndEdit(true, 1));
        app.Forms().SetOpen(SLOT_PRODUCTS, false);
        app.Forms().SetOpen(SLOT_ORDERS, false);
        app.Forms().SetOpen(SLOT_ORDER_DETAILS, false);
    }
}
