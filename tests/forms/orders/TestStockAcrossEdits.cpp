// The stock of order lines across sequences of saves, failures and deletes through the forms, and a
// save of a line that another writer changed since the form read it; read back from the file and from
// what the Products form shows.
#include "OrderFormFixture.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "core/StockLedger.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldCatalogue.h"
#include "platform/ui/MessageBox.h"

#include <optional>
#include <utility>

namespace {

constexpr int kQuantityColumn = 6;

class StockAcrossEditsTest : public OrderFrameFixture {
protected:
    // The sample's line of order 2 for product 5, quantity 3, given the quantity typed and saved.
    bool SaveQuantity(COrdDetailsView &view, const QString &quantity) {
        if (!view.Grid()->IsEditing()) {
            EXPECT_TRUE(MoveToRecord(view, {{0, "2"}, {8, "5"}}));
            view.OnEditRec();
        }
        view.Grid()->SetFieldTextAndCommit(quantity, kQuantityColumn);
        return Save(view);
    }
    int LineQuantity() {
        return ReadValue(QStringLiteral("SELECT Quantity FROM OrderDetails WHERE OrderID = 2 AND ProdID = 5"))
            .toInt();
    }
    static QString LastBoxText() {
        const auto &boxes = ScriptedUiHost::Instance().Boxes();
        return boxes.empty() ? QString() : boxes.back().text;
    }
    // A new line of the second order for the product, picked as the user picks it.
    void EnterNewLine(COrdDetailsView &view, const QString &product, const QString &quantity) {
        view.OnAddRec();
        GoToColumn(view, 0);
        ClickRelatedRecord(view, view.OrdersTable(), 1);
        GoToColumn(view, 3);
        ClickRelatedRow(view, view.ProductsTable(), 0, product);
        GoToColumn(view, kQuantityColumn);
        view.Grid()->SetFieldTextAndCommit(quantity, kQuantityColumn);
    }
};

} // namespace

TEST_F(StockAcrossEditsTest, ATypoPastTheStockAndItsCorrectionInventNoStock) {
    OpenSample();
    SetStock(5, 5, 2);
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    struct Step {
        const char *quantity;
        int stock, onOrder;
    };
    for (const Step &step : {Step{"103", 0, 97}, Step{"3", 3, 0}}) {
        SCOPED_TRACE(step.quantity);
        ASSERT_TRUE(SaveQuantity(*view, QString::fromLatin1(step.quantity)));
        EXPECT_EQ(Stock(5), step.stock);
        EXPECT_EQ(OnOrder(5), step.onOrder);
    }
}

TEST_F(StockAcrossEditsTest, ARefusedStockWriteFailsTheSaveAndKeepsTheTyping) {
    OpenSample();
    SetStock(5, 20, 0);
    Execute(QStringLiteral("CREATE TRIGGER StockLocked BEFORE UPDATE OF UnitsInStock ON Products "
                           "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END"));
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(SaveQuantity(*view, QStringLiteral("5")));
    EXPECT_TRUE(LastBoxText().contains(QStringLiteral("stock is locked")));
    EXPECT_TRUE(view->Grid()->m_bEditMode);
    EXPECT_EQ(Cell(*view, kQuantityColumn), "5");
    EXPECT_EQ(LineQuantity(), 3);
    EXPECT_EQ(Stock(5), 20);
    // Once the stock can be written, the same edit saves and books once.
    Execute(QStringLiteral("DROP TRIGGER StockLocked"));
    EXPECT_TRUE(Save(*view));
    EXPECT_EQ(LineQuantity(), 5);
    EXPECT_EQ(Stock(5), 18);
}

TEST_F(StockAcrossEditsTest, ABlockDeleteOfLinesGivesTheirStockBack) {
    OpenSample();
    // Order 3 has lines of products 1 (2), 3 (1) and 4 (6) among others.
    SetStock(1, 10, 0);
    SetStock(3, 0, 5);
    SetStock(4, 1, 0);
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    view->MainSearch().values[0] = QStringLiteral("3");
    ASSERT_TRUE(view->RefreshTable(4, {.resetColumns = true}));
    ScriptedUiHost::Instance().AnswerBox(IDYES);
    ScriptedUiHost::Instance().AnswerBox(IDYES);
    view->OnDeleteRec();
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 3")), 0);
    EXPECT_EQ(Stock(1), 12);
    EXPECT_EQ(Stock(3), 0);
    EXPECT_EQ(OnOrder(3), 4);
    EXPECT_EQ(Stock(4), 7);
}

TEST_F(StockAcrossEditsTest, AnOrderDeletedWithItsLinesGivesTheirStockBack) {
    OpenSample();
    // Order 1: product 1 eight, product 2 two, product 12 five.
    SetStock(1, 0, 3);
    SetStock(2, 10, 0);
    SetStock(12, 4, 0);
    COrdersView *view = OpenOrders();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(MoveToRecord(*view, {{0, "1"}}));
    for (int answer : {IDOK, IDYES, IDYES})
        ScriptedUiHost::Instance().AnswerBox(answer);
    view->OnDeleteRec();
    EXPECT_EQ(CountOrders(QStringLiteral(" WHERE OrderID = 1")), 0);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 1")), 0);
    EXPECT_EQ(Stock(1), 5);
    EXPECT_EQ(OnOrder(1), 0);
    EXPECT_EQ(Stock(2), 12);
    EXPECT_EQ(Stock(12), 9);
}

TEST_F(StockAcrossEditsTest, TheProductsFormShowsTheStockTheFileKeeps) {
    OpenSample();
    CProductsView *products = OpenProducts();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_TRUE(products && details);
    // The product on the Products form's first row, where its grid stands after a refresh.
    const QString product = products->Grid()->GetFieldText(0, false);
    SetStock(product.toInt(), 10, 0);
    struct Case {
        const char *what;
        bool refused;
        int stock;
    };
    for (const Case &c : {Case{"insert refused", true, 10}, Case{"saved", false, 6}}) {
        SCOPED_TRACE(c.what);
        if (c.refused)
            Execute(QStringLiteral("CREATE TRIGGER NoLines BEFORE INSERT ON OrderDetails "
                                   "BEGIN SELECT RAISE(ABORT, 'no new lines'); END"));
        EnterNewLine(*details, product, QStringLiteral("4"));
        if (c.refused)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        EXPECT_EQ(Save(*details), !c.refused);
        RunEventsFor(80);
        EXPECT_EQ(Stock(product.toInt()), c.stock);
        EXPECT_EQ(
            products->Grid()->GetFieldText(products->FindFieldByName(QStringLiteral("UnitsInStock")), false),
            QString::number(c.stock));
        if (c.refused) {
            details->SetEndEditAnswer(1);
            details->OnCancelEdits();
            Execute(QStringLiteral("DROP TRIGGER NoLines"));
        }
    }
}

TEST_F(StockAcrossEditsTest, ALineAnotherWriterChangedIsRefusedAndBookedAgainstTheStoredQuantity) {
    OpenSample();
    SetStock(5, 20, 0);
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "5"}}));
    view->OnEditRec();
    // Another program saves 13 for the line the form shows with 3, and books its 10.
    CDaoDatabase other;
    other.Open(m_app->Session().DbPath());
    other.Execute(QStringLiteral("UPDATE OrderDetails SET Quantity = 13 WHERE OrderID = 2 AND ProdID = 5"));
    other.Execute(QStringLiteral("UPDATE Products SET UnitsInStock = 10 WHERE ProdID = 5"));
    other.Close();
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(SaveQuantity(*view, QStringLiteral("8")));
    EXPECT_TRUE(LastBoxText().contains(QStringLiteral("Another user changed this record")));
    EXPECT_TRUE(LastBoxText().contains(QStringLiteral(": 13")));
    EXPECT_TRUE(view->Grid()->m_bEditMode);
    EXPECT_EQ(Cell(*view, kQuantityColumn), "8");
    EXPECT_EQ(LineQuantity(), 13);
    EXPECT_EQ(Stock(5), 10);
    // Saved again, the typed quantity goes over the stored one and books only the difference to it.
    EXPECT_TRUE(Save(*view));
    EXPECT_EQ(LineQuantity(), 8);
    EXPECT_EQ(Stock(5), 15);
}

// A line booked through the form and then changed, changed back and deleted: each step moves only what
// the line itself booked, so that another user's changes to the stock in between (their own program's,
// a delivery counted in) stay, and the line deleted leaves the stock where it was with theirs on top.
TEST_F(StockAcrossEditsTest, ALineGivesBackExactlyWhatItBookedWhateverAnotherUserDidMeanwhile) {
    OpenSample();
    SetStock(7, 13, 70);
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(m_database->Connection().Catalogue().TableName(QLatin1String(StockLedger::kTable)).isEmpty())
        << "the sample is a file from before the ledger";
    enum class Do { Add, Change, Delete };
    struct Step {
        const char *what;
        Do action;
        const char *quantity;
        std::optional<std::pair<int, int>> otherUser; // their stock and on order, set before the step
        int stock, onOrder;
    };
    const Step steps[] = {
        {"twenty booked past the stock", Do::Add, "20", std::nullopt, 0, 77},
        {"raised to thirty", Do::Change, "30", std::nullopt, 0, 87},
        {"back to twenty after five were delivered", Do::Change, "20", std::pair{5, 87}, 5, 77},
        {"deleted after the order came in", Do::Delete, nullptr, std::pair{45, 37}, 58, 30},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.otherUser)
            OtherUserExecutes(
                m_app->Session().DbPath(),
                {QStringLiteral("UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE "
                                "ProdID = 7")
                     .arg(step.otherUser->first)
                     .arg(step.otherUser->second)});
        switch (step.action) {
        case Do::Add:
            EnterNewLine(*view, QStringLiteral("7"), QString::fromLatin1(step.quantity));
            ASSERT_TRUE(Save(*view));
            break;
        case Do::Change:
            ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "7"}}));
            view->OnEditRec();
            view->Grid()->SetFieldTextAndCommit(QString::fromLatin1(step.quantity), kQuantityColumn);
            ASSERT_TRUE(Save(*view));
            break;
        case Do::Delete:
            ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "7"}}));
            ScriptedUiHost::Instance().AnswerBox(IDOK);  // the record with the cursor on
            ScriptedUiHost::Instance().AnswerBox(IDYES); // sure
            view->OnDeleteRec();
            EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 7")), 0);
            break;
        }
        EXPECT_EQ(Stock(7), step.stock);
        EXPECT_EQ(OnOrder(7), step.onOrder);
    }
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().size() == 2u) << "only the delete's questions";
}
