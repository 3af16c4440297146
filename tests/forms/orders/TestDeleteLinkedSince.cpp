// Another user adds an order line while a delete in the Products or Orders Received form waits at its
// last question: the delete looks for lines again in its own transaction. Lines it did not ask about
// keep the record, its lines and every stock figure; lines added to a cascade the user agreed to go with
// the others and give their stock back. A block delete refuses the same way, and one that keeps lines
// shown that no longer match the search says how many.
#include "OrderFormFixture.h"
#include "RaceUsers.h"

#include "ScriptedUiHost.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/MessageBox.h"

#include <functional>
#include <vector>

namespace {

constexpr char kAddedLineDatabase[] = "ZARVO_ADDED_LINE_DB";

// The other user, in a program of its own: on "add" it enters a line of order 8 for product 7 through
// its Order Details form, which books the line's stock.
class AddedLineUser : public RaceUserFixture {
protected:
    static void Answer(COrdDetailsView &view, const std::string &command) {
        if (command != "add")
            return SayToRaceTest("unknown " + command);
        view.OnAddRec();
        GoToColumn(view, 0);
        ClickRelatedRow(view, view.OrdersTable(), 0, QStringLiteral("8"));
        GoToColumn(view, 3);
        ClickRelatedRow(view, view.ProductsTable(), 0, QStringLiteral("7"));
        GoToColumn(view, kQuantityColumn);
        view.Grid()->SetFieldTextAndCommit(QStringLiteral("3"), kQuantityColumn);
        SayToRaceTest(Save(view) ? "added" : "failed " + LastBox().toStdString());
    }
};

class AddedLineRaceTest : public RaceTestFixture {};

class DeleteLinkedSinceTest : public OrderFrameFixture {
protected:
    void SetUp() override {
        OpenSample();
        SetStock(7, 100, 0);
        // A product no line uses yet.
        Execute(QStringLiteral("INSERT INTO Products (ProdID, ProductName, SupplierID, SupplierName, "
                               "CategoryName, UnitsInStock, UnitsOnOrder) VALUES (13, 'Saffron', 6, "
                               "'Meridian Spice Traders', 'Dry Goods', 10, 0)"));
        m_other.Open(m_app->Session().DbPath());
    }
    void TearDown() override { m_other.Close(); }

    struct Answer {
        int button;
        const char *sqlWhileShown = nullptr; // what the other user does while this box is open
    };
    void Queue(const std::vector<Answer> &answers) {
        for (const Answer &answer : answers) {
            if (!answer.sqlWhileShown) {
                ScriptedUiHost::Instance().AnswerBox(answer.button);
                continue;
            }
            const QString sql = QString::fromUtf8(answer.sqlWhileShown);
            ScriptedUiHost::Instance().AnswerBox(answer.button,
                                                 [this, sql] { m_other.Execute(sql, dbFailOnError); });
        }
    }
    static QString Box(size_t index) {
        const auto &boxes = ScriptedUiHost::Instance().Boxes();
        return index < boxes.size() ? boxes[index].text : QString();
    }

    CDaoDatabase m_other;
};

} // namespace

TEST_F(DeleteLinkedSinceTest, ALineAddedWhileTheDeleteWaitsKeepsTheRecordOrGoesWithItsCascade) {
    struct Case {
        const char *what;
        int slot;
        const char *key;
        std::vector<Answer> answers;
        const char *record; // the record's rows
        const char *lines;  // its lines, the added one among them
        bool deleted;
        int stockOf7; // after the delete
    };
    const Case cases[] = {
        {"an order without lines",
         SLOT_ORDERS,
         "8",
         {{IDOK},
          {IDYES,
           "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (8, 'CORNR', 7, 3)"},
          {IDOK}},
         "SELECT * FROM OrdersReceived WHERE OrderID = 8",
         "SELECT * FROM OrderDetails WHERE OrderID = 8",
         false,
         100},
        {"a product without lines",
         SLOT_PRODUCTS,
         "13",
         {{IDOK},
          {IDYES,
           "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (8, 'CORNR', 13, 2)"},
          {IDOK}},
         "SELECT * FROM Products WHERE ProdID = 13",
         "SELECT * FROM OrderDetails WHERE ProdID = 13",
         false,
         100},
        {"an order deleted with its lines",
         SLOT_ORDERS,
         "2",
         {{IDOK},
          {IDYES},
          {IDYES,
           "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (2, 'BAKER', 7, 3)"}},
         "SELECT * FROM OrdersReceived WHERE OrderID = 2",
         "SELECT * FROM OrderDetails WHERE OrderID = 2",
         true,
         103},
    };
    COrdersView *orders = OpenOrders();
    CProductsView *products = OpenProducts();
    ASSERT_TRUE(orders && products);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OrderView &view = c.slot == SLOT_ORDERS ? static_cast<OrderView &>(*orders) : *products;
        ASSERT_TRUE(view.RefreshTable(c.slot, {.resetColumns = true}));
        ASSERT_TRUE(MoveToRecord(view, {{0, QString::fromLatin1(c.key)}}));
        const int position = view.Grid()->CurrentPosition();
        const int lines = CountRows(QString::fromLatin1(c.lines));
        const int stockOf13 = Stock(13);
        ScriptedUiHost::Instance().Reset();
        Queue(c.answers);
        view.OnDeleteRec();
        ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), c.answers.size());
        EXPECT_EQ(CountRows(QString::fromLatin1(c.record)), c.deleted ? 0 : 1);
        EXPECT_EQ(CountRows(QString::fromLatin1(c.lines)), c.deleted ? 0 : lines + 1);
        EXPECT_EQ(Stock(7), c.stockOf7);
        if (c.deleted)
            continue;
        EXPECT_EQ(Stock(13), stockOf13);
        EXPECT_TRUE(Box(2).startsWith(QLatin1String("This is a linked record !!\nTables effected: Order "
                                                    "Details Only.\nAnother user linked these records")))
            << Box(2).toStdString();
        EXPECT_EQ(view.Grid()->CurrentPosition(), position) << "the grid stays on the record";
    }
}

TEST_F(DeleteLinkedSinceTest, ABlockDeleteOfAnOrderGivenALineSinceDeletesNothing) {
    COrdersView *orders = OpenOrders();
    ASSERT_NE(orders, nullptr);
    orders->MainSearch().values[1] = QStringLiteral("CORNR");
    ASSERT_TRUE(orders->RefreshTable(SLOT_ORDERS, {.resetColumns = true}));
    ASSERT_EQ(orders->Grid()->LastIndex(), 0);
    Queue({{IDYES},
           {IDYES,
            "INSERT INTO OrderDetails (OrderID, CustomerID, ProdID, Quantity) VALUES (8, 'CORNR', 7, 3)"},
           {IDOK},
           {IDOK}});
    orders->OnDeleteRec();
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 4u);
    EXPECT_TRUE(Box(2).startsWith(QLatin1String("Another user linked records to the records displayed")))
        << Box(2).toStdString();
    EXPECT_EQ(Box(3), QStringLiteral("Records could not be deleted !!"));
    EXPECT_EQ(CountOrders(QStringLiteral(" WHERE OrderID = 8")), 1);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 8")), 1);
    EXPECT_EQ(Stock(7), 100);
}

// Lines of quantity 2 are shown; another user makes one of them 20. The others go and give their stock
// back; the box names the one kept before the whole table shows again.
TEST_F(DeleteLinkedSinceTest, ABlockDeleteSaysHowManyLinesShownItKept) {
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->MainSearch().values[6] = QStringLiteral("2");
    ASSERT_TRUE(details->RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true}));
    const int shown = details->Grid()->LastIndex() + 1;
    ASSERT_GE(shown, 3);
    const int kept = CountLines(QStringLiteral("Quantity = 2 AND ProdID = 6"));
    ASSERT_EQ(kept, 1);
    m_other.Execute(QStringLiteral("UPDATE OrderDetails SET Quantity = 20 WHERE Quantity = 2 AND ProdID = 6"),
                    dbFailOnError);
    const int stockOf6 = Stock(6);
    Queue({{IDYES}, {IDYES}, {IDOK}});
    details->OnDeleteRec();
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 3u);
    const auto &box = ScriptedUiHost::Instance().Boxes()[2];
    EXPECT_EQ(box.caption, QStringLiteral("Block Delete"));
    EXPECT_TRUE(
        box.text.startsWith(QStringLiteral("1 of the %1 records displayed was changed after").arg(shown)))
        << box.text.toStdString();
    EXPECT_EQ(CountLines(QStringLiteral("Quantity = 2")), 0);
    EXPECT_EQ(CountLines(QStringLiteral("Quantity = 20 AND ProdID = 6")), 1);
    EXPECT_EQ(Stock(6), stockOf6) << "the kept line gives nothing back";
    EXPECT_TRUE(details->MainSearch().values[6].isEmpty()) << "the search is reset";
}

// Runs only as the user of AddedLineRaceTest, which names the database in the environment.
TEST_F(AddedLineUser, AddsALineWhenTold) {
    if (!Serve(kAddedLineDatabase, Answer))
        GTEST_SKIP() << "the user process of AddedLineRaceTest";
}

// The order has no lines when its delete is asked for; another program adds one, booking its stock,
// while "Are You Sure ?" is open. The order stays with the line, and the line's booking with it.
TEST_F(AddedLineRaceTest, AnOrderGivenALineWhileItsDeleteWaitsStaysWithTheLine) {
    OpenSample();
    SetStock(7, 100, 0);
    StartUsers(QStringLiteral("AddedLineUser.*"), kAddedLineDatabase, {.count = 1});
    if (HasFatalFailure())
        return;
    COrdersView *orders = OpenOrders();
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(MoveToRecord(*orders, {{0, QStringLiteral("8")}}));
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    host.AnswerBox(IDOK); // the record with the cursor on will be deleted
    host.AnswerBox(IDYES, [this] {
        Tell(m_users[0], QStringLiteral("add"));
        EXPECT_EQ(Hear(m_users[0]), "added");
    });
    host.AnswerBox(IDOK); // the refusal
    orders->OnDeleteRec();
    ASSERT_EQ(host.Boxes().size(), 3u);
    EXPECT_TRUE(host.Boxes()[2].text.contains(QLatin1String("Another user linked these records")))
        << host.Boxes()[2].text.toStdString();
    EXPECT_EQ(CountOrders(QStringLiteral(" WHERE OrderID = 8")), 1);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 8 AND ProdID = 7 AND Quantity = 3")), 1);
    EXPECT_EQ(Stock(7), 97);
    EXPECT_TRUE(StopUsers());
}
