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

#include <sqlite3.h>

namespace {

// The middle of the Edit Rec. button, in the Suppliers form's own coordinates.
const QPoint kEditButton(226, 68);
// Right presses from the first column to ContactName.
constexpr int kColumnsToContact = 2;
// Around the pointer's hot spot: wherever the theme's cursors draw.
constexpr int kPointerReach = 24;
// The engine waits three seconds for the lock before the save gives up.
constexpr int kLockWaitMs = 3000;
const QString kTyped = QStringLiteral("Typed Contact");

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
    QString StoredContact() const {
        return Query(QStringLiteral("SELECT ContactName FROM Suppliers WHERE SupplierID = 1"))
            .value(0)
            .value(0);
    }

    sqlite3 *m_other = nullptr;
};

TEST_P(CloseUnderLock, AFormClosedWhileAnotherProgramReadsWaitsUnderTheWaitCursorAndKeepsTheEdit) {
    const DesktopDriver &desktop = Desktop();
    const MdiScreen opened = WaitFor([](const MdiScreen &shown) {
        return !shown.FormOrigin().isNull() && !shown.CurrentCells().isEmpty();
    });
    const QPoint origin = opened.FormOrigin();
    ASSERT_FALSE(origin.isNull()) << "the Suppliers form was not drawn";
    const QString stored = StoredContact();

    ASSERT_TRUE(desktop.MovePointer(origin));
    ASSERT_TRUE(desktop.Click(origin + kEditButton));
    ASSERT_TRUE(desktop.PressKeys(m_frame, QStringList(kColumnsToContact, QStringLiteral("Right"))));
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(desktop.TypeText(m_frame, kTyped));
    // The pointer rests on the form's empty rows, where no box opens.
    const QPoint pointer = opened.CurrentCells().first().center() + QPoint(0, 200);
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
