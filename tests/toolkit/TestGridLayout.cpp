// The grid's layout rules without a database: default widths, the fit to the parent, window sizes, the
// column shift at the edges, and the return of untouched characters.
#include "platform/dao/DaoConstants.h"
#include "toolkit/GridColumnShift.h"
#include "toolkit/GridGeometry.h"
#include "toolkit/UntouchedText.h"

#include <gtest/gtest.h>

namespace {

using namespace GridGeometry;

// Text takes 4 per character up to 80 characters, so 5 gives 20 and 80 gives 320, but at 81 the
// width drops to a fixed 80. A Long is 80 wide too, unless the date flag (68) or the date-time
// flag (95) is set.
TEST(GridLayout, DefaultWidthsByTypeAndSize) {
    struct Case {
        const char *name;
        short type;
        long size;
        bool date, dateTime;
        int width;
    };
    const Case cases[] = {
        {"text of 80", dbText, 80, false, false, 320},
        {"text of 81", dbText, 81, false, false, 80},
        {"text of 5", dbText, 5, false, false, 20},
        {"long", dbLong, 4, false, false, 80},
        {"long date column", dbLong, 4, true, false, 68},
        {"long date-time column", dbLong, 4, false, true, 95},
        {"integer", dbInteger, 2, false, false, 80},
        {"currency", dbCurrency, 8, false, false, 72},
        {"date", dbDate, 8, false, false, 64},
        {"memo has no size", dbMemo, 0, false, false, 80},
        {"boolean", dbBoolean, 1, false, false, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefaultFieldWidth(c.type, c.size, 0, c.date, c.dateTime), c.width);
    }
    EXPECT_EQ(DefaultFieldWidth(dbLong, 4, 2, false, false), 88); // the extra goes into every factor
}

TEST(GridLayout, ColumnsFitTheParentsWidth) {
    const int widths[] = {40, 40, 40, 40, 40, 40, 40, 40};
    struct Case {
        int parentRight;
        int fit;
        bool tooWide;
    };
    // The parent's width has to hold more than the bare columns: seven columns of 40 take 280, yet
    // 300 fits only six, and 80 fits one rather than two. At 30 not even one column has room, but
    // the count is still 1, with tooWide set.
    const Case cases[] = {{2000, 8, false}, {300, 6, true}, {80, 1, true}, {30, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parentRight);
        bool tooWide = false;
        EXPECT_EQ(FitColumns(widths, 8, c.parentRight, &tooWide), c.fit);
        EXPECT_EQ(tooWide, c.tooWide);
    }
}

TEST(GridLayout, WindowSizes) {
    const int widths[] = {50, 100};
    // The sums are written out by part: 150 is the two column widths together and 10 * 17 the ten
    // rows, which makes 181 by 208. With both flags set the height grows to 236.
    EXPECT_EQ(RowLayoutSize(widths, 2, 10, false, false), QSize(11 + 150 + 2 + 18, 10 * 17 + 32 + 6));
    EXPECT_EQ(RowLayoutSize(widths, 2, 10, true, true).height(), 10 * 17 + 38 + 12 + 16);
    const QSize scrollable = FormLayoutSize(120, 5, false, false, false);
    const QSize single = FormLayoutSize(120, 5, false, true, false);
    EXPECT_EQ(scrollable, QSize(360, 5 * 17 + 22 + 12));
    // Comparing two sizes isolates one flag: the second takes 12 off the height, and the first
    // adds 17 to the width.
    EXPECT_EQ(scrollable.height() - single.height(), 12);
    EXPECT_EQ(FormLayoutSize(120, 5, true, true, false).width() - single.width(), 17);
}

// The current field is firstField + col, and a plain move at an edge scrolls the view without
// changing that sum: 0 + 5 becomes 5 + 0. Near the end the scroll stops at N - fit, here 12 - 6 =
// 6, so 5 + 5 becomes 6 + 4. keepsCurrent is false just for the two wraps, where right on field 11
// of 12 goes back to firstField 0 and left on field 0 goes to firstField 6.
TEST(GridLayout, ColumnShiftAtTheEdges) {
    using Shift = GridColumnShift;
    struct Case {
        const char *name;
        Shift::Direction direction;
        Shift::Input in;
        int firstField, col;
        bool relayout, keepsCurrent;
    };
    // F, L, N, fit, col, pageLeft, pageRight, thumb
    const Case cases[] = {
        {"right inside the row", Shift::Right, {0, 5, 12, 6, 2}, 0, 2, false, true},
        {"right at the edge, five more", Shift::Right, {0, 5, 20, 6, 5}, 5, 0, true, true},
        {"right at the edge keeps the field", Shift::Right, {0, 7, 20, 8, 7}, 5, 2, true, true},
        {"right near the end by one", Shift::Right, {5, 5, 12, 6, 5}, 6, 4, true, true},
        {"right on the last field wraps", Shift::Right, {6, 5, 12, 6, 5}, 0, 5, true, false},
        {"right page inside the row", Shift::Right, {0, 5, 12, 6, 1, false, true}, 0, 4, true, true},
        {"right page at the edge", Shift::Right, {0, 5, 20, 6, 5, false, true}, 5, 4, true, true},
        {"right while thumb tracking", Shift::Right, {0, 5, 20, 6, 5, false, false, true}, 1, 4, true, true},
        {"left inside the row", Shift::Left, {3, 5, 12, 6, 2}, 3, 2, false, true},
        {"left on field 0 wraps", Shift::Left, {0, 5, 12, 6, 0}, 6, 0, true, false},
        {"left at the edge by a screen", Shift::Left, {6, 5, 12, 6, 0}, 1, 5, true, true},
        {"left at the edge near the start", Shift::Left, {3, 5, 12, 6, 0}, 0, 3, true, true},
        {"left while thumb tracking", Shift::Left, {6, 5, 12, 6, 0, false, false, true}, 1, 4, true, true},
        {"left page inside the row", Shift::Left, {3, 5, 12, 6, 4, true}, 3, 1, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Shift::Result result = Shift::Compute(c.direction, c.in);
        EXPECT_EQ(result.firstField, c.firstField);
        EXPECT_EQ(result.col, c.col);
        EXPECT_EQ(result.relayout, c.relayout);
        EXPECT_EQ(result.keepsCurrent, c.keepsCurrent);
    }
}

// A cell shows a tab, a carriage return and a line feed as one mark each, so stored text and cell
// text line up character for character. Marks outside the edited part must come back as what they
// stood for: when y becomes Y between two tabs, both tabs return. A mark typed where none was
// stored becomes a line feed.
TEST(GridLayout, UntouchedCharactersComeBack) {
    const QChar mark = UntouchedText::kLineBreakMark;
    struct Case {
        const char *name;
        QString stored;
        QString edited;
        QString restored;
    };
    const Case cases[] = {
        {"unchanged", "a\tb\r\nc", QString("a") + mark + "b" + mark + mark + "c", "a\tb\r\nc"},
        {"appended", "a\r\nb", QString("a") + mark + mark + "b!", "a\r\nb!"},
        {"middle replaced", "x\ty\tz", QString("x") + mark + "Y" + mark + "z", "x\tY\tz"},
        {"all replaced", "a\tb", "new", "new"},
        {"typed break", "ab", QString("a") + mark + "b", "a\nb"},
        {"emptied", "a\tb", "", ""},
        {"from nothing", "", "typed", "typed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UntouchedText::Restore(c.stored, c.edited), c.restored);
    }
    EXPECT_EQ(UntouchedText::ToCellText("a\tb\nc\rd"), QString("a") + mark + "b" + mark + "c" + mark + "d");
}

} // namespace
