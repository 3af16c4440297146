// The record bar (its range, scaling and thumb), and the moves between columns of a table wider than
// the grid.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test fills a table in a test database, opens a recordset on it and builds a grid of a given
// number of rows over both. It then sends the grid moves, keys or scroll requests and compares the
// current position, the cell texts, the first field shown and the notices the owner recorded.
// Positions and fields count from 0 while the names in the data count from 1, so position 50 shows
// Name 51. The helpers must run before grid() or Where() is used, since they create the grid.
class GridScroll : public ::testing::Test {
protected:
    RecordGridCore &Numbers(int records, int rows) {
        db.CreateNumberedTable(QStringLiteral("Numbers"), records);
        set = db.Open(QStringLiteral("SELECT * FROM Numbers ORDER BY ID"));
        under = std::make_unique<GridUnderTest>(owner, *set, rows);
        // Drops the notices sent while the grid was built, so a test sees just those of its own
        // moves.
        owner.Clear();
        return *under->grid;
    }
    // Twelve text fields of 40 pixels: six fit a parent 300 pixels wide.
    RecordGridCore &Wide(int records, int rows = 4) {
        std::initializer_list<GridTestField> fields = {
            {"F0", dbText, 10}, {"F1", dbText, 10}, {"F2", dbText, 10},  {"F3", dbText, 10},
            {"F4", dbText, 10}, {"F5", dbText, 10}, {"F6", dbText, 10},  {"F7", dbText, 10},
            {"F8", dbText, 10}, {"F9", dbText, 10}, {"F10", dbText, 10}, {"F11", dbText, 10}};
        db.CreateTable(QStringLiteral("Wide"), fields);
        for (int r = 1; r <= records; ++r) {
            QStringList values;
            // Record r holds texts such as 'r1f0'. The recordset sorts on F0 as text, so keep to
            // nine records: 'r10f0' would come before 'r1f0'.
            for (int f = 0; f < 12; ++f)
                values << QStringLiteral("'r%1f%2'").arg(r).arg(f);
            db.Execute(QStringLiteral("INSERT INTO Wide VALUES (%1)").arg(values.join(u',')));
        }
        set = db.Open(QStringLiteral("SELECT * FROM Wide ORDER BY F0"));
        under = std::make_unique<GridUnderTest>(owner, *set, rows, 300);
        owner.Clear();
        return *under->grid;
    }
    RecordGridCore &grid() { return *under->grid; }
    // (current field, record position)
    std::pair<int, int> Where() {
        // The grid gives the column as shown on the page, so the first field is added: column 1
        // with first field 5 is field 6.
        int row, col;
        grid().GetCurrentCell(&row, &col);
        return {grid().Layout().FirstField() + col, grid().CurrentPosition()};
    }

    // Members are destroyed from the last to the first: the grid goes before the recordset and
    // owner it was built on, and the recordset before its database.
    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

TEST_F(GridScroll, RecordBarRangeIsScaledBeyond32766) {
    struct Case {
        int records, rows;
        int maximum;
        bool scaled;
    };
    // The maximum is the last position or the last row, whichever is greater: 5 records on 10 rows
    // give 9. One record on one row still gives 1, not 0. With 32767 records the last position is
    // 32766 and fits as it is; 40000 are held to the same maximum and scaled.
    const Case cases[] = {
        {0, 10, 9, false},         {5, 10, 9, false},        {1, 1, 1, false},
        {32767, 10, 32766, false}, {40000, 10, 32766, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.rows << " rows");
        RecordGridCore &g = Numbers(c.records, c.rows);
        EXPECT_EQ(g.RecordBar().minimum, 0);
        EXPECT_EQ(g.RecordBar().maximum, c.maximum);
        EXPECT_EQ(g.IsRecordBarScaled(), c.scaled);
        // The grid goes before its recordset, and both before the table, which must be gone
        // because the next case creates it under the same name.
        under.reset();
        set.reset();
        db.m_db.DeleteTableDef(QStringLiteral("Numbers"));
    }
}

TEST_F(GridScroll, ScaledPositionsAndThumbTargetsAreTruncated) {
    RecordGridCore &g = Numbers(40000, 10);
    // About 1.2207 records for each step of the bar. The results are cut to whole numbers, so even
    // a difference in the last bit of this factor could shift one of them by 1.
    const double scale = 39999 * (1.0 / 32766);
    g.MoveLast();
    EXPECT_EQ(g.RecordBar().position, int(39999 / scale));
    g.MoveFirst();
    g.MovePageDown(); // onto the last row of the page: the thumb now jumps
    g.OnVScroll(SB_THUMBTRACK, 20000);
    // 20000 steps come to 24414.94, which is cut to 24414; rounding would give 24415.
    EXPECT_EQ(g.CurrentPosition(), int(20000 * scale));
    EXPECT_EQ(g.Cell(9, 1).text, QStringLiteral("Name %1").arg(int(20000 * scale) + 1));
    // Going back cuts again: 24414 / 1.2207 is 19999.2, so the bar rests at 19999, one below where
    // the thumb was dragged.
    EXPECT_EQ(g.RecordBar().position, int(int(20000 * scale) / scale));
}

TEST_F(GridScroll, ThumbStepsWithinThePageThenJumps) {
    RecordGridCore &g = Numbers(100, 10);
    g.OnVScroll(SB_THUMBTRACK, 50);
    EXPECT_EQ(g.CurrentPosition(), 1); // one step while the current row is above the page's last
    g.MovePageDown();
    // A page is one row less than the grid shows: from position 1, nine records on.
    ASSERT_EQ(g.CurrentPosition(), 10);
    g.OnVScroll(SB_THUMBTRACK, 50);
    EXPECT_EQ(g.CurrentPosition(), 50);
    // A jump down keeps the current record on the last row: position 50 in row 9 puts position 41,
    // Name 42, at the top.
    EXPECT_EQ(g.Cell(0, 1).text, QStringLiteral("Name 42"));
    EXPECT_EQ(g.Cell(9, 1).text, QStringLiteral("Name 51"));
    g.MovePageUp();
    ASSERT_EQ(g.CurrentPosition(), 41);
    g.OnVScroll(SB_THUMBTRACK, 20);
    EXPECT_EQ(g.CurrentPosition(), 20);
    // From the first row the jump goes up, and the record reached stands on the first row instead
    // of the last.
    EXPECT_EQ(g.Cell(0, 1).text, QStringLiteral("Name 21"));
    EXPECT_EQ(g.MarkedRow(), 0);
    // Letting go of the thumb sends this request, which must not move the grid again.
    g.OnVScroll(SB_ENDSCROLL, 0);
    EXPECT_EQ(g.CurrentPosition(), 20);
}

// A scroll moves the rows the page shows already and reads only the others: after every kind of move,
// in both directions and over the short last page, the page holds the records from its top on.
TEST_F(GridScroll, ScrolledPagesHoldTheRecordsFromTheirTop) {
    RecordGridCore &g = Numbers(23, 6);
    const auto pageDown = [&] { g.MovePageDown(); };
    const auto pageUp = [&] { g.MovePageUp(); };
    const auto next = [&] { g.MoveNext(); };
    const auto prev = [&] { g.MovePrev(); };
    // pos is captured by value because the returned function runs long after thumbTo has returned.
    const auto thumbTo = [&](int pos) { return [&g, pos] { g.OnVScroll(SB_THUMBTRACK, pos); }; };
    const auto lineDown = [&] { g.OnVScroll(SB_LINEDOWN, 0); };
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"page down", pageDown}, {"next", next},          {"next", next},
        {"page down", pageDown}, {"page down", pageDown}, {"page down", pageDown},
        {"prev", prev},          {"page up", pageUp},     {"thumb 12", thumbTo(12)},
        {"line down", lineDown}, {"thumb 3", thumbTo(3)}, {"page up", pageUp},
        {"prev", prev},          {"next", next},
    };
    // Each move starts where the one before left the grid, so changing the order of the list
    // changes which pages are tested.
    for (const auto &[name, move] : moves) {
        move();
        int row, col;
        g.GetCurrentCell(&row, &col);
        const int top = g.CurrentPosition() - row;
        SCOPED_TRACE(testing::Message() << name << ", top " << top);
        for (int r = 0; r < g.Cursor().Rows(); ++r) {
            // Rows past the 23rd record must be empty: with top 20, rows 3 to 5 may not keep texts
            // from an earlier page.
            const QString name = top + r < 23 ? QStringLiteral("Name %1").arg(top + r + 1) : QString();
            EXPECT_EQ(g.Cell(r, 1).text, name) << "row " << r;
            // The text a cell was loaded with has to travel with the row as well as the text it
            // shows.
            EXPECT_EQ(g.Cell(r, 1).loadedText, name) << "row " << r;
        }
    }
}

// A record that went while the page scrolled towards it is passed over, and the page closes up.
TEST_F(GridScroll, ARecordDeletedElsewhereIsPassedOverWhenScrolledIn) {
    RecordGridCore &g = Numbers(20, 5);
    g.MovePageDown(); // the fifth record is current, on the last row
    // The rows are deleted behind the recordset, which was opened while they were there.
    db.Execute(QStringLiteral("DELETE FROM Numbers WHERE ID IN (6, 7)"));
    g.MoveNext();
    const QStringList shown = {g.Cell(0, 1).text, g.Cell(1, 1).text, g.Cell(2, 1).text, g.Cell(3, 1).text,
                               g.Cell(4, 1).text};
    EXPECT_EQ(shown, QStringList({"Name 2", "Name 3", "Name 4", "Name 5", "Name 8"}));
    // The deleted records take up no positions: Name 8 follows Name 5, at position 4, as position
    // 5.
    EXPECT_EQ(g.CurrentPosition(), 5);
    EXPECT_EQ(set->GetFieldValue(1).ToString(), QStringLiteral("Name 8"));
}

TEST_F(GridScroll, AThumbJumpSavesThePendingEditFirst) {
    RecordGridCore &g = Numbers(100, 10);
    // Puts the current record on the last row, as the thumb would otherwise move one record and
    // not jump.
    g.MovePageDown();
    g.BeginEdit();
    g.SetCurrentColumn(1);
    TypeInto(g, 9, 1, QStringLiteral("Renamed"));
    g.OnVScroll(SB_THUMBTRACK, 60);
    EXPECT_EQ(g.CurrentPosition(), 60);
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 10")), QStringList{"Renamed"});
    // The record jumped to must keep its own name, so the edit was written before the grid left
    // record 10.
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 61")), QStringList{"Name 61"});
}

TEST_F(GridScroll, RecordBarIgnoresRequestsInAddMode) {
    RecordGridCore &g = Numbers(20, 10);
    g.BeginAdd();
    const int position = g.CurrentPosition();
    // Entering add mode may send notices of its own; they are cleared so that the empty list below
    // speaks for the two scroll requests alone.
    owner.Clear();
    g.OnVScroll(SB_LINEDOWN, 0);
    g.OnVScroll(SB_PAGEUP, 0);
    EXPECT_EQ(g.CurrentPosition(), position);
    EXPECT_TRUE(owner.Names().isEmpty());
}

TEST_F(GridScroll, AWideTableShowsTheColumnsThatFitAndOneRowFewer) {
    RecordGridCore &g = Wide(3, 4);
    EXPECT_EQ(g.Layout().FitCols(), 6);
    EXPECT_EQ(g.Layout().VisibleCols(), 6);
    EXPECT_TRUE(g.Layout().HasMoreFields());
    // Four rows were asked for, but a table with more fields than fit has the field bar and shows
    // three.
    EXPECT_EQ(g.Cursor().Rows(), 3);
    EXPECT_TRUE(g.FieldBar().present);
    EXPECT_EQ(g.FieldBar().maximum, 11);
}

TEST_F(GridScroll, RightWalksThroughTheFieldsAndWrapsToTheNextRecord) {
    Wide(3);
    struct Step {
        int field, position, firstField;
    };
    // Reaching field 6 shifts by five, so that field 5, the last one shown, becomes the first.
    // Reaching field 11 shifts by one only: with twelve fields and six columns the first field
    // can't pass 6.
    const Step steps[] = {
        {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},  {5, 0, 0},  {6, 0, 5},
        {7, 0, 5}, {8, 0, 5}, {9, 0, 5}, {10, 0, 5}, {11, 0, 6}, {0, 1, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(testing::Message() << "to field " << step.field);
        grid().OnCellKey(VK_RIGHT);
        EXPECT_EQ(Where(), std::make_pair(step.field, step.position));
        EXPECT_EQ(grid().Layout().FirstField(), step.firstField);
        EXPECT_EQ(grid().HeaderCaption(0), QStringLiteral("F%1").arg(step.firstField));
        // Row 0 still shows the first record after the wrap, since the second one is already on
        // the page.
        EXPECT_EQ(grid().Cell(0, 0).text, QStringLiteral("r1f%1").arg(step.firstField));
    }
}

TEST_F(GridScroll, LeftOnTheFirstFieldGoesToTheLastFieldOfTheRecordBefore) {
    Wide(3);
    grid().MoveNext();
    grid().OnCellKey(VK_LEFT);
    EXPECT_EQ(Where(), std::make_pair(11, 0));
    EXPECT_EQ(grid().Layout().FirstField(), 6);
    // Column 5 is the last of the six shown: first field 6 plus 5 is field 11.
    EXPECT_EQ(grid().HeaderCaption(5), QStringLiteral("F11"));
}

TEST_F(GridScroll, AColumnMoveSendsFieldPositionAndEditNotice) {
    Wide(3);
    grid().OnCellKey(VK_RIGHT);
    // The list is compared whole, so an extra notice or another order fails too.
    EXPECT_EQ(owner.Names(), (QStringList{"STATECHANGED", "EDITNOTIFY 1", "KEYCHANGE 1:20"}));
    EXPECT_EQ(grid().FieldBar().position, 1);
}

TEST_F(GridScroll, PendingValuesStayShownAcrossAShift) {
    Wide(3);
    grid().BeginEdit();
    grid().SetCurrentColumn(1);
    TypeInto(grid(), 0, 1, QStringLiteral("typed"));
    for (int i = 0; i < 5; ++i)
        grid().OnCellKey(VK_RIGHT); // field 6: the columns shift
    ASSERT_EQ(grid().Layout().FirstField(), 5);
    // Field 1 has no cell while fields 5 to 10 are shown, yet its pending text must still be
    // found. Passing true asks for the text as loaded.
    EXPECT_EQ(grid().GetFieldText(1, false), QStringLiteral("typed"));
    EXPECT_EQ(grid().GetFieldText(1, true), QStringLiteral("r1f1"));
    for (int i = 0; i < 5; ++i)
        grid().OnCellKey(VK_LEFT);
    ASSERT_EQ(grid().Layout().FirstField(), 0);
    EXPECT_EQ(grid().Cell(0, 1).text, QStringLiteral("typed"));
    // The mark that the cell was changed must return along with its text.
    EXPECT_TRUE(grid().Cell(0, 1).modified);
}

TEST_F(GridScroll, ShiftedColumnsMoveTheirCellsAndTheLastOneReachesTheEdge) {
    RecordGridCore &g = Wide(3);
    const QRect before = g.CellRect(0, 5);
    // Six steps lead to field 6, one past the columns first shown, which is enough for a single
    // shift.
    for (int i = 0; i < 6; ++i)
        g.OnCellKey(VK_RIGHT);
    ASSERT_EQ(g.Layout().FirstField(), 5);
    EXPECT_EQ(g.CellRect(0, 0).left(), GridGeometry::kSelectorWidth);
    EXPECT_EQ(g.HeaderRect(5).right(), g.ClientSize().width() - 2);
    // The fields are equally wide, so the last column must keep its width though another field now
    // stands in it.
    EXPECT_EQ(g.CellRect(0, 5).width(), before.width());
    EXPECT_EQ(g.Layout().LastColWidth(), g.CellRect(0, 5).width() + 1);
    // A shift must not leave painting switched off.
    EXPECT_TRUE(g.IsPaintEnabled());
}

TEST_F(GridScroll, FormLayoutPagesThroughTheFieldLines) {
    db.CreateTable(QStringLiteral("Eight"), {{"A", dbText, 5},
                                             {"B", dbText, 5},
                                             {"C", dbText, 5},
                                             {"D", dbText, 5},
                                             {"E", dbText, 5},
                                             {"F", dbText, 5},
                                             {"G", dbText, 5},
                                             {"H", dbText, 5}});
    db.Execute(QStringLiteral("INSERT INTO Eight VALUES ('a','b','c','d','e','f','g','h')"));
    set = db.Open(QStringLiteral("SELECT * FROM Eight"));
    // A grid of one row uses the form layout, with the fields below each other, and eight are more
    // than it can show at once.
    under = std::make_unique<GridUnderTest>(owner, *set, 1);
    ASSERT_TRUE(grid().Layout().HasMoreFields());
    grid().OnCellKey(VK_NEXT);
    EXPECT_EQ(Where().first, 4); // a screenful less one field
    grid().OnCellKey(VK_NEXT);
    // The second page gains two fields, not four, and the paging state must be over once the key
    // is handled.
    EXPECT_EQ(Where().first, 6);
    EXPECT_FALSE(grid().IsPagingRight());
    // In this layout the vertical bar goes through the fields: a line down leads from field 6 to
    // field 7.
    grid().OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(Where().first, 7);
}

} // namespace
