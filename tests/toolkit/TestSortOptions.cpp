// The Sort Options dialog through the scripted UI host: ticks numbered in the order they are made,
// one direction for all, and every click kept in the block whatever button ends the dialog.
#include "ScriptedUiHost.h"

#include "toolkit/CSortOptionsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace {

// The dialog works directly on the fixture's block, so a test can check the block after each click
// while the dialog is still open. Only three columns are named, which decides how many rows the
// dialog shows.
class SortOptionsTest : public ::testing::Test {
protected:
    SortOptionsTest() {
        block.names[0] = "A";
        block.names[1] = "B";
        block.names[2] = "C";
    }

    int Run(std::function<void(CSortOptionsDlg &)> drive, std::vector<int> boxAnswers = {}) {
        CSortOptionsDlg dialog(nullptr, &block, QStringLiteral(" Orders Sort Options"), false);
        // The script and the box answers are queued before DoModal, which blocks until the dialog
        // ends. The script therefore has to press a button that closes it. Capturing by reference
        // works because everything captured outlives the DoModal call.
        host.DriveDialog([&](QDialog &) { drive(dialog); });
        for (int answer : boxAnswers)
            host.AnswerBox(answer);
        return dialog.DoModal();
    }
    static void Click(CSortOptionsDlg &dialog, int col) { dialog.GetTickBox(col)->click(); }
    // The direction boxes are found by object name, which is the control's ID in decimal. The
    // result is null if no check box has that name.
    static QCheckBox *Direction(CSortOptionsDlg &dialog, int id) {
        return dialog.findChild<QCheckBox *>(QString::number(id));
    }
    std::array<int, 3> Sequence() const {
        return {block.sortSequence[0], block.sortSequence[1], block.sortSequence[2]};
    }

    SearchSortBlock block;
    ScriptedUiHost &host = ScriptedUiHost::Instance();
};

} // namespace

TEST_F(SortOptionsTest, TicksAreNumberedInTheOrderTheyAreMade) {
    const int result = Run(
        [&](CSortOptionsDlg &dialog) {
            Click(dialog, 0);
            Click(dialog, 1);
            Click(dialog, 2);
            EXPECT_EQ(Sequence(), (std::array<int, 3>{1, 2, 3}));
            // Clearing a tick sets its own number to 0 and leaves the others as they are, so 1, 2,
            // 3 becomes 1, 0, 3 with no closing of the gap.
            Click(dialog, 1);
            EXPECT_EQ(Sequence(), (std::array<int, 3>{1, 0, 3}));
            EXPECT_FALSE(block.sortChecked[1]);
            // A column ticked again takes the next number, 4, and not its old 2. Sorting by number
            // then gives A (1), C (3), B (4).
            Click(dialog, 1);
            EXPECT_EQ(Sequence(), (std::array<int, 3>{1, 4, 3})) << "precedence A, C, B";
            ScriptedUiHost::PressButton(dialog, "Reset All");
            EXPECT_EQ(Sequence(), (std::array<int, 3>{0, 0, 0}));
            EXPECT_FALSE(block.sortChecked[0] || block.sortChecked[1] || block.sortChecked[2]);
            Click(dialog, 2);
            EXPECT_EQ(block.sortSequence[2], 5) << "the counter runs on after Reset All";
            // OK raises a question box before the dialog closes. The queued IDYES answers it, and
            // DoModal then returns IDOK.
            ScriptedUiHost::PressButton(dialog, "OK");
        },
        {IDYES});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(block.sortChecked[2]);
}

TEST_F(SortOptionsTest, EachRunNumbersFromOne) {
    // The block starts as an earlier run could have left it, with two ticks numbered 1 and 2.
    block.sortChecked[0] = block.sortChecked[1] = true;
    block.sortSequence[0] = 1;
    block.sortSequence[1] = 2;
    Run([&](CSortOptionsDlg &dialog) {
        EXPECT_TRUE(dialog.GetTickBox(0)->isChecked());
        Click(dialog, 2);
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    // The counter belongs to the dialog run and does not continue from the numbers in the block.
    // The third column therefore gets 1 and not 3, even though the first column already holds 1.
    EXPECT_EQ(Sequence(), (std::array<int, 3>{1, 2, 1}));
}

TEST_F(SortOptionsTest, OneDirectionBoxIsAlwaysTickedAndCancelKeepsTheClicks) {
    const int result = Run(
        [&](CSortOptionsDlg &dialog) {
            QCheckBox *ascending = Direction(dialog, CSortOptionsDlg::kAscendingId);
            QCheckBox *descending = Direction(dialog, CSortOptionsDlg::kDescendingId);
            EXPECT_TRUE(ascending->isChecked());
            // Clicking the ticked box clears it and ticks the other one, so a click on either box
            // flips the direction. The three clicks in this test go to descending, back to
            // ascending, and to descending again.
            ascending->click();
            EXPECT_TRUE(descending->isChecked());
            EXPECT_FALSE(block.ascending);
            descending->click();
            EXPECT_TRUE(ascending->isChecked());
            EXPECT_TRUE(block.ascending);
            descending->click();
            EXPECT_FALSE(ascending->isChecked());
            Click(dialog, 0);
            // The queued IDNO turns down the final check, so OK leaves the dialog open and Cancel
            // is needed to end the run.
            ScriptedUiHost::PressButton(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible()) << "No to the final check stays";
            ScriptedUiHost::PressButton(dialog, "Cancel");
        },
        {IDNO});
    EXPECT_EQ(result, IDCANCEL);
    // Cancel undoes nothing: the descending direction and the first column's tick, numbered 1, are
    // still in the block.
    EXPECT_FALSE(block.ascending);
    EXPECT_TRUE(block.sortChecked[0]);
    EXPECT_EQ(block.sortSequence[0], 1);
    EXPECT_EQ(host.Boxes().at(0).caption, "Final Check ");
}

TEST_F(SortOptionsTest, RowsOfMissingColumnsAreHiddenAndTheDialogShrinks) {
    Run([&](CSortOptionsDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), " Orders Sort Options");
        EXPECT_TRUE(dialog.GetTickBox(2)->isVisible());
        // The block names only columns 0 to 2. The boxes for 3 to 19 still exist, so GetTickBox
        // can be called on them, but they are hidden.
        for (int col = 3; col < 20; ++col)
            EXPECT_FALSE(dialog.GetTickBox(col)->isVisible()) << col;
        // The dialog ends up 8 * 19 + 2 = 154 lower than its creation height.
        EXPECT_EQ(dialog.height(), dialog.m_nCreateHeight - (8 * 19 + 2));
        EXPECT_EQ(dialog.pos(), QPoint(407, 96));
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
}

// The dialog starts on the first column's box, as the user's first tick; Tab goes on through the
// columns shown, the direction and the buttons.
TEST_F(SortOptionsTest, TheFocusStartsOnTheFirstColumnsBoxAndTabRunsThroughTheColumnsFirst) {
    Run([&](CSortOptionsDlg &dialog) {
        dialog.activateWindow();
        // Qt reports no focus widget while none of the application's windows is active, so the
        // focus and key checks have to wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), dialog.GetTickBox(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(block.sortChecked[0]);
        QStringList order;
        // Space leaves the focus on the first box, so the first Tab reaches the second column.
        // Seven stops cover the rest of the dialog, and the eighth comes round to 1030, where the
        // focus began.
        for (int step = 0; step < 8; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(order, QStringList({"1031", "1032", "1059", "1060", "1", "2", "1050", "1030"}));
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    EXPECT_TRUE(host.Boxes().empty());
}
