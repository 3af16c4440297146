// The guards of the Products and Orders Received forms over records that order lines refer to, with
// each answer, the cascades of their saves and deletes, the prices of an edited product and the test
// that decides whether a block delete is offered.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"

namespace {

// Each test opens the sample data and one form, then plays the user against scripted message
// boxes. Answers are queued before the action that raises the boxes, and the results are read back
// from the grid or by counting stored rows.
class OrderGuardsTest : public OrderFormFixture {
protected:
    // ASSERT_TRUE returns from the function it stands in, so a failed move ends this helper but
    // not the test that called it.
    void MoveTo(OrderView &view, int key) { ASSERT_TRUE(MoveToRecord(view, {{0, QString::number(key)}})); }
    // With no box shown yet this gives an empty string, so a missing message fails the comparison
    // instead of reading the back of an empty list.
    static QString LastBoxText() {
        const auto &boxes = ScriptedUiHost::Instance().Boxes();
        return boxes.empty() ? QString() : boxes.back().text;
    }
};

} // namespace

TEST_F(OrderGuardsTest, AnOrderKeyThatLinesUseIsRestored) {
    OpenSample();
    COrdersView *view = OpenOrders();
    ASSERT_NE(view, nullptr);
    struct Case {
        int record;
        bool hasLines;
    };
    // Order 1 has lines and its key must come back; order 8 has none and takes the new key without
    // a box, so no answer is queued for it.
    for (const Case c : {Case{1, true}, Case{8, false}}) {
        SCOPED_TRACE(c.record);
        MoveTo(*view, c.record);
        // Read before the edit starts, because the commit below overwrites the cell it is compared
        // with.
        const QString stored = view->Grid()->GetFieldValueText(1, true, false);
        view->OnEditRec();
        if (c.hasLines)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        view->Grid()->SetFieldTextAndCommit(QStringLiteral("ZZZZZ"), 1);
        if (c.hasLines) {
            EXPECT_EQ(LastBoxText(),
                      "Attempting to change a Live Key Index !!\nTables effected: Order Details "
                      "Only.\nKey Index will be restored !!");
            EXPECT_EQ(view->Grid()->GetFieldText(1, false), stored);
        } else {
            EXPECT_EQ(view->Grid()->GetFieldText(1, false), "ZZZZZ");
        }
        // The answer has to be in place before the cancel, which ends the edit so that the next
        // case can move to its record.
        view->SetEndEditAnswer(1);
        view->OnCancelEdits();
    }
}

TEST_F(OrderGuardsTest, ARenamedProductReachesItsLinesByTheOldKey) {
    OpenSample();
    CProductsView *view = OpenProducts();
    ASSERT_NE(view, nullptr);
    // The refusal must run first: it expects the old name, which the accepted rename replaces for
    // good.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        MoveTo(*view, 1);
        view->OnEditRec();
        ScriptedUiHost::Instance().AnswerBox(answer);
        view->Grid()->SetFieldTextAndCommit(QStringLiteral("House Blend"), 1);
        EXPECT_TRUE(LastBoxText().startsWith("Attempting to change a Live Key Index !!"));
        if (answer == IDNO) {
            EXPECT_EQ(view->Grid()->GetFieldText(1, false), "Breakfast Blend Coffee");
            view->SetEndEditAnswer(1);
            view->OnCancelEdits();
            continue;
        }
        ASSERT_TRUE(view->Grid()->EndEdit(true, 2));
    }
    // The lines are found by ProdID, which the rename leaves alone. All three must carry the new
    // name, and the next count shows that no line kept the old one.
    EXPECT_EQ(CountLines(QStringLiteral("ProdID = 1 AND ProductName = 'House Blend'")), 3);
    EXPECT_EQ(CountLines(QStringLiteral("ProductName = 'Breakfast Blend Coffee'")), 0);
}

TEST_F(OrderGuardsTest, DeletingAProductThatLinesUse) {
    struct Case {
        const char *what;
        // One answer for each expected box, in the order they appear.
        std::vector<int> answers;
        bool orderDetailsOpen;
        bool deleted;
    };
    // The confirmed delete stands last because the other cases need product 1 and its three lines
    // intact.
    const Case cases[] = {
        {"declined", {IDOK, IDNO}, false, false},
        {"not sure", {IDOK, IDYES, IDNO}, false, false},
        {"Order Details open", {IDOK, IDYES, IDOK}, true, false},
        {"confirmed", {IDOK, IDYES, IDYES}, false, true},
    };
    OpenSample();
    CProductsView *view = OpenProducts();
    ASSERT_NE(view, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the open flag of the slot is set; no Order Details view is created. It is cleared
        // after the delete so that it can't affect the next case.
        m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, c.orderDetailsOpen);
        MoveTo(*view, 1);
        for (int answer : c.answers)
            ScriptedUiHost::Instance().AnswerBox(answer);
        view->OnDeleteRec();
        m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, false);
        EXPECT_EQ(CountRows(QStringLiteral("SELECT * FROM Products WHERE ProdID = 1")), c.deleted ? 0 : 1);
        EXPECT_EQ(CountLines(QStringLiteral("ProdID = 1")), c.deleted ? 0 : 3);
    }
}

TEST_F(OrderGuardsTest, AnyShownRecordLinkedAnswersWhetherOneIs) {
    OpenSample();
    // Added before the form opens, as a product that no order line refers to.
    Execute(QStringLiteral("INSERT INTO Products (ProductName, TableID) VALUES ('Unsold Jam', 15)"));
    CProductsView *view = OpenProducts();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char *search;
        bool linked;
    };
    for (const Case c : {Case{"Breakfast", true}, Case{"Unsold", false}}) {
        SCOPED_TRACE(c.search);
        view->MainSearch().values[1] = QString::fromLatin1(c.search);
        ASSERT_TRUE(view->RefreshTable(5, {.resetColumns = true}));
        // A last index of 0 means one shown record, so the answer below depends on that product
        // alone.
        ASSERT_EQ(view->Grid()->LastIndex(), 0);
        EXPECT_EQ(view->AnyShownRecordLinked(), c.linked);
    }
}

TEST_F(OrderGuardsTest, TheNetPriceFollowsTheListPriceOnlyWithAMarkup) {
    OpenSample();
    CProductsView *view = OpenProducts();
    ASSERT_NE(view, nullptr);
    MoveTo(*view, 3); // Sourdough Loaf: no markup
    CRecordGrid &grid = *view->Grid();
    const QString net = grid.GetFieldText(12, false);
    const QString cost = grid.GetFieldText(14, false);
    view->OnEditRec();
    grid.SetFieldTextAndCommit(QStringLiteral("12"), 9);
    grid.SetFieldTextAndCommit(QStringLiteral("10"), 10);
    // The key notice is passed straight to the window procedure once both values are committed.
    // Columns 12 and 14 must still hold what they showed before the edit.
    view->WindowProc(WM_GRID_KEYCHANGE, grid.ID(), MakeKeyChangeParam(11, GRID_KEY_NOTICE));
    EXPECT_EQ(grid.GetFieldText(12, false), net);
    EXPECT_EQ(grid.GetFieldText(14, false), cost);
    grid.SetFieldTextAndCommit(QStringLiteral("50"), 13);
    view->WindowProc(WM_GRID_KEYCHANGE, grid.ID(), MakeKeyChangeParam(13, GRID_KEY_NOTICE));
    // With 50 in column 13 both prices are worked out: 12 less 10 percent is 10.80, and 10.80 plus
    // 50 percent is 16.20.
    EXPECT_EQ(grid.GetFieldText(12, false), "10.80");
    EXPECT_EQ(grid.GetFieldText(14, false), "16.20");
    view->SetEndEditAnswer(1);
    view->OnCancelEdits();
}
