// The wait cursor of a wait on another program's lock: up while the wait lasts, over whatever cursor
// showed, and down again to that one; never a second wait cursor over one already shown, nor one left
// behind.
#include "core/LockWaitCursor.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/ui/CWaitCursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>

namespace {

// The override cursor's shape; none without one.
std::optional<Qt::CursorShape> Shown() {
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

TEST(LockWaitCursor, ShowsTheWaitCursorOverWhatShowedAndGivesThatBack) {
    struct Case {
        const char *what;
        std::optional<Qt::CursorShape> before; // an override cursor already shown
    };
    const Case cases[] = {{"the widgets' own cursors", std::nullopt},
                          {"the help mode's cursor", Qt::WhatsThisCursor},
                          {"a long work's wait cursor", Qt::WaitCursor}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            QApplication::setOverrideCursor(QCursor(*c.before));
        {
            LockWaitCursor cursor;
            cursor.Show(true);
            EXPECT_EQ(Shown(), Qt::WaitCursor);
            cursor.Show(true); // another statement's wait, the first not told over
            cursor.Show(false);
            EXPECT_EQ(Shown(), c.before);
            cursor.Show(false);
            EXPECT_EQ(Shown(), c.before) << "an end told twice takes nothing more down";
            cursor.Show(true);
        }
        EXPECT_EQ(Shown(), c.before) << "a wait under way ends with the cursor's owner";
        if (c.before)
            QApplication::restoreOverrideCursor();
        EXPECT_EQ(Shown(), std::nullopt);
    }
}

// A real wait, as the program installs the cursor: over once the save failed, nothing left up.
TEST(LockWaitCursor, AWriteThatWaitedOutAnotherProgramsLockLeavesNoWaitCursor) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.mdb"));
    CDaoDatabase::CreateNew(path);
    CDaoDatabase db;
    db.Open(path);
    db.Execute(QStringLiteral("CREATE TABLE Notes (Note TEXT)"));
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        const LockWaitCursor cursor;
        EXPECT_THROW(db.BeginTrans(), CDaoException);
        EXPECT_EQ(Shown(), std::nullopt);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db.Close();
}

} // namespace
