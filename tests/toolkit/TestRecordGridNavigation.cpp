// The grid's first page, its current cell and its moves by keys, clicks and pages, to the end of the
// table and back, with the messages each sends its owner in order.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

namespace {

// Each test calls Build with its own number of records and rows, since those two decide how the
// grid pages. Records are numbered from 1 and positions from 0, so position p shows "Name p+1".
class GridNavigation : public ::testing::Test {
protected:
    void Build(int records, int rows, bool browseOnly = false) {
        db.CreateNumberedTable(QStringLiteral("Numbers"), records);
        set = db.Open(QStringLiteral("SELECT * FROM Numbers ORDER BY ID"));
        under = std::make_unique<GridUnderTest>(owner, *set, rows, 2000, browseOnly);
        // Drops whatever the grid sent while it was being built, so a test's list of messages
        // starts with its own first move.
        owner.Clear();
    }
    RecordGridCore &grid() { return *under->grid; }
    // The names shown in column 1 of the page, blank rows as "".
    QStringList Page() {
        // Goes through all the rows the grid has, not just the filled ones, so the list is as long
        // as the page even when there are fewer records.
        QStringList names;
        for (int row = 0; row < grid().Cursor().Rows(); ++row)
            names << grid().Cell(row, 1).text;
        return names;
    }
    int CurrentRow() {
        int row, col;
        grid().GetCurrentCell(&row, &col);
        return row;
    }

    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

// Both ends are included: Names(16, 25) gives ten names. It is the expected value for Page() on a
// full page.
QStringList Names(int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("Name %1").arg(i);
    return names;
}

TEST_F(GridNavigation, FirstPageShowsTheFirstRecordsAndNothingIsSent) {
    Build(25, 10);
    EXPECT_EQ(Page(), Names(1, 10));
    EXPECT_EQ(grid().CurrentPosition(), 0);
    // The last index counts from 0 and the title from 1, so 25 records give 24 here and "rec: 1"
    // for position 0.
    EXPECT_EQ(grid().LastIndex(), 24);
    EXPECT_EQ(grid().TitleText(), QStringLiteral("Numbers Table - browse - rec: 1"));
    EXPECT_TRUE(grid().Cell(0, 0).current);
    EXPECT_TRUE(grid().Cell(0, 0).highlighted);
    EXPECT_EQ(grid().MarkedRow(), 0);
    EXPECT_EQ(grid().RecordBar().maximum, 24);
    EXPECT_EQ(grid().HeaderCaption(1), QStringLiteral("Name"));
    EXPECT_TRUE(owner.Names().isEmpty());
    // Asked again after the cells, title and bar have been read: reading them must not move the
    // grid or change its count.
    EXPECT_EQ(grid().CurrentPosition(), 0);
    EXPECT_EQ(grid().LastIndex(), 24);
}

TEST_F(GridNavigation, EmptyTableStartsInAddModeUnlessBrowseOnly) {
    Build(0, 5);
    EXPECT_TRUE(grid().m_bAddMode);
    // -1 stands for no records, while the title still counts the blank row as record 1.
    EXPECT_EQ(grid().LastIndex(), -1);
    EXPECT_EQ(grid().TitleText(), QStringLiteral("Numbers Table - add new - rec: 1"));

    RecordingOwner browseOwner;
    // A second grid over the same empty recordset, with an owner of its own, so that only the
    // browse-only flag makes the difference.
    GridUnderTest browse(browseOwner, *set, 5, 2000, true);
    EXPECT_FALSE(browse.grid->m_bAddMode);
    EXPECT_EQ(browse.grid->TitleText(), QStringLiteral("Numbers Table - browse - rec: 1"));
    EXPECT_EQ(browse.grid->Cell(0, 1).text, QString());
}

TEST_F(GridNavigation, KeysMoveThroughRecordsAndPages) {
    Build(25, 10);
    struct Step {
        UINT key;
        int position;
        int row;
        const char *top;
    };
    // Each step starts where the one before ended, so the order counts. Page Down first goes to
    // the bottom row (position 9). From there it makes the old bottom record the new top: position
    // 10 becomes the top and 19 the current one. The next page starts at 19 and has only six
    // records, so the cursor stops on row 5. Page Up goes back nine records and puts the one it
    // reaches on top, even from the middle of a page: 24 - 9 = 15, then 14 - 9 = 5, then it stops
    // at 0.
    const Step steps[] = {
        {VK_DOWN, 1, 1, "Name 1"},   {VK_UP, 0, 0, "Name 1"},     {VK_UP, 0, 0, "Name 1"},
        {VK_NEXT, 9, 9, "Name 1"},   {VK_DOWN, 10, 9, "Name 2"},  {VK_NEXT, 19, 9, "Name 11"},
        {VK_NEXT, 24, 5, "Name 20"}, {VK_DOWN, 24, 5, "Name 20"}, {VK_PRIOR, 15, 0, "Name 16"},
        {VK_UP, 14, 0, "Name 15"},   {VK_PRIOR, 5, 0, "Name 6"},  {VK_PRIOR, 0, 0, "Name 1"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << step.position);
        grid().OnCellKey(step.key);
        EXPECT_EQ(grid().CurrentPosition(), step.position);
        EXPECT_EQ(CurrentRow(), step.row);
        EXPECT_EQ(grid().MarkedRow(), step.row);
        EXPECT_EQ(grid().Cell(0, 1).text, QString::fromLatin1(step.top));
        // IDs run from 1 in the order of the recordset, so the ID is the position plus one.
        EXPECT_EQ(set->GetFieldValue(0).ToLong(), step.position + 1); // the recordset follows the grid
        EXPECT_TRUE(grid().Cell(step.row, 0).highlighted);
    }
}

TEST_F(GridNavigation, KeyMoveSendsRecordChangeStateAndEditNotice) {
    Build(25, 10);
    grid().OnCellKey(VK_DOWN);
    // The order is part of what is checked: the owner hears of the record before the state, the
    // edit notice and the key change.
    EXPECT_EQ(owner.Names(),
              (QStringList{"RECORDCHANGED 0", "STATECHANGED", "EDITNOTIFY 0", "KEYCHANGE 0:20"}));
    for (const GridMessage &m : owner.Messages()) {
        EXPECT_EQ(m.wParam, 0x800Fu);
    }
}

TEST_F(GridNavigation, MoveNextOnTheLastRecordStaysAndStillReportsTheRecord) {
    Build(3, 10);
    grid().MoveLast();
    // Clears what MoveLast sent, so the one message left comes from the MoveNext that had nowhere
    // to go. No STATECHANGED goes with it, unlike a move that reaches another record.
    owner.Clear();
    grid().MoveNext();
    EXPECT_EQ(grid().CurrentPosition(), 2);
    EXPECT_EQ(owner.Names(), QStringList{"RECORDCHANGED 0"});
}

TEST_F(GridNavigation, PageDownWithAllRecordsOnThePageGoesToTheLastWithoutScrolling) {
    Build(4, 10);
    // The bottom row, 9, is blank here, so the cursor stops at the last record on row 3 and "Name
    // 1" stays on top.
    grid().MovePageDown();
    EXPECT_EQ(grid().CurrentPosition(), 3);
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(Page().mid(0, 5), (QStringList{"Name 1", "Name 2", "Name 3", "Name 4", ""}));
}

TEST_F(GridNavigation, MoveLastAndFirst) {
    Build(25, 10);
    grid().MoveLast();
    EXPECT_EQ(grid().CurrentPosition(), 24);
    EXPECT_EQ(CurrentRow(), 9);
    // MoveLast fills the whole page, with position 25 - 10 = 15 on top. Paging down to the same
    // record leaves a short page that starts at "Name 20".
    EXPECT_EQ(Page(), Names(16, 25));
    EXPECT_EQ(grid().TitleText(), QStringLiteral("Numbers Table - browse - rec: 25"));
    grid().MoveFirst();
    EXPECT_EQ(grid().CurrentPosition(), 0);
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(Page(), Names(1, 10));
}

TEST_F(GridNavigation, ClicksMoveTheCurrentCell) {
    Build(5, 10);
    struct Click {
        int row, col;
        LRESULT result;
        int position;
        int currentRow, currentCol;
        bool highlighted;
    };
    // The clicks build on each other. The result is 0 when the click stays on the current row and
    // 1 when it is on another row, even a blank one that is refused. With five records row 7 is
    // blank, so the last click leaves the cursor on row 3, column 0, still highlighted.
    const Click clicks[] = {
        {0, 1, 0, 0, 0, 1, true},  // same row: the highlight moves, the cell places the caret
        {0, 1, 0, 0, 0, 1, false}, // on the current cell: the user is about to type
        {3, 0, 1, 3, 3, 0, true},  // another row: the grid moves there itself
        {7, 0, 1, 3, 3, 0, true},  // a blank row below the last record is refused
    };
    for (const Click &c : clicks) {
        SCOPED_TRACE(testing::Message() << "click " << c.row << "," << c.col);
        EXPECT_EQ(grid().OnCellClicked(c.row, c.col), c.result);
        EXPECT_EQ(grid().CurrentPosition(), c.position);
        int row, col;
        grid().GetCurrentCell(&row, &col);
        EXPECT_EQ(row, c.currentRow);
        EXPECT_EQ(col, c.currentCol);
        EXPECT_EQ(grid().Cell(row, col).highlighted, c.highlighted);
    }
}

TEST_F(GridNavigation, ClickOnAnotherRowSendsRecordAndBothScrollPositions) {
    Build(5, 10);
    // The click changes both row and column, and STATECHANGED comes twice, where a key move down
    // one column sends it once. The edit notice and key change carry 1 here, and 0 for the key
    // move in column 0.
    grid().OnCellClicked(2, 1);
    EXPECT_EQ(owner.Names(), (QStringList{"RECORDCHANGED 0", "STATECHANGED", "STATECHANGED", "EDITNOTIFY 1",
                                          "KEYCHANGE 1:20"}));
}

TEST_F(GridNavigation, DoubleClickAsksTheOwnerWithTheFieldIndex) {
    Build(5, 10);
    // The owner answers 7 to the double click alone, so a 7 from OnCellDblClk shows that the
    // owner's answer is handed back as the result.
    owner.Answer = [](UINT message, WPARAM, LPARAM) { return message == WM_GRID_DBLCLK ? 7 : 0; };
    EXPECT_EQ(grid().OnCellDblClk(1), 7);
    EXPECT_EQ(owner.Names(), QStringList{"DBLCLK 1"});
}

TEST_F(GridNavigation, BrowseOnlyFormLayoutIgnoresLeftAndRight) {
    Build(5, 1, true);
    // One row is what makes the grid a form: it shows one record with its fields as lines, so Down
    // goes to the next field and the position stays 0.
    ASSERT_TRUE(grid().IsFormLayout());
    grid().OnCellKey(VK_RIGHT);
    EXPECT_EQ(grid().CurrentPosition(), 0);
    grid().OnCellKey(VK_DOWN); // next field line
    int row, col;
    grid().GetCurrentCell(&row, &col);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(grid().CurrentPosition(), 0);
}

TEST_F(GridNavigation, FormLayoutLeftAndRightMoveRecords) {
    // Also a one-row form, but not browse-only, which is what lets Left and Right change the
    // record. Two steps right from position 0 reach position 2, "Name 3".
    Build(5, 1);
    grid().OnCellKey(VK_RIGHT);
    grid().OnCellKey(VK_RIGHT);
    EXPECT_EQ(grid().CurrentPosition(), 2);
    EXPECT_EQ(grid().Cell(0, 1).text, QStringLiteral("Name 3"));
    grid().OnCellKey(VK_LEFT);
    EXPECT_EQ(grid().CurrentPosition(), 1);
}

TEST_F(GridNavigation, ResetToFirstAfterARequeryThatFoundNothing) {
    // Browse-only, because a grid that may add opens in add mode on an empty table.
    Build(5, 10, true);
    // Starts from the last record, so the reset has a position of 4 to bring back to 0.
    grid().MoveLast();
    db.Execute(QStringLiteral("DELETE FROM Numbers"));
    // The rows are deleted through the database and not through the recordset, so it has to run
    // its query again before the grid is reset.
    set->Requery();
    owner.Clear();
    EXPECT_EQ(grid().ResetToFirst(true), 0);
    // With nothing found the last index is -1 but the position is 0, so a position of 0 alone does
    // not mean there is a record.
    EXPECT_EQ(grid().LastIndex(), -1);
    EXPECT_EQ(grid().CurrentPosition(), 0);
    EXPECT_EQ(Page(), QStringList(10, QString()));
    // The state comes before the record here, the other way round from a key move.
    EXPECT_EQ(owner.Names(), (QStringList{"STATECHANGED", "RECORDCHANGED 0"}));
}

TEST_F(GridNavigation, SetCurrentColumnTakesAVisibleColumnOrAFieldOnScreen) {
    Build(5, 10);
    grid().SetCurrentColumn(1);
    int row, col;
    grid().GetCurrentCell(&row, &col);
    EXPECT_EQ(col, 1);
    // A column that is not there is ignored: the current cell stays at column 1 and is not moved
    // to the nearest one.
    grid().SetCurrentColumn(15); // no such field on screen
    grid().GetCurrentCell(&row, &col);
    EXPECT_EQ(col, 1);
}

TEST_F(GridNavigation, RowAndFieldCountsAreCutToWhatTheGridHolds) {
    // Sixty rows are asked for and 35 given. There are 50 records, more than 35, so the page is
    // full and its length comes from the grid's limit and not from running out of records.
    Build(50, 60);
    EXPECT_EQ(grid().Cursor().Rows(), 35);
    EXPECT_EQ(Page().size(), 35);
    EXPECT_EQ(Page().last(), QStringLiteral("Name 35"));
}

} // namespace
