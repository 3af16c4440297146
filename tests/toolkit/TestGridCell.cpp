/*
 * Sends key, mouse, focus and clipboard events to a CGridCell and checks its text, colours, typing
 * mode and the messages it passes to the grid. RecordingOwner keeps those messages in order, so a
 * test clears the list, sends its events and compares what arrived. Left and Right belong to the
 * text while the cell is in typing mode and go to the grid once it has ended. A shown text waits
 * beside the one the line edit holds, so some tests read both. The paste test also scripts the
 * answers to message boxes.
 */
#include "ScriptedUiHost.h"
#include "TestGridFixture.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CGridCell.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>

namespace {

// A cell of a grid window; the same window stands for the grid's owner, so every message lands in one
// list in the order it was sent.
class GridCellTest : public ::testing::Test {
protected:
    // The 2 and 3 are the cell's position, which come back as wParam and lParam of a click, and 77
    // comes back with WM_GRID_ACTIVATED.
    GridCellTest() : cell(&window, &window, &window, 10, 10, 100, 17, 2, 3, 77) {}

    void SetUp() override {
        window.show();
        // Drops whatever was recorded while the window was shown, so tests can count messages from
        // nothing.
        window.Clear();
    }

    void Press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&cell, key);
    }

    // The virtual keys the cell handed to the grid.
    std::vector<WPARAM> ForwardedKeys() const {
        std::vector<WPARAM> keys;
        for (const GridMessage &m : window.Messages()) {
            if (m.message == WM_CELL_KEY)
                keys.push_back(m.wParam);
        }
        return keys;
    }

    // Declared before the cell, which holds its address: members are built in this order and
    // destroyed in reverse, so the window outlives the cell.
    RecordingOwner window;
    CGridCell cell;
};

TEST_F(GridCellTest, TakesItsPlaceAndStartsWhiteAndNotCurrent) {
    // The cell is one pixel smaller each way than the size asked for: 100 by 17 gives 99 by 16.
    EXPECT_EQ(cell.geometry(), QRect(10, 10, 99, 16));
    EXPECT_FALSE(cell.m_bCurrent);
    EXPECT_EQ(cell.m_crBack, CGridCell::kWhite);
    // The cell at 0, 0 starts out as the current one and highlighted, unlike the fixture's cell at
    // 2, 3.
    CGridCell first(&window, &window, &window, 0, 0, 50, 17, 0, 0, 77);
    EXPECT_TRUE(first.m_bCurrent);
    EXPECT_EQ(first.m_crBack, CGridCell::kHighlight);
}

// A shown text waits for the cell's next event; a text set directly, or typed, replaces it.
TEST_F(GridCellTest, AShownTextIsLaidOutByTheNextEventAndGivesWayToOneSetDirectly) {
    cell.setText(QStringLiteral("Before"));
    cell.ShowText(QStringLiteral("A text wider than the cell is, shown from its start"));
    // text() already answers with the waiting text, while displayText() still gives what the line
    // edit holds.
    EXPECT_EQ(cell.text(), QStringLiteral("A text wider than the cell is, shown from its start"));
    EXPECT_EQ(cell.displayText(), QStringLiteral("Before"));
    // The event says nothing about the text; its arrival alone makes the cell take over the
    // waiting one. The caret then goes to 0, so a text wider than the cell shows its beginning.
    QEvent anyEvent(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&cell, &anyEvent);
    EXPECT_EQ(cell.displayText(), cell.text());
    EXPECT_EQ(cell.cursorPosition(), 0);

    cell.ShowText(QStringLiteral("Pending"));
    cell.setText(QStringLiteral("Set"));
    QCoreApplication::sendEvent(&cell, &anyEvent);
    EXPECT_EQ(cell.text(), QStringLiteral("Set"));
    EXPECT_EQ(cell.displayText(), QStringLiteral("Set"));
    // Set back to what the editor still holds while another text waits.
    cell.ShowText(QStringLiteral("Pending"));
    // The line edit already holds "Set", so comparing with its content alone would find nothing to
    // change and leave "Pending" in force.
    cell.setText(QStringLiteral("Set"));
    EXPECT_EQ(cell.text(), QStringLiteral("Set"));

    cell.SetEditable(true);
    // The waiting "12" has to reach the line edit before a key is handled, or the 5 would be added
    // to the older text.
    cell.ShowText(QStringLiteral("12"));
    cell.setFocus();
    QTest::keyClick(&cell, Qt::Key_End);
    QTest::keyClick(&cell, Qt::Key_5);
    EXPECT_EQ(cell.text(), QStringLiteral("125"));
    EXPECT_TRUE(cell.m_bModified);
}

// A memo longer than a line edit's usual limit is shown and kept whole, shown, set or typed into.
TEST_F(GridCellTest, AMemoLongerThanTheUsualLimitIsKeptWhole) {
    // QLineEdit cuts its text at 32767 characters unless told otherwise, so both 40000 and the
    // doubled 80000 would come back shorter under that limit.
    const QString memo(40000, QLatin1Char('m'));
    cell.ShowText(memo);
    cell.ApplyShownText();
    // The qualified call reads what the line edit itself holds, not the cell's own text(), which
    // can answer with a text still waiting.
    EXPECT_EQ(cell.QLineEdit::text().size(), memo.size());
    cell.setText(memo + memo);
    EXPECT_EQ(cell.QLineEdit::text().size(), 2 * memo.size());

    CGridCell editable(&window, &window, &window, 10, 30, 100, 17, 1, 1, 77);
    editable.SetEditable(true);
    // Starts exactly at the usual limit, so the one character typed below is the first beyond it.
    editable.setText(QString(32767, QLatin1Char('x')));
    editable.setFocus();
    QTest::keyClick(&editable, Qt::Key_End);
    QTest::keyClick(&editable, Qt::Key_Y);
    EXPECT_EQ(editable.text().size(), 32768);
}

TEST_F(GridCellTest, ACellThatIsNotEditableTakesNoTypingButStillMoves) {
    cell.setText(QStringLiteral("Alfreds"));
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Home})
        Press(key);
    EXPECT_EQ(cell.text(), QStringLiteral("Alfreds"));
    EXPECT_FALSE(cell.m_bModified);
    for (Qt::Key key :
         {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right})
        Press(key);
    // The list also covers the four keys pressed first, so it shows that none of them was handed
    // to the grid.
    EXPECT_EQ(ForwardedKeys(), (std::vector<WPARAM>{VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT}));
}

TEST_F(GridCellTest, ForwardedKeysCarryTheRepeatCountInTheHighWord) {
    Press(Qt::Key_Down);
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ((window.Messages()[0].lParam >> 16) & 0xFFFF, 1);
}

// An arrow that finds the caret unable to move only ends typing mode, and the next one goes to the
// grid. In "right twice at the end" the typed d leaves the caret after abcd, the first Right stays
// there and the second is forwarded. Up needs no such step and is forwarded at once.
TEST_F(GridCellTest, ArrowsLeaveTypingModeOnlyAtTheTextsEdge) {
    struct Case {
        const char *name;
        const char *text;
        std::vector<Qt::Key> keys;
        std::vector<WPARAM> forwarded;
    };
    const Case cases[] = {
        // Typing leaves the caret at the end: the first Right stays, the second goes to the next column.
        {"right at the end", "abc", {Qt::Key_D, Qt::Key_Right}, {}},
        {"right twice at the end", "abc", {Qt::Key_D, Qt::Key_Right, Qt::Key_Right}, {VK_RIGHT}},
        {"left twice at the start", "abc", {Qt::Key_Home, Qt::Key_Left, Qt::Key_Left}, {VK_LEFT}},
        {"left inside the text", "abc", {Qt::Key_D, Qt::Key_Left, Qt::Key_Left}, {}},
        {"empty text", "", {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Left}, {VK_LEFT}},
        // Delete never counts as a caret that stayed, so it never ends typing mode.
        {"delete at the end",
         "abc",
         {Qt::Key_D, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Right},
         {}},
        {"up while typing", "abc", {Qt::Key_D, Qt::Key_Up}, {VK_UP}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own cell, because typing mode left over from one row would change what
        // the next row's keys do.
        CGridCell fresh(&window, &window, &window, 10, 30, 100, 17, 2, 3, 77);
        fresh.SetEditable(true);
        fresh.setText(QLatin1String(c.text));
        window.Clear();
        for (Qt::Key key : c.keys)
            QTest::keyClick(&fresh, key);
        EXPECT_EQ(ForwardedKeys(), c.forwarded);
    }
}

// Home and End only move the caret, so they start typing mode and Home takes the highlight off,
// but the cell does not count as modified. Backspace is the first key here that changes the text.
TEST_F(GridCellTest, HomeAndEndStartTypingWithoutMarkingTheCell) {
    cell.SetEditable(true);
    cell.SetHighlight(true);
    cell.setText(QStringLiteral("abc"));
    Press(Qt::Key_Home);
    EXPECT_TRUE(cell.IsTyping());
    EXPECT_FALSE(cell.m_bModified);
    EXPECT_EQ(cell.m_crBack, CGridCell::kWhite);
    Press(Qt::Key_End);
    EXPECT_FALSE(cell.m_bModified);
    Press(Qt::Key_Backspace);
    EXPECT_TRUE(cell.m_bModified);
    EXPECT_EQ(cell.text(), QStringLiteral("ab"));
}

TEST_F(GridCellTest, LosingTheFocusEndsTypingMode) {
    cell.SetEditable(true);
    cell.setFocus();
    Press(Qt::Key_A);
    EXPECT_TRUE(cell.IsTyping());
    // Sent straight to the cell, so the result does not depend on whether the window system really
    // moves the focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&cell, &focusOut);
    EXPECT_FALSE(cell.IsTyping());
}

// The tab, the carriage return, the no-break space and the blank at the end must come back as
// stored after an edit elsewhere in the text; otherwise typing one character would change others
// unseen.
TEST_F(GridCellTest, EditingKeepsTheCharactersTheUserDidNotTouch) {
    const QString stored = QStringLiteral("Line\tone\rtwo\u00A0three ");
    cell.SetEditable(true);
    cell.setText(stored);
    EXPECT_EQ(cell.text(), stored);
    EXPECT_FALSE(cell.m_bModified);
    Press(Qt::Key_End);
    QTest::keyClicks(&cell, QStringLiteral("x"));
    EXPECT_EQ(cell.text(), stored + u'x');
    const QString memo(40000, u'm');
    cell.setText(memo);
    EXPECT_EQ(cell.text().size(), memo.size());
}

// The grid's answer to WM_CELL_CLICK decides: 0 takes the press and 1 refuses it. The highlight
// appears only when the press is taken and the cell is not editable, while WM_GRID_ACTIVATED
// follows the click message in all three cases.
TEST_F(GridCellTest, APressAsksTheGridAndAlwaysActivatesTheOwner) {
    struct Case {
        const char *name;
        bool editable;
        LRESULT answer;
        bool highlighted;
    };
    const Case cases[] = {
        {"taken, not editable", false, 0, true},
        {"taken, editable", true, 0, false},
        {"refused", false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cell.SetEditable(c.editable);
        cell.SetHighlight(false);
        window.Clear();
        window.Answer = [&](UINT message, WPARAM, LPARAM) { return message == WM_CELL_CLICK ? c.answer : 0; };
        QTest::mouseClick(&cell, Qt::LeftButton);
        ASSERT_EQ(window.Messages().size(), 2u);
        EXPECT_EQ(window.Messages()[0].message, WM_CELL_CLICK);
        EXPECT_EQ(window.Messages()[0].wParam, 2u);
        EXPECT_EQ(window.Messages()[0].lParam, 3);
        EXPECT_EQ(window.Messages()[1].message, WM_GRID_ACTIVATED);
        EXPECT_EQ(window.Messages()[1].wParam, 77u);
        EXPECT_EQ(cell.m_crBack == CGridCell::kHighlight, c.highlighted);
    }
    // The handler refers to a row of this test's table, while the window lives on until the
    // fixture is destroyed, so it is removed here.
    window.Answer = nullptr;
}

// The state before the press decides: without the highlight the press starts typing, with it the
// cell ends up out of typing mode, even though it was typing a moment ago.
TEST_F(GridCellTest, APressOnTheUnhighlightedCurrentCellStartsTyping) {
    cell.SetEditable(true);
    QTest::mouseClick(&cell, Qt::LeftButton);
    EXPECT_TRUE(cell.IsTyping());
    cell.SetHighlight(true);
    QTest::mouseClick(&cell, Qt::LeftButton);
    EXPECT_FALSE(cell.IsTyping());
}

// The text NULL is treated like an empty one, and a cell that is not editable reports no double
// click whatever it holds.
TEST_F(GridCellTest, DoubleClickTellsTheGridOnlyAboutEditableText) {
    struct Case {
        const char *text;
        bool editable;
        bool sent;
    };
    const Case cases[] = {
        {"www.example.com", true, true},
        {"", true, false},
        {"NULL", true, false},
        {"www.example.com", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        cell.SetEditable(c.editable);
        cell.setText(QLatin1String(c.text));
        window.Clear();
        QTest::mouseDClick(&cell, Qt::LeftButton);
        std::vector<GridMessage> doubleClicks;
        // A double click begins with an ordinary press, whose messages are recorded too, so only
        // WM_GRID_DBLCLK is counted.
        for (const GridMessage &m : window.Messages()) {
            if (m.message == WM_GRID_DBLCLK)
                doubleClicks.push_back(m);
        }
        ASSERT_EQ(doubleClicks.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(doubleClicks[0].wParam, 3u);
        }
        // QLineEdit selects the word under the pointer on a double click; the cell must end up
        // with nothing selected.
        EXPECT_EQ(cell.selectedText(), QString());
    }
}

TEST_F(GridCellTest, PaintsTheHighlightAsWhiteOnDarkBlue) {
    // The text is emptied so that no letter can lie under the pixel read below, near the right
    // edge at half height.
    cell.setText(QString());
    cell.SetHighlight(true);
    EXPECT_EQ(cell.grab().toImage().pixelColor(cell.width() - 3, cell.height() / 2), QColor(0, 0, 120));
    cell.SetHighlight(false);
    EXPECT_EQ(cell.grab().toImage().pixelColor(cell.width() - 3, cell.height() / 2), QColor(255, 255, 255));
}

} // namespace

// A paste no field could keep is told before anything is laid out, and the cell keeps its text; any
// other paste goes in as typed.
TEST_F(GridCellTest, APasteNoFieldCouldKeepIsToldAndLeavesTheCellAsItWas) {
    struct Case {
        const char *name;
        QString pasted;
        const char *told; // nothing when the paste goes in
    };
    const Case cases[] = {
        {"ten megabytes", QString(10 * 1024 * 1024, QChar(u'x')), "characters long"},
        {"a NUL inside", QStringLiteral("Main") + QChar(u'\0') + QStringLiteral("Street"), "NUL"},
        {"a street", QStringLiteral(" Street"), nullptr},
    };
    cell.SetEditable(true);
    cell.setFocus();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiHost &host = ScriptedUiHost::Instance();
        // The host is one shared instance, so boxes and answers from an earlier row are cleared
        // first.
        host.Reset();
        cell.setText(QStringLiteral("Main"));
        // The caret goes after "Main", so the last row's paste must give "Main Street".
        cell.setCursorPosition(4);
        QGuiApplication::clipboard()->setText(c.pasted);
        // The answer has to be queued before the key is sent, because the box comes up while the
        // paste is being handled.
        if (c.told)
            host.AnswerBox(IDOK);
        QTest::keyClick(&cell, Qt::Key_V, Qt::ControlModifier);
        if (c.told) {
            ASSERT_EQ(host.Boxes().size(), 1u);
            EXPECT_TRUE(host.Boxes().front().text.contains(QLatin1String(c.told)));
            EXPECT_EQ(cell.text(), QStringLiteral("Main"));
        } else {
            EXPECT_TRUE(host.Boxes().empty());
            EXPECT_EQ(cell.text(), QStringLiteral("Main Street"));
        }
        host.CheckAllAnswersUsed();
    }
}
