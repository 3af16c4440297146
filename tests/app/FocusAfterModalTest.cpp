// Where the keys go once a dialog and its question are answered, in the real program under Xvfb, with a
// window manager and without one: Orders Received's Sort Options confirmed with OK and Yes, then Down
// moves the grid's current row and Alt+R opens the first menu, with no click in between.
#include "ProgramOnDesktop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace {

constexpr int kMenuTimeoutMs = 5000;
constexpr int kRounds = 6;
// How long the window manager is given to settle the focus after a window closed.
constexpr int kSettleMs = 500;
// The middle of the Sort button, in the form's own coordinates.
const QPoint kSortButton(301, 47);
const QString kProgramClass = QStringLiteral("^zarvo-orders$");

class FocusAfterModal : public ProgramOnDesktop {
protected:
    // The top of the uppermost current cell: the main grid's.
    static int CurrentRowTop(const MdiScreen &screen) {
        return screen.CurrentCells().isEmpty() ? -1 : screen.CurrentCells().first().top();
    }
    // A popup of the program's beside its main window.
    bool MenuOpened(const DesktopDriver &desktop) const {
        QElapsedTimer clock;
        clock.start();
        do {
            for (const QString &window : desktop.VisibleWindowsOfClass(kProgramClass))
                if (window != m_frame)
                    return true;
            QThread::msleep(100);
        } while (clock.elapsed() < kMenuTimeoutMs);
        return false;
    }
    bool Gone(const DesktopDriver &desktop, const QString &titlePattern) const {
        QElapsedTimer clock;
        clock.start();
        while (!desktop.VisibleWindows(titlePattern).isEmpty()) {
            if (clock.elapsed() > kWindowTimeoutMs)
                return false;
            QThread::msleep(100);
        }
        return true;
    }
};

TEST_P(FocusAfterModal, TheKeysGoToTheGridAfterTheSortIsConfirmed) {
    const DesktopDriver &desktop = Desktop();

    // The Suppliers form start-up opened is closed, then Orders Received opens from its menu.
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+w")}));
    ASSERT_TRUE(WaitFor([](const MdiScreen &screen) { return screen.Child().isEmpty(); }).Child().isEmpty());
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+b"), QStringLiteral("r")}));
    const MdiScreen opened = WaitFor([](const MdiScreen &shown) {
        return !shown.FormOrigin().isNull() && !shown.CurrentCells().isEmpty();
    });
    const QPoint origin = opened.FormOrigin();
    ASSERT_FALSE(origin.isNull()) << "the Orders Received form was not drawn";

    // The window manager hands the focus on after its own timing: a few rounds give it the chance.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // The pointer is moved off the button first: a move to where it stands never ends.
        ASSERT_TRUE(desktop.MovePointer(origin));
        ASSERT_TRUE(desktop.Click(origin + kSortButton));
        ASSERT_FALSE(desktop.WaitForWindow(QStringLiteral("Sort Options$"), kWindowTimeoutMs).isEmpty())
            << "no Sort Options dialog\n"
            << Output();
        // OK and Yes as the user presses them, each in the window that has the focus.
        ASSERT_TRUE(desktop.PressKeysWhereFocused({QStringLiteral("Return")}));
        ASSERT_FALSE(desktop.WaitForWindow(QStringLiteral("^Final Check $"), kWindowTimeoutMs).isEmpty())
            << "no Final Check question\n"
            << Output();
        ASSERT_TRUE(desktop.PressKeysWhereFocused({QStringLiteral("Return")}));
        ASSERT_TRUE(Gone(desktop, QStringLiteral("Sort Options$|^Final Check $")));
        // The re-query put the grid on its first record.
        MdiScreen screen = WaitFor([](const MdiScreen &shown) { return CurrentRowTop(shown) != -1; });
        const int firstRow = CurrentRowTop(screen);
        ASSERT_NE(firstRow, -1);
        QThread::msleep(kSettleMs);

        ASSERT_TRUE(desktop.PressKeysWhereFocused({QStringLiteral("Down")}));
        screen = WaitFor([firstRow](const MdiScreen &shown) { return CurrentRowTop(shown) > firstRow; });
        EXPECT_GT(CurrentRowTop(screen), firstRow) << "Down did not reach the grid";
        ASSERT_TRUE(desktop.PressKeysWhereFocused({QStringLiteral("alt+r")}));
        EXPECT_TRUE(MenuOpened(desktop)) << "Alt+R opened no menu";
        // The first Escape closes the menu, the second leaves the menu bar; Up goes back to the first
        // record for the next round.
        ASSERT_TRUE(desktop.PressKeysWhereFocused(
            {QStringLiteral("Escape"), QStringLiteral("Escape"), QStringLiteral("Up")}));
        if (HasFailure())
            break;
        screen = WaitFor([firstRow](const MdiScreen &shown) { return CurrentRowTop(shown) == firstRow; });
    }

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
}

INSTANTIATE_WITH_AND_WITHOUT_WINDOW_MANAGER(FocusAfterModal);

} // namespace
