/*
 * Drives the Shippers form through its live-key warning and through cancelled Search and Sort
 * Options dialogs. The first test renames a shipper that has orders, answers the warning Yes or
 * No, and counts the orders under the old and new names. The second cancels both dialogs after
 * changing them and checks that m_SearchSort keeps the entries while the grid and its column order
 * stay as they were until Requery runs. Answers and dialog drivers are handed to the scripted host
 * before the call that opens the box or dialog.
 */
#include "MasterFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSortOptionsDlg.h"

#include <QCheckBox>
#include <QDialog>

namespace {

// The name goes into the SQL text as it stands, so it must not contain an apostrophe.
int OrdersOf(MasterFormWorld &world, const QString &shipper) {
    return world.Count(QStringLiteral("OrdersReceived"), QStringLiteral("ShipperName = '%1'").arg(shipper));
}

} // namespace

TEST(CascadeQuestions, EachAnswerToTheLiveKeyWarningOfShippers) {
    struct Case {
        int answer;
        bool carried;
    };
    for (const Case c : {Case{IDYES, true}, Case{IDNO, false}}) {
        SCOPED_TRACE(c.answer);
        MasterFormWorld world;
        CMasterView *view = world.Open(SLOT_SHIPPERS);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        grid.MoveNext(); // the first shipper has no orders
        const QString oldName = grid.GetFieldValueText(0, true, false);
        const int oldRows = OrdersOf(world, oldName);
        // With no orders to begin with, both counts below would be 0 for either answer and prove
        // nothing.
        ASSERT_GT(oldRows, 0);
        grid.BeginEdit();
        Host().AnswerBox(c.answer);
        grid.SetFieldTextAndCommit(QStringLiteral("Renamed Shipper"), 0);
        ASSERT_FALSE(Host().Boxes().empty());
        EXPECT_EQ(Host().Boxes().back().caption, QStringLiteral("WARNING"));
        // After Yes the orders are counted once the record is saved; after No they are counted
        // with the edit still open.
        if (c.carried) {
            ASSERT_TRUE(grid.SaveRecord(0, false));
        }
        EXPECT_EQ(OrdersOf(world, oldName), c.carried ? 0 : oldRows);
        EXPECT_EQ(OrdersOf(world, QStringLiteral("Renamed Shipper")), c.carried ? oldRows : 0);
        EXPECT_TRUE(grid.EndEdit(true, 1));
    }
}

// What was typed or ticked before Cancel stays in the block, with no search or sort run; the next
// re-query applies it.
TEST_F(MasterFormsTest, CancelInSearchOptionsKeepsTheTypedValuesWithoutASearch) {
    CMasterView *view = Open(SLOT_SHIPPERS);
    ASSERT_NE(view, nullptr);
    const int lastIndex = view->m_pGrid->LastIndex();
    // More than one record is needed, so that the single match of the final re-query differs from
    // the full list.
    ASSERT_GT(lastIndex, 0);
    RunSearch(*view, QStringLiteral("Coastline"), false);
    EXPECT_EQ(view->m_SearchSort.values[0], QStringLiteral("Coastline"));
    EXPECT_FALSE(view->m_shown.SearchActive());
    EXPECT_EQ(view->m_pGrid->LastIndex(), lastIndex) << "no re-query after Cancel";
    // Sort Options cancelled after a tick and the direction: kept too, and nothing is re-queried.
    Host().DriveDialog([](QDialog &dialog) {
        static_cast<CSortOptionsDlg &>(dialog).GetTickBox(0)->click();
        dialog.findChild<QCheckBox *>(QString::number(CSortOptionsDlg::kDescendingId))->click();
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    view->WindowProc(ID_SORT_RECS, 0, 0);
    EXPECT_TRUE(view->m_SearchSort.sortChecked[0]);
    // The first box ticked gets place 1 in the sort sequence.
    EXPECT_EQ(view->m_SearchSort.sortSequence[0], 1);
    EXPECT_FALSE(view->m_SearchSort.ascending);
    EXPECT_EQ(view->m_nSortOrder[0], -1) << "the column order changes only after OK";
    EXPECT_EQ(view->m_pGrid->LastIndex(), lastIndex);
    // The next re-query searches with what Cancel kept.
    view->Requery(true, false);
    EXPECT_TRUE(view->m_shown.SearchActive());
    EXPECT_EQ(view->m_pGrid->LastIndex(), 0);
}
