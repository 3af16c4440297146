// Another user, in a program of its own, deletes the order or line this form shows, or ones before it:
// the save with its stock booking and the delete with its cascade act on the record the clerk chose or,
// when it has gone, on none, and say so.
#include "OrderFormFixture.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <QStringList>

namespace {

constexpr char kGone[] = "The record has been deleted by another user.";
constexpr int kQuantity = 6;
constexpr int kShipCity = 11;

class GoneRecordTest : public OrderFrameFixture {
protected:
    void SetUp() override {
        OpenSample();
        for (const int product : {1, 4, 5})
            SetStock(product, 5000, 0);
    }
    static ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    void OtherUserExecutes(const QStringList &statements) {
        ::OtherUserExecutes(m_app->Session().DbPath(), statements);
    }
    // Every order and line as stored, with the stock of the products the lines take.
    QStringList Stored() { return StoredRows(*m_database, {"OrdersReceived", "OrderDetails", "Products"}); }
    static void ExpectToldGone(size_t boxesBefore) {
        ASSERT_EQ(Host().Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Host().Boxes().back().text.toStdString(), kGone);
    }
};

TEST_F(GoneRecordTest, AnOrderOrLineAnotherUserDeletedIsToldAsDeletedAndNothingIsWrittenOrBooked) {
    struct Case {
        const char *what;
        int slot;
        std::initializer_list<std::pair<int, QString>> record;
        const char *otherDeletes;
        int typedColumn; // -1: a delete in browse mode
    };
    const Case cases[] = {
        {"an order's ship city saved",
         SLOT_ORDERS,
         {{0, "8"}},
         "DELETE FROM OrdersReceived WHERE OrderID = 8",
         kShipCity},
        {"an order deleted", SLOT_ORDERS, {{0, "9"}}, "DELETE FROM OrdersReceived WHERE OrderID = 9", -1},
        {"the order at the end deleted",
         SLOT_ORDERS,
         {{0, "10"}},
         "DELETE FROM OrdersReceived WHERE OrderID = 10",
         -1},
        {"a line's quantity saved, with its booking",
         SLOT_ORDER_DETAILS,
         {{0, "3"}, {8, "4"}},
         "DELETE FROM OrderDetails WHERE OrderID = 3 AND ProdID = 4",
         kQuantity},
        {"a line deleted, with its stock",
         SLOT_ORDER_DETAILS,
         {{0, "3"}, {8, "1"}},
         "DELETE FROM OrderDetails WHERE OrderID = 3 AND ProdID = 1",
         -1},
    };
    COrdersView *orders = OpenOrders();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_TRUE(orders && details);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool order = c.slot == SLOT_ORDERS;
        OrderView &view = order ? static_cast<OrderView &>(*orders) : static_cast<OrderView &>(*details);
        CRecordGrid &grid = *view.Grid();
        ASSERT_TRUE(MoveToRecord(grid, c.record));
        if (c.typedColumn >= 0) {
            grid.BeginEdit();
            GoToColumn(view, c.typedColumn);
            grid.SetFieldTextAndCommit(c.typedColumn == kQuantity ? QStringLiteral("44")
                                                                  : QStringLiteral("Typed City"),
                                       c.typedColumn);
        }
        OtherUserExecutes({QString::fromLatin1(c.otherDeletes)});
        const QStringList before = Stored();
        Host().Reset();
        Host().AnswerBox(IDOK);
        if (c.typedColumn >= 0)
            Save(view);
        else
            view.OnDeleteRec();
        ExpectToldGone(0);
        EXPECT_EQ(Stored(), before) << "nothing is written, deleted or booked";
        EXPECT_FALSE(grid.IsEditing());
        const QString shown = grid.GetFieldText(0, true);
        const QString table = order ? QStringLiteral("OrdersReceived") : QStringLiteral("OrderDetails");
        EXPECT_GT(CountRows(QStringLiteral("SELECT * FROM %1 WHERE OrderID = %2").arg(table, shown)), 0)
            << "the cursor is on order " << shown.toStdString();
        Host().CheckAllAnswersUsed();
        Host().Reset();
    }
}

// Orders deleted above the one shown move it up in the recordset: with the page read again as the
// user scrolls sideways, the save and the delete still reach it, and only it.
TEST_F(GoneRecordTest, OrdersDeletedBeforeTheOneShownLeaveItsSaveAndDeleteOnIt) {
    COrdersView *orders = OpenOrders();
    ASSERT_NE(orders, nullptr);
    CRecordGrid &grid = *orders->Grid();
    ASSERT_TRUE(MoveToRecord(grid, {{0, "9"}}));
    grid.BeginEdit();
    GoToColumn(*orders, kShipCity);
    grid.SetFieldTextAndCommit(QStringLiteral("Typed City"), kShipCity);
    OtherUserExecutes({QStringLiteral("DELETE FROM OrdersReceived WHERE OrderID IN (2, 3)")});
    GoToColumn(*orders, 0);
    GoToColumn(*orders, kShipCity + 3);
    EXPECT_EQ(grid.GetFieldText(0, true), QStringLiteral("9"));
    Host().Reset();
    EXPECT_TRUE(Save(*orders));
    EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
    EXPECT_EQ(ReadValue(QStringLiteral("SELECT ShipCity FROM OrdersReceived WHERE OrderID = 9")),
              QStringLiteral("Typed City"));
    EXPECT_EQ(CountOrders(QStringLiteral(" WHERE ShipCity = 'Typed City'")), 1);

    OtherUserExecutes({QStringLiteral("DELETE FROM OrdersReceived WHERE OrderID = 1")});
    const int lines = CountLines(QStringLiteral("1 = 1"));
    const int orderLines = CountLines(QStringLiteral("OrderID = 9"));
    for (const int answer : {IDOK, IDYES, IDYES}) // the warning, the linked lines, "Are You Sure ?"
        Host().AnswerBox(answer);
    orders->OnDeleteRec();
    Host().CheckAllAnswersUsed();
    EXPECT_EQ(CountOrders(QStringLiteral(" WHERE OrderID = 9")), 0);
    EXPECT_EQ(CountOrders(QString()), 6);
    EXPECT_EQ(CountLines(QStringLiteral("1 = 1")), lines - orderLines);
}

} // namespace
