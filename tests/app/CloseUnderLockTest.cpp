// A form closed in the real program while another program holds the file's read lock, with a window
// manager and without one: Edit Rec. clicked and a contact typed into Suppliers, then Ctrl+F4. The
// pointer shows the wait cursor while the save waits, the lock's box follows, the form stays open on the
// edit, and once the lock is gone Ctrl+F4 saves the contact and closes the form.
#include "ProgramOnDesktop.h"
#include "XwdScreen.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <functional>

#include <sqlite3.h>

namespace {

// The middles of the Edit Rec. and Cancel Edits buttons, from the top left corner of the grid's current
// cell as the form opens (its first record's first column).
const QPoint kEditButton(204, -69);
const QPoint kCancelEditsButton(284, -69);
// Clicks given to Edit Rec.: a window manager may still be placing the window at the first.
constexpr int kEditClicks = 3;
// Right presses from the first column to ContactName.
constexpr int kColumnsToContact = 2;
// Around the pointer's hot spot: wherever the theme's cursors draw.
constexpr int kPointerReach = 24;
// The engine waits three seconds for the lock before the save gives up.
constexpr int kLockWaitMs = 3000;
const QString kTyped = QStringLiteral("Typed Contact");
// How long a click or the typing is given to show.
constexpr int kChangeTimeoutMs = 3000;

class CloseUnderLock : public ProgramOnDesktop {
protected:
    void TearDown() override {
        EndOtherRead();
        ProgramOnDesktop::TearDown();
    }
    // Another program's read transaction, as the sqlite3 shell's "BEGIN; SELECT ...;".
    void OtherProgramReads() {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(m_database).constData(), &m_other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_other, "BEGIN; SELECT count(*) FROM Suppliers;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void EndOtherRead() {
        if (!m_other)
            return;
        sqlite3_exec(m_other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_other);
        m_other = nullptr;
    }
    // Runs the action and looks at the screen until the rectangle changed; false when it never did.
    bool ChangesOnScreen(const QRect &rect, const std::function<bool()> &action) const {
        XwdScreen before;
        if (!before.Load(m_server.ScreenFile()) || !action())
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kChangeTimeoutMs) {
            XwdScreen now;
            if (now.Load(m_server.ScreenFile()) && XwdScreen::ChangedPixels(before, now, rect) > 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    QString StoredContact() const {
        return Query(QStringLiteral("SELECT ContactName FROM Suppliers WHERE SupplierID = 1"))
            .value(0)
            .value(0);
    }

    sqlite3 *m_other = nullptr;
};

TEST_P(CloseUnderLock, AFormClosedWhileAnotherProgramReadsWaitsUnderTheWaitCursorAndKeepsTheEdit) {
    const DesktopDriver &desktop = Desktop();
    const MdiScreen opened = WaitFor([](const MdiScreen &shown) { return !shown.CurrentCells().isEmpty(); });
    ASSERT_FALSE(opened.CurrentCells().isEmpty()) << "the Suppliers form was not drawn";
    const QPoint cell = opened.CurrentCells().first().topLeft();
    const QString stored = StoredContact();

    // Cancel Edits comes alive once the edit began; the typing shows in the first row.
    const QRect cancelEdits(cell + kCancelEditsButton - QPoint(20, 8), QSize(40, 16));
    bool editing = false;
    for (int click = 0; click < kEditClicks && !editing; ++click) {
        ASSERT_TRUE(desktop.MovePointer(cell + QPoint(0, 100)));
        editing = ChangesOnScreen(cancelEdits, [&] { return desktop.Click(cell + kEditButton); });
    }
    ASSERT_TRUE(editing) << "no edit began";
    ASSERT_TRUE(desktop.PressKeys(m_frame, QStringList(kColumnsToContact, QStringLiteral("Right"))));
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+a")}));
    const QRect firstRow = opened.CurrentCells().first().adjusted(0, 0, 400, 0);
    ASSERT_TRUE(ChangesOnScreen(firstRow, [&] { return desktop.TypeText(m_frame, kTyped); })) << "not typed";
    // The pointer rests on the form's empty rows, where no box opens; rows further right stay as they
    // are while the form is open.
    const QPoint pointer = opened.CurrentCells().first().center() + QPoint(0, 200);
    const QRect stillForm(pointer + QPoint(200, -kPointerReach), QSize(200, 2 * kPointerReach));
    ASSERT_TRUE(desktop.MovePointer(pointer));
    QThread::msleep(500);
    XwdScreen idle;
    ASSERT_TRUE(idle.Load(m_server.ScreenFile()));
    const QRect pointerRect(pointer - QPoint(kPointerReach, kPointerReach),
                            pointer + QPoint(kPointerReach, kPointerReach));

    OtherProgramReads();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+F4")}));
    int looks = 0;
    while (clock.elapsed() < kLockWaitMs - 500) {
        QThread::msleep(300);
        XwdScreen now;
        if (clock.elapsed() < 500 || !now.Load(m_server.ScreenFile()) ||
            !desktop.VisibleWindows(kTitlePattern).isEmpty())
            continue;
        ++looks;
        EXPECT_EQ(XwdScreen::ChangedPixels(idle, now, stillForm), 0) << "the form went, look " << looks;
        EXPECT_GT(XwdScreen::ChangedPixels(idle, now, pointerRect), 0)
            << "the pointer shows as idle, look " << looks;
    }
    EXPECT_GT(looks, 2) << "the wait ended before the screen could be seen";
    const QString box = desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << "no box of the locked save\n" << Output();
    EXPECT_GE(clock.elapsed(), kLockWaitMs - 200);
    ASSERT_TRUE(desktop.PressKeys(box, {QStringLiteral("Return")}));
    EndOtherRead();
    EXPECT_EQ(StoredContact(), stored);
    EXPECT_FALSE(WaitFor([](const MdiScreen &shown) { return !shown.Child().isEmpty(); }).Child().isEmpty())
        << "the form stays open";

    // The lock gone, the same key saves what was typed and closes the form.
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+F4")}));
    EXPECT_TRUE(WaitFor([](const MdiScreen &shown) { return shown.Child().isEmpty(); }).Child().isEmpty())
        << "the form did not close";
    EXPECT_TRUE(desktop.VisibleWindows(kTitlePattern).isEmpty()) << "a box after the save";
    EXPECT_EQ(StoredContact(), kTyped);
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
}

INSTANTIATE_WITH_AND_WITHOUT_WINDOW_MANAGER(CloseUnderLock);

} // namespace
