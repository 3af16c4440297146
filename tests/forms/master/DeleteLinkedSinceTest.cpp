// Another user links records to a master record while its delete waits at "Are You Sure ?": the delete
// checks the links again in its own transaction and, finding rows it did not ask about, deletes nothing
// and says why; rows added to a cascade the user agreed to go with it. A block delete refuses the same
// way, and one that keeps rows shown that no longer match the search says how many.
#include "MasterFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <functional>
#include <vector>

namespace {

// Drives the delete command from end to end while a second connection changes the same file. Each
// test opens a form, queues the answers to the boxes it expects, then sends ID_DELETE_REC; a
// queued answer can carry SQL that runs on the other connection while its box is up. The answers
// must be queued before the command is sent, because the whole exchange of boxes happens inside
// that one WindowProc call. Afterwards the recorded boxes tell which path the delete took, and row
// counts read from the file tell what it removed.
constexpr char kLinkedSince[] = "Another user linked these records to it";
constexpr char kBlockLinkedSince[] = "Another user linked records to the records displayed";

// A second connection to the form's file: another user's program.
class OtherUser {
public:
    // Opens the file by the path the form's session uses, so both connections see the same tables.
    // Declare it after the world: it is then destroyed first and closes its connection while the
    // world still exists.
    explicit OtherUser(MasterFormWorld &world) { m_database.Open(world.m_app->Session().DbPath()); }
    ~OtherUser() { m_database.Close(); }
    // Nothing runs until the returned function is called. It keeps this object and the bare SQL
    // pointer, so both must still be alive then; the callers here pass string literals and keep
    // the OtherUser to the end of the scope.
    std::function<void()> Runs(const char *sql) {
        return [this, sql] { m_database.Execute(QString::fromUtf8(sql), dbFailOnError); };
    }

private:
    CDaoDatabase m_database;
};

struct Answer {
    int button;
    // Left out, as in {IDOK}, it stays null and the box is simply answered.
    const char *sqlWhileShown = nullptr; // what the other user does while this box is open
};

// The order of the answers is the order in which the boxes are expected. A null statement takes
// the plain overload, as Runs would otherwise turn it into an empty SQL string and execute that.
void Queue(OtherUser &other, const std::vector<Answer> &answers) {
    for (const Answer &answer : answers) {
        if (answer.sqlWhileShown)
            Host().AnswerBox(answer.button, other.Runs(answer.sqlWhileShown));
        else
            Host().AnswerBox(answer.button);
    }
}

// Gives an empty text when no box was shown, because back() on an empty container is undefined.
QString LastBoxText() {
    return Host().Boxes().empty() ? QString() : Host().Boxes().back().text;
}

} // namespace

TEST(DeleteLinkedSince, ARecordLinkedWhileItsDeleteWaitsIsKeptWithItsNewRows) {
    struct Case {
        const char *what;
        int slot;
        // Zero-based grid row of the record: supplier 6 is opened at 5. The kept cases also expect
        // the grid to be on this row afterwards.
        int index;
        const char *record; // table and condition of the record, and of the rows the other user adds
        const char *recordWhere;
        const char *addedTable;
        const char *addedWhere;
        std::vector<Answer> answers;
        // Matched as a part of the text, so a case can give just the telling words.
        const char *lastBox; // what the last box says
        bool deleted;
    };
    // In the refused cases the insert runs at the second box, and the third answer closes the
    // refusal. The last case inserts at its third and final question instead, so no refusal
    // follows and the last box is that question itself.
    const Case cases[] = {
        {"a product for a supplier without products",
         SLOT_SUPPLIERS,
         5,
         "Suppliers",
         "SupplierID = 6",
         "Products",
         "SupplierID = 6",
         {{IDOK},
          {IDYES, "INSERT INTO Products (ProductName, SupplierID, SupplierName, CategoryName) VALUES "
                  "('Saffron', 6, 'Meridian Spice Traders', 'Dry Goods')"},
          {IDOK}},
         "This record is linked to the Products tables and\ncannot be  deleted !!",
         false},
        {"an order for a customer without orders",
         SLOT_CUSTOMERS,
         6,
         "Customers",
         "CustomerID = 'HILLS'",
         "OrdersReceived",
         "CustomerID = 'HILLS'",
         {{IDOK},
          {IDYES, "INSERT INTO OrdersReceived (CustomerID, CustomerName, EmployeeID, ShipperName) VALUES "
                  "('HILLS', 'Hillside Farm Shop', 1, 'Northern Haulage')"},
          {IDOK}},
         "Tables effected: Orders Received table Only.\nAnother user linked these records to it",
         false},
        {"an order line for a customer without orders",
         SLOT_CUSTOMERS,
         6,
         "Customers",
         "CustomerID = 'HILLS'",
         "OrderDetails",
         "CustomerID = 'HILLS'",
         {{IDOK},
          {IDYES,
           "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (8, 'HILLS', 5, 3)"},
          {IDOK}},
         "Tables effected: Order Details table Only.\nAnother user linked these records to it",
         false},
        {"a product for a category without products",
         SLOT_CATEGORIES,
         4,
         "Categories",
         "CategoryName = 'Frozen Foods'",
         "Products",
         "CategoryName = 'Frozen Foods'",
         {{IDOK},
          {IDYES,
           "INSERT INTO Products (ProductName, SupplierID, CategoryName) VALUES ('Peas', 1, 'Frozen Foods')"},
          {IDOK}},
         "Tables effected: Products Only.\nAnother user linked these records to it",
         false},
        {"an order for an employee without orders",
         SLOT_EMPLOYEES,
         3,
         "Employees",
         "EmployeeID = 4",
         "OrdersReceived",
         "EmployeeID = 4",
         {{IDOK},
          {IDYES,
           "INSERT INTO OrdersReceived (CustomerID, EmployeeID, EmployeeName, ShipperName) SELECT "
           "'BAKER', EmployeeID, EmployeeName, 'Northern Haulage' FROM Employees WHERE EmployeeID = 4"},
          {IDOK}},
         kLinkedSince,
         false},
        {"an order for a shipper without orders",
         SLOT_SHIPPERS,
         2,
         "Shippers",
         "ShipperName = 'Coastline Couriers'",
         "OrdersReceived",
         "ShipperName = 'Coastline Couriers'",
         {{IDOK},
          {IDYES, "INSERT INTO OrdersReceived (CustomerID, EmployeeID, ShipperName) VALUES ('BAKER', 1, "
                  "'Coastline Couriers')"},
          {IDOK}},
         kLinkedSince,
         false},
        // Agreed to as a cascade: the line added before the last answer goes with the others.
        {"a line for a customer deleted with its lines",
         SLOT_CUSTOMERS,
         0,
         "Customers",
         "CustomerID = 'BAKER'",
         "OrderDetails",
         "CustomerID = 'BAKER'",
         {{IDOK},
          {IDYES},
          {IDYES,
           "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (1, 'BAKER', 7, 3)"}},
         "ARE YOU ABSOLUTELY SURE ??",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the record of boxes afresh, so the count checked below covers this case alone.
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        OtherUser other(world);
        const QString record = QString::fromLatin1(c.record);
        const QString recordWhere = QString::fromLatin1(c.recordWhere);
        const QString added = QString::fromLatin1(c.addedTable);
        const QString addedWhere = QString::fromLatin1(c.addedWhere);
        // Read before the command runs, since the other user's insert happens during it.
        const int addedBefore = world.Count(added, addedWhere);
        const QString stockOf7 = QStringLiteral("SELECT UnitsInStock FROM Products WHERE ProdID = 7");
        const int stockBefore = world.Scalar(stockOf7).toInt();
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        // Makes sure the condition finds exactly one record beforehand; otherwise a count of 0
        // afterwards would prove nothing.
        ASSERT_EQ(world.Count(record, recordWhere), 1);
        Queue(other, c.answers);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        // A missing or an extra box both stop the case here, before the last text is read.
        ASSERT_EQ(Host().Boxes().size(), c.answers.size());
        EXPECT_TRUE(LastBoxText().contains(QString::fromUtf8(c.lastBox))) << LastBoxText().toStdString();
        EXPECT_EQ(world.Count(record, recordWhere), c.deleted ? 0 : 1);
        if (c.deleted) {
            EXPECT_EQ(world.Count(added, addedWhere), 0);
            // The added line holds 3 of product 7, so a stock of 20 should become 23. The exact
            // figure holds as long as the customer's other lines give back none of product 7.
            EXPECT_EQ(world.Scalar(stockOf7).toInt(), stockBefore + 3) << "the added line's 3 given back";
        } else {
            // The refusal undoes nothing of the other user's work: a supplier with 0 products
            // before has 1 now.
            EXPECT_EQ(world.Count(added, addedWhere), addedBefore + 1);
            EXPECT_EQ(world.Scalar(stockOf7).toInt(), stockBefore);
            EXPECT_EQ(view->m_pGrid->CurrentPosition(), c.index) << "the grid stays on the record";
        }
    }
}

// The block delete is offered for a result without linked records; a record linked while its last
// question waits keeps the whole result.
TEST(DeleteLinkedSince, ABlockDeleteOfRecordsLinkedSinceDeletesNothing) {
    struct Case {
        const char *what;
        int slot;
        const char *search;
        const char *table;
        const char *where;
        const char *added;
    };
    // One record is linked directly by an order, the other by an order line alone, so the recheck
    // has to look in both tables.
    const Case cases[] = {
        {"an order for the shipper shown", SLOT_SHIPPERS, "Coastline", "Shippers",
         "ShipperName = 'Coastline Couriers'",
         "INSERT INTO OrdersReceived (CustomerID, EmployeeID, ShipperName) VALUES ('BAKER', 1, "
         "'Coastline Couriers')"},
        {"an order line for the customer shown", SLOT_CUSTOMERS, "HILLS", "Customers", "CustomerID = 'HILLS'",
         "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (8, 'HILLS', 5, 3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        OtherUser other(world);
        CMasterView *view = world.Open(c.slot);
        ASSERT_NE(view, nullptr);
        MasterFormWorld::RunSearch(*view, QString::fromLatin1(c.search), true);
        // LastIndex is zero-based: 0 means the search left a single row.
        ASSERT_EQ(view->m_pGrid->LastIndex(), 0);
        // Drops any boxes from opening and searching, so that positions 2 and 3 below belong to
        // the delete.
        MasterFormWorld::NextCase();
        // Yes to the offer, Yes to the last question while the link is added, then OK to the two
        // messages that follow.
        Queue(other, {{IDYES}, {IDYES, c.added}, {IDOK}, {IDOK}});
        view->WindowProc(ID_DELETE_REC, 0, 0);
        // Must stop the test on a mismatch, as the lines below index the third and fourth box.
        ASSERT_EQ(Host().Boxes().size(), 4u);
        EXPECT_TRUE(Host().Boxes()[2].text.startsWith(QLatin1String(kBlockLinkedSince)))
            << Host().Boxes()[2].text.toStdString();
        EXPECT_EQ(Host().Boxes()[3].text, QStringLiteral("Records could not be deleted !!"));
        EXPECT_EQ(world.Count(QString::fromLatin1(c.table), QString::fromLatin1(c.where)), 1);
    }
}

// A shipper shown by the search, renamed out of it by another user, stays: the box says so before the
// whole table shows again.
TEST_F(MasterFormsTest, ABlockDeleteSaysHowManyRowsShownItKept) {
    // The three shippers are added before the form opens, and their names share "Ze" so that one
    // search shows them all.
    Execute(QStringLiteral("INSERT INTO Shippers (ShipperName, Phone) VALUES ('Zeta Freight', '1')"));
    Execute(QStringLiteral("INSERT INTO Shippers (ShipperName, Phone) VALUES ('Zephyr Lines', '2')"));
    Execute(QStringLiteral("INSERT INTO Shippers (ShipperName, Phone) VALUES ('Zenith Carriers', '3')"));
    OtherUser other(*this);
    CMasterView *view = Open(SLOT_SHIPPERS);
    ASSERT_NE(view, nullptr);
    RunSearch(*view, QStringLiteral("Ze"), true);
    ASSERT_EQ(view->m_pGrid->LastIndex(), 2);
    NextCase();
    // The trailing call runs the update at once, not during a box: after the search has filled the
    // grid and before the delete starts. "Aero Lines" no longer matches "Ze".
    other.Runs("UPDATE Shippers SET ShipperName = 'Aero Lines' WHERE ShipperName = 'Zephyr Lines'")();
    Queue(other, {{IDYES}, {IDYES}, {IDOK}});
    view->WindowProc(ID_DELETE_REC, 0, 0);
    ASSERT_EQ(Host().Boxes().size(), 3u);
    EXPECT_EQ(Host().Boxes()[2].caption, QStringLiteral("Block Delete"));
    EXPECT_TRUE(
        Host().Boxes()[2].text.startsWith(QLatin1String("1 of the 3 records displayed was changed after")))
        << Host().Boxes()[2].text.toStdString();
    // The two rows that still match are deleted even though the third is kept; a changed row does
    // not stop the block as a new link does.
    EXPECT_EQ(Count(QStringLiteral("Shippers"),
                    QStringLiteral("ShipperName IN ('Zeta Freight', 'Zenith Carriers')")),
              0);
    EXPECT_EQ(Count(QStringLiteral("Shippers"), QStringLiteral("ShipperName = 'Aero Lines'")), 1);
    // The search has ended, although one of the rows it showed still exists under its new name.
    EXPECT_FALSE(view->m_shown.SearchActive());
}
