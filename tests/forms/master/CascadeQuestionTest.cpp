#include "MasterFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <QDialog>
#include <QLineEdit>

namespace {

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
        ASSERT_GT(oldRows, 0);
        grid.BeginEdit();
        Host().AnswerBox(c.answer);
        grid.SetFieldTextAndCommit(QStringLiteral("Renamed Shipper"), 0);
        ASSERT_FALSE(Host().Boxes().empty());
        EXPECT_EQ(Host().Boxes().back().caption, QStringLiteral("WARNING"));
        if (c.carried) {
            ASSERT_TRUE(grid.SaveRecord(0, false));
        }
        EXPECT_EQ(OrdersOf(world, oldName), c.carried ? 0 : oldRows);
        EXPECT_EQ(OrdersOf(world, QStringLiteral("Renamed Shipper")), c.carried ? oldRows : 0);
        EXPECT_TRUE(grid.EndEdit(true, 1));
    }
}

TEST_F(MasterFormsTest, CancelInSearchOptionsLeavesTheBlockAsItWas) {
    CMasterView *view = Open(SLOT_SHIPPERS);
    ASSERT_NE(view, nullptr);
    Host().DriveDialog([](QDialog &dialog) {
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
            edit->setText(QStringLiteral("Typed"));
            emit edit->textEdited(edit->text());
        }
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    view->WindowProc(ID_SEARCH, 0, 0);
    for (int i = 0; i < view->m_nFieldCount; ++i)
        EXPECT_TRUE(view->m_SearchSort.values[size_t(i)].isEmpty()) << i;
    EXPECT_FALSE(view->m_bSearchActive);
}
