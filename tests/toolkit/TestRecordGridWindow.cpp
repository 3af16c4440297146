// The grid's window: where its labels and cells stand, a few pixels of what it paints (the dotted grid,
// the highlight, the row arrow), and the cells' keys, clicks and typing reaching the grid.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ContextHelpMode.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CCaptionLabel.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace GridGeometry;

class GridWindow : public ::testing::Test {
protected:
    // Numbers: ID (Long, 80 pixels) and Name (Text 20, 80 pixels).
    CRecordGrid &Build(int records, int rows, bool hint = false) {
        db.CreateNumberedTable(QStringLiteral("Numbers"), records);
        set = db.Open(QStringLiteral("SELECT * FROM Numbers ORDER BY ID"));
        settings[0] = -1;
        settings[GridSettings::kHintLine] = hint;
        MakeAllEditable(settings);
        owner.show();
        grid = std::make_unique<CRecordGrid>(&owner, 0x800F, 5, 7, set.get(), rows, settings, 0,
                                             rows == 1 ? 1 : -1, nullptr, false, 120, 5, 0);
        return *grid;
    }
    QColor Pixel(const QImage &image, QPoint client) {
        return image.pixelColor(client + QPoint(kClientEdge, kClientEdge));
    }

    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    int settings[GridSettings::kSize] = {};
    std::unique_ptr<CRecordGrid> grid;
};

TEST_F(GridWindow, RowLayoutPlacesTitleHeadersCellsAndSelectors) {
    CRecordGrid &g = Build(8, 5);
    EXPECT_EQ(g.geometry(), QRect(5, 7, 11 + 160 + 2 + 18, 5 * 17 + 38));
    EXPECT_EQ(g.m_pTitleLabel->geometry(), QRect(2, 2, g.m_nWidth - 18, 17));
    EXPECT_EQ(g.m_pTitleLabel->Text(), QStringLiteral("Numbers Table - browse - rec: 1"));
    EXPECT_EQ(g.m_pHeaderLabels[0]->geometry(), QRect(2 + 10, 2 + 17, 82, 15));
    EXPECT_EQ(g.m_pHeaderLabels[1]->geometry(), QRect(2 + 92, 2 + 17, 81, 15));
    EXPECT_EQ(g.m_pHeaderLabels[1]->Text(), QStringLiteral("Name"));
    EXPECT_EQ(g.m_pCells[0][0]->geometry(), QRect(2 + 11, 2 + 33, 79, 15));
    EXPECT_EQ(g.m_pCells[2][1]->geometry(), QRect(2 + 92, 2 + 33 + 34, 79, 15));
    EXPECT_EQ(g.m_pRowSelectors[1]->geometry(), QRect(2, 2 + 49, 10, 17));
    EXPECT_EQ(g.m_pCells[3][1]->text(), QStringLiteral("Name 4"));
    EXPECT_EQ(g.m_pCornerLabel->geometry(), QRect(2, 2 + 17, 10, 15));
}

TEST_F(GridWindow, AHintLineMovesTheRowsDown) {
    CRecordGrid &g = Build(3, 4, true);
    ASSERT_NE(g.m_pHintLabel, nullptr);
    EXPECT_EQ(g.m_pHintLabel->geometry(), QRect(2, 2 + 17, g.m_nWidth - 18, 16));
    EXPECT_EQ(g.m_pCells[0][0]->geometry().top(), 2 + 49);
    EXPECT_EQ(g.m_nHeight, 4 * 17 + 38 + 16);
}

TEST_F(GridWindow, FormLayoutPutsAFieldOnEachLine) {
    CRecordGrid &g = Build(3, 1);
    EXPECT_EQ(g.m_nWidth, 360);
    EXPECT_EQ(g.m_pHeaderLabels[1]->geometry(), QRect(2, 2 + 34, 119, 17));
    EXPECT_EQ(g.m_pHeaderLabels[1]->Text(), QStringLiteral("Name"));
    EXPECT_EQ(g.m_pCells[0][1]->geometry(), QRect(2 + 120, 2 + 34, 239, 15));
    EXPECT_EQ(g.m_pCells[0][1]->text(), QStringLiteral("Name 1"));
}

TEST_F(GridWindow, PaintsTheDottedGridTheHighlightAndTheArrow) {
    CRecordGrid &g = Build(8, 5);
    const QImage image = g.grab().toImage();
    const QColor black(0, 0, 0), white(255, 255, 255), highlight(0, 0, 120);
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    // The line under row 0 at y = 48, dots at odd x from the selector on; the line after column 0 at x = 91.
    EXPECT_EQ(Pixel(image, {11, 48}), black);
    EXPECT_EQ(Pixel(image, {12, 48}), white);
    EXPECT_EQ(Pixel(image, {91, 33}), black);
    EXPECT_EQ(Pixel(image, {91, 34}), white);
    EXPECT_EQ(Pixel(image, {90, 40}), white);     // the gap between the cells
    EXPECT_EQ(Pixel(image, {80, 40}), highlight); // the current cell
    EXPECT_EQ(Pixel(image, {80, 57}), white);     // the cell below it
    EXPECT_EQ(Pixel(image, {4, 32 + 8}), black);  // the arrow on row 0's selector
    EXPECT_EQ(Pixel(image, {4, 49 + 8}), face);   // row 1's selector is a plain frame
    EXPECT_EQ(Pixel(image, {0, 49}), white);
}

TEST_F(GridWindow, TheHighlightAndArrowFollowAMove) {
    CRecordGrid &g = Build(8, 5);
    g.MoveNext();
    const QImage image = g.grab().toImage();
    EXPECT_EQ(Pixel(image, {80, 40}), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(image, {80, 57}), QColor(0, 0, 120));
    EXPECT_EQ(Pixel(image, {4, 49 + 8}), QColor(0, 0, 0));
    EXPECT_TRUE(g.m_pRowSelectors[1]->IsBitmapShown());
    EXPECT_FALSE(g.m_pRowSelectors[0]->IsBitmapShown());
}

// The current cell is painted as the others and then turned white on the highlight: every pixel of
// it, the edges of the letters too, lies between the two, and its text is there in white.
TEST_F(GridWindow, TheCurrentCellShowsItsTextWhiteOnTheHighlight) {
    CRecordGrid &g = Build(8, 5);
    g.SetCurrentColumn(1);
    const QImage image = g.grab().toImage();
    struct Case {
        const char *what;
        CGridCell *cell;
        bool highlighted;
    };
    for (const Case &c : {Case{"current", g.m_pCells[0][1], true}, Case{"below", g.m_pCells[1][1], false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.cell->m_crBack == CGridCell::kHighlight, c.highlighted);
        int textPixels = 0;
        int strayPixels = 0;
        const QRect cell = c.cell->geometry();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // White to the highlight (0, 0, 120), or white to black.
                const int blue = c.highlighted ? 120 + 135 * pixel.red() / 255 : pixel.red();
                if (std::abs(pixel.red() - pixel.green()) > 1 || std::abs(pixel.blue() - blue) > 2)
                    ++strayPixels;
                if (c.highlighted ? pixel.red() > 200 : pixel.red() < 60)
                    ++textPixels;
            }
        EXPECT_EQ(strayPixels, 0);
        EXPECT_GT(textPixels, 10) << "the text Name 1 in the cell";
    }
}

// Columns of other widths shifted into view put their cells and headers where the grid has them.
TEST_F(GridWindow, ShiftedColumnsMoveTheirCellsAndHeaders) {
    // 40, 44, 48, ... pixels wide.
    db.CreateTable(QStringLiteral("Wide"), {{"F0", dbText, 10},
                                            {"F1", dbText, 11},
                                            {"F2", dbText, 12},
                                            {"F3", dbText, 13},
                                            {"F4", dbText, 14},
                                            {"F5", dbText, 15},
                                            {"F6", dbText, 16},
                                            {"F7", dbText, 17},
                                            {"F8", dbText, 18},
                                            {"F9", dbText, 19},
                                            {"F10", dbText, 20},
                                            {"F11", dbText, 21}});
    db.Execute(QStringLiteral("INSERT INTO Wide VALUES ('a','b','c','d','e','f','g','h','i','j','k','l')"));
    set = db.Open(QStringLiteral("SELECT * FROM Wide"));
    owner.resize(400, 300);
    owner.show();
    grid = std::make_unique<CRecordGrid>(&owner, 0x800F, 0, 0, set.get(), 4, settings, 0, -1, nullptr, false,
                                         120, 5, 0);
    CRecordGrid &g = *grid;
    ASSERT_TRUE(g.Layout().HasMoreFields());
    auto places = [&g] {
        QList<QRect> rects;
        for (int col = 0; col < g.Layout().VisibleCols(); ++col)
            rects << g.m_pCells[0][col]->geometry();
        return rects;
    };
    const QList<QRect> before = places();
    for (int col = 0; col < g.Layout().VisibleCols(); ++col)
        g.NextColumn();
    ASSERT_NE(g.Layout().FirstField(), 0);
    EXPECT_NE(places(), before);
    for (int row = 0; row < g.Cursor().Rows(); ++row)
        for (int col = 0; col < g.Layout().VisibleCols(); ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            EXPECT_EQ(g.m_pCells[row][col]->geometry(),
                      g.CellRect(row, col).translated(kClientEdge, kClientEdge));
            if (row == 0) {
                EXPECT_EQ(g.m_pHeaderLabels[col]->geometry(),
                          g.HeaderRect(col).translated(kClientEdge, kClientEdge));
            }
        }
}

// A row the windows around the grid cover gets its cells when a window grows or scrolls it into view,
// with what the grid holds for it by then: its record, and the current mark of a move made meanwhile.
TEST_F(GridWindow, RowsOutOfViewGetTheirCellsWhenTheyComeIntoView) {
    owner.resize(400, 100); // the grid at y 7: rows 0 to 3 lie in view
    CRecordGrid &g = Build(30, 10);
    EXPECT_NE(g.m_pCells[3][1], nullptr);
    EXPECT_EQ(g.m_pCells[4][1], nullptr);
    for (int i = 0; i < 5; ++i)
        g.MoveNext();
    ASSERT_EQ(g.CurrentPosition(), 5);
    // The current cell takes the focus, out of view or not, so that no typing goes elsewhere.
    ASSERT_NE(g.m_pCells[5][1], nullptr);
    EXPECT_EQ(g.m_pCells[5][1]->text(), QStringLiteral("Name 6"));
    EXPECT_EQ(g.m_pCells[6][1], nullptr);
    owner.resize(400, 400);
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        ASSERT_NE(g.m_pCells[row][1], nullptr);
        EXPECT_TRUE(g.m_pCells[row][1]->isVisible());
        EXPECT_EQ(g.m_pCells[row][1]->text(), QStringLiteral("Name %1").arg(row + 1));
    }
    EXPECT_TRUE(g.m_pCells[5][0]->m_bCurrent);
    EXPECT_EQ(g.m_pCells[5][0]->m_crBack, CGridCell::kHighlight);

    QScrollArea area;
    area.resize(300, 120);
    auto *view = new RecordingOwner;
    view->resize(400, 600);
    area.setWidget(view);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    CRecordGrid scrolled(view, 0x8010, 0, 0, set.get(), 10, settings, 0, -1, nullptr, false, 120, 5, 0);
    EXPECT_EQ(scrolled.m_pCells[9][1], nullptr);
    area.verticalScrollBar()->setValue(120); // the grid's lower half in view
    ASSERT_NE(scrolled.m_pCells[9][1], nullptr);
    EXPECT_EQ(scrolled.m_pCells[9][1]->text(), QStringLiteral("Name 10"));
}

TEST_F(GridWindow, FirstShowTellsTheOwnerTheState) {
    owner.Clear();
    Build(3, 5);
    EXPECT_EQ(owner.Names(), (QStringList{"STATECHANGED", "RECORDCHANGED 0"}));
}

TEST_F(GridWindow, KeysAndClicksInTheCellsMoveTheGrid) {
    CRecordGrid &g = Build(8, 5);
    QTest::keyClick(g.m_pCells[0][0], Qt::Key_Down);
    EXPECT_EQ(g.CurrentPosition(), 1);
    EXPECT_TRUE(g.m_pCells[1][0]->m_bCurrent);
    EXPECT_EQ(g.m_pCells[1][0]->m_crBack, CGridCell::kHighlight);
    owner.Clear();
    QTest::mouseClick(g.m_pCells[3][1], Qt::LeftButton);
    EXPECT_EQ(g.CurrentPosition(), 3);
    EXPECT_TRUE(g.m_pCells[3][1]->m_bCurrent);
    EXPECT_EQ(owner.Names().last(), QStringLiteral("ACTIVATED"));
    EXPECT_EQ(g.m_pTitleLabel->Text(), QStringLiteral("Numbers Table - browse - rec: 4"));
}

TEST_F(GridWindow, TextTypedIntoACellIsSavedByTheMove) {
    CRecordGrid &g = Build(8, 5);
    g.BeginEdit();
    g.SetCurrentColumn(1);
    CGridCell *cell = g.m_pCells[0][1];
    QTest::keyClick(cell, Qt::Key_End);
    QTest::keyClicks(cell, QStringLiteral("!"));
    EXPECT_TRUE(cell->m_bModified);
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(g.CurrentPosition(), 1);
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 1")), QStringList{"Name 1!"});
    EXPECT_FALSE(cell->m_bModified);
}

TEST_F(GridWindow, DeletingTheGridSavesThePendingEdit) {
    CRecordGrid &g = Build(3, 5);
    g.BeginEdit();
    g.SetCurrentColumn(1);
    g.m_pCells[0][1]->setText(QStringLiteral("Kept"));
    g.m_pCells[0][1]->m_bModified = true;
    grid.reset();
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 1")), QStringList{"Kept"});
}

TEST_F(GridWindow, CellsShowTheirTextFromItsStart) {
    CRecordGrid &g = Build(3, 5);
    db.Execute(QStringLiteral("UPDATE Numbers SET Name = 'A name far wider than its cell' WHERE ID = 2"));
    set->Requery();
    g.ResetToFirst(false);
    g.MoveNext(); // the current cell too
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.m_pCells[row][1]->cursorPosition(), 0);
    }
    EXPECT_EQ(g.m_pCells[1][1]->text(), QStringLiteral("A name far wider than its cell"));
}

// The end of each operation leaves the page's other cells alone, but not one whose caret something
// moved since: a text set straight into it, or a click's selection.
TEST_F(GridWindow, ACellNotCurrentWhoseCaretMovedShowsFromItsStartAgain) {
    CRecordGrid &g = Build(3, 5);
    g.BeginEdit();
    CGridCell *other = g.m_pCells[1][1];
    other->setText(QStringLiteral("A name far wider than its cell"));
    ASSERT_NE(other->cursorPosition(), 0);
    g.SetCurrentColumn(1);
    EXPECT_EQ(other->cursorPosition(), 0) << "after a text set into it";
    other->setSelection(2, 5);
    g.SetCurrentColumn(0);
    EXPECT_FALSE(other->hasSelectedText()) << "after a selection in it";
    EXPECT_EQ(other->cursorPosition(), 0);
}

// Typing leaves the caret at the end of a long text, and the save and a new search give the cell the
// text it already holds: it must still show from the start, as the cell below with the same text does.
TEST_F(GridWindow, ALongTextTypedShowsFromItsStartAfterTheSaveAndANewSearch) {
    CRecordGrid &g = Build(4, 5);
    db.Execute(QStringLiteral("UPDATE Numbers SET Name = 'Street Delicatesse' WHERE ID = 1"));
    db.Execute(QStringLiteral("UPDATE Numbers SET Name = 'Street Delicatessen' WHERE ID = 3"));
    set->Requery();
    g.ResetToFirst(false);
    g.BeginEdit();
    g.SetCurrentColumn(1);
    CGridCell *edited = g.m_pCells[0][1];
    QTest::keyClick(edited, Qt::Key_End);
    QTest::keyClicks(edited, QStringLiteral("n"));
    QTest::keyClick(edited, Qt::Key_Down);
    ASSERT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 1")),
              QStringList{"Street Delicatessen"});
    const auto shownAsTheOther = [&] {
        QApplication::processEvents();
        return edited->grab().toImage() == g.m_pCells[2][1]->grab().toImage();
    };
    EXPECT_TRUE(shownAsTheOther()) << "after the save";
    g.EndEdit(true, 1);
    set->Requery();
    g.ResetToFirst(true);
    EXPECT_TRUE(shownAsTheOther()) << "after a new search";
}

// A page scrolled many times between two paints lays its texts out once, when the events come round;
// what the cells give meanwhile is already what they show.
TEST_F(GridWindow, ScrolledCellsGiveTheirNewTextsAtOnceAndShowThemByTheNextPaint) {
    CRecordGrid &g = Build(30, 5);
    QApplication::processEvents();
    for (int i = 0; i < 12; ++i)
        g.MoveNext();
    const int top = g.CurrentPosition() - 4;
    ASSERT_EQ(top, 8);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.m_pCells[row][1]->text(), QStringLiteral("Name %1").arg(top + row + 1));
        EXPECT_EQ(g.m_pCells[row][1]->displayText(), QStringLiteral("Name %1").arg(row + 1));
    }
    QApplication::processEvents();
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.m_pCells[row][1]->displayText(), QStringLiteral("Name %1").arg(top + row + 1));
        EXPECT_EQ(g.m_pCells[row][1]->cursorPosition(), 0);
    }
}

// The press gives a cell the focus before the grid hears of it: a refused click must hand it back, or
// typing would go into a cell the grid never moved to.
TEST_F(GridWindow, ARefusedClickLeavesTheFocusOnTheCurrentCell) {
    CRecordGrid &g = Build(2, 5);
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    g.m_pCells[0][0]->setFocus();
    QTest::mouseClick(g.m_pCells[4][1], Qt::LeftButton); // below the last record
    EXPECT_EQ(QApplication::focusWidget(), g.m_pCells[0][0]);
    EXPECT_TRUE(g.m_pCells[0][0]->m_bCurrent);
    EXPECT_FALSE(g.m_pCells[4][1]->m_bCurrent);
    EXPECT_EQ(g.CurrentPosition(), 0);
    QTest::mouseClick(g.m_pCells[1][1], Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), g.m_pCells[1][1]);
    EXPECT_EQ(g.CurrentPosition(), 1);
}

// Tab and Shift+Tab go from field to field with the highlight, on to the next record after the last
// field, and the keys keep working where the focus went; in the one-record layout Tab goes down the
// fields.
TEST_F(GridWindow, TabAndShiftTabMoveTheCurrentCellFromFieldToField) {
    struct Case {
        const char *what;
        int rows;
        std::vector<std::pair<Qt::KeyboardModifiers, QPoint>> steps; // after each key: record, column
        Qt::Key arrow;
        QPoint afterArrow;
    };
    const Case cases[] = {
        {"rows",
         5,
         {{Qt::NoModifier, {0, 1}},
          {Qt::NoModifier, {1, 0}},
          {Qt::ShiftModifier, {0, 1}},
          {Qt::ShiftModifier, {0, 0}}},
         Qt::Key_Down,
         {1, 0}},
        {"one record", 1, {{Qt::NoModifier, {0, 1}}, {Qt::ShiftModifier, {0, 0}}}, Qt::Key_Down, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grid.reset();
        set.reset();
        db.Execute(QStringLiteral("DROP TABLE IF EXISTS Numbers"));
        CRecordGrid &g = Build(8, c.rows);
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        g.SetCurrentColumn(0);
        ASSERT_EQ(QApplication::focusWidget(), g.m_pCells[0][0]);
        const auto expectCurrent = [&g](QPoint expected) {
            int row = 0, col = 0;
            g.GetCurrentCell(&row, &col);
            EXPECT_EQ(QPoint(g.CurrentPosition(), col), expected);
            CGridCell *current = g.m_pCells[row][col];
            EXPECT_EQ(QApplication::focusWidget(), current);
            EXPECT_EQ(current->m_crBack, CGridCell::kHighlight);
        };
        for (const auto &[modifiers, expected] : c.steps) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            expectCurrent(expected);
        }
        QTest::keyClick(QApplication::focusWidget(), c.arrow);
        expectCurrent(c.afterArrow);
    }
}

// A view deleted with its grid as a Qt child: the grid goes after the view's own destructor has run.
TEST_F(GridWindow, AGridThatOutlivesItsOwnerNeverCallsIt) {
    struct Case {
        const char *what;
        bool ownerDeletesGridFirst;
        const char *stored;
    };
    const Case cases[] = {{"owner deletes its grid first", true, "Kept"},
                          {"grid deleted as a child", false, "Name 1"}};
    db.CreateNumberedTable(QStringLiteral("Numbers"), 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiHost::Instance().Reset();
        db.Execute(QStringLiteral("UPDATE Numbers SET Name = 'Name 1' WHERE ID = 1"));
        set = db.Open(QStringLiteral("SELECT * FROM Numbers ORDER BY ID"));
        struct View : RecordingOwner {
            ~View() override {
                if (deleteGridFirst)
                    delete grid;
            }
            bool deleteGridFirst = false;
            QPointer<CRecordGrid> grid;
        };
        auto *view = new View;
        view->deleteGridFirst = c.ownerDeletesGridFirst;
        settings[0] = -1;
        MakeAllEditable(settings);
        view->grid =
            new CRecordGrid(view, 0x800F, 5, 7, set.get(), 5, settings, 0, -1, nullptr, false, 120, 5, 0);
        view->grid->BeginEdit();
        view->grid->SetCurrentColumn(1);
        view->grid->m_pCells[0][1]->setText(QStringLiteral("Kept"));
        view->grid->m_pCells[0][1]->m_bModified = true;
        if (!c.ownerDeletesGridFirst)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        delete view;
        EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 1")),
                  QStringList{QString::fromLatin1(c.stored)});
        if (!c.ownerDeletesGridFirst) {
            ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
            EXPECT_TRUE(
                ScriptedUiHost::Instance().Boxes()[0].text.contains(QStringLiteral("RECORD NOT CHANGED")));
        }
        set.reset();
    }
}

TEST_F(GridWindow, TheRecordBarMovesRecordsAndShowsWhereTheGridWent) {
    CRecordGrid &g = Build(30, 5);
    QScrollBar *bar = g.findChild<QScrollBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->maximum(), 29);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(g.CurrentPosition(), 1);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(g.CurrentPosition(), 5);
    EXPECT_EQ(bar->value(), 5);
}

// In help mode the wheel turned over a grid's record bar, as over a dependency grid's, neither moves
// the record nor saves the edit pending in it; out of the mode it does both.
TEST_F(GridWindow, InHelpModeTheWheelOnTheRecordBarNeitherMovesNorSaves) {
    CRecordGrid &g = Build(30, 5);
    QScrollBar *bar = g.findChild<QScrollBar *>();
    ASSERT_NE(bar, nullptr);
    g.BeginEdit();
    g.SetCurrentColumn(1);
    CGridCell *cell = g.m_pCells[0][1];
    QTest::keyClick(cell, Qt::Key_End);
    QTest::keyClicks(cell, QStringLiteral("!"));
    ASSERT_TRUE(cell->m_bModified);
    const auto turnWheel = [bar] {
        const QPointF inside(bar->rect().center());
        QWheelEvent wheel(inside, bar->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    };
    ContextHelpMode mode(nullptr, [](QWidget *, QAction *) { ADD_FAILURE() << "the wheel asked for help"; });
    mode.Enter();
    turnWheel();
    EXPECT_EQ(g.CurrentPosition(), 0);
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 1")), QStringList{"Name 1"});
    EXPECT_TRUE(cell->m_bModified);
    mode.Leave();
    turnWheel();
    EXPECT_GT(g.CurrentPosition(), 0);
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Name FROM Numbers WHERE ID = 1")), QStringList{"Name 1!"});
}

} // namespace
