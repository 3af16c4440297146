// The database file moved away, replaced or deleted by another program while a customer's cascade delete
// or key change runs: the save is told as refused for that reason, and nothing of it reaches any file.
#include "MasterFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/DaoConnection.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <string>

namespace {

QByteArray Bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows of the file now at path, read by a connection of its own; -1 when it cannot be read.
int StoredCount(const QString &path, const char *sql) {
    sqlite3 *db = nullptr;
    int count = -1;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

bool ExecuteOn(const QString &path, const char *sql) {
    sqlite3 *db = nullptr;
    const bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                      nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// What the other program does, once, the moment the test's trigger calls it: the cascade has written
// the orders, the lines and the customer's own delete by then, and only the commit is left.
struct OtherProgram {
    QStringList command;
    bool done = false;

    static void Run(sqlite3_context *context, int, sqlite3_value **) {
        auto *other = static_cast<OtherProgram *>(sqlite3_user_data(context));
        if (!other->done)
            other->done = QProcess::execute(other->command.first(), other->command.mid(1)) == 0;
        sqlite3_result_null(context);
    }
};

testing::AssertionResult ToldAsMoved(const QString &box) {
    if (box.contains(QLatin1String("has been moved, renamed, replaced or deleted since it was opened, so "
                                   "nothing was written to it")))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << box.toStdString();
}

constexpr const char *kBakerLines = "SELECT count(*) FROM OrderDetails WHERE CustomerID = 'BAKER'";

} // namespace

TEST(MovedDatabase, ACascadeDeleteMetByAMoveBeforeItsCommitIsRolledBackAndTold) {
    struct Case {
        const char *what;
        const char *tool;
        bool replaced;
        bool moved;
    };
    const Case cases[] = {
        {"renamed", "mv", false, true},
        {"replaced", "mv", true, false},
        {"deleted", "rm", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        const QString path = world.m_app->Session().DbPath();
        const QString other = world.m_dir.filePath(QStringLiteral("other.mdb"));
        world.Execute(
            QStringLiteral("CREATE TRIGGER OtherProgramMoves AFTER DELETE ON Customers BEGIN SELECT "
                           "other_program_moves(); END"));
        ASSERT_TRUE(QFile::copy(path, other));
        const QByteArray replacement = Bytes(other);
        const int lines = StoredCount(path, kBakerLines);
        ASSERT_GT(lines, 0);
        OtherProgram program;
        if (c.replaced)
            program.command = QStringList{QStringLiteral("mv"), other, path};
        else if (c.moved)
            program.command = QStringList{QStringLiteral("mv"), path, other};
        else
            program.command = QStringList{QStringLiteral("rm"), path};
        ASSERT_EQ(sqlite3_create_function_v2(world.m_database.Connection().Handle(), "other_program_moves", 0,
                                             SQLITE_UTF8, &program, OtherProgram::Run, nullptr, nullptr,
                                             nullptr),
                  SQLITE_OK);
        CMasterView *view = world.OpenAt(SLOT_CUSTOMERS, 0);
        ASSERT_NE(view, nullptr);
        for (const int answer : {IDOK, IDYES, IDYES, IDOK})
            Host().AnswerBox(answer);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        EXPECT_TRUE(program.done);
        ASSERT_EQ(Host().Boxes().size(), 4u);
        EXPECT_TRUE(ToldAsMoved(Host().Boxes()[3].text));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        if (c.replaced) {
            EXPECT_EQ(Bytes(path), replacement);
        } else if (c.moved) {
            EXPECT_EQ(StoredCount(other, kBakerLines), lines) << "the cascade stayed in the file moved away";
        } else {
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

// A customer's key change carried into its orders and lines, long as on a large file: the customer has
// thousands of wide lines, more pages than the engine's cache holds, so the engine writes pages into the
// file, and syncs the journal first, early in the cascade; a trigger makes each line's update slow.
// Another program moves the file away then, puts another database on its name and opens that a tenth of
// a second later. By then the cascade has noticed and rolled back, taking its journal away: the other
// program finds its own file whole, the one moved away holds the lines as they were, and the save is
// told as refused.
TEST(MovedDatabase, AKeyChangeCascadeMetByAReplacementWhileItRunsLeavesTheNewFileWhole) {
    MasterFormWorld world;
    const QString path = world.m_app->Session().DbPath();
    const QString moved = world.m_dir.filePath(QStringLiteral("moved.mdb"));
    const QString replacement = world.m_dir.filePath(QStringLiteral("other.mdb"));
    world.Execute(QStringLiteral(
        "INSERT INTO OrderDetails (OrderID, CustomerID, CustomerName, ProductName, QtyPerUnit, UnitPrice, "
        "Quantity, LineDiscount, ProdID, TableID) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "SELECT OrderID, CustomerID, CustomerName, ProductName, printf('%.1000c', 'x'), UnitPrice, Quantity, "
        "LineDiscount, ProdID, TableID FROM OrderDetails, n WHERE CustomerID = 'BAKER'"));
    world.Execute(QStringLiteral(
        "CREATE TRIGGER SlowLine AFTER UPDATE OF CustomerID ON OrderDetails BEGIN SELECT count(*) FROM (WITH "
        "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) SELECT i FROM n); END"));
    ASSERT_TRUE(QFile::copy(path, replacement));
    ASSERT_TRUE(ExecuteOn(replacement, "DELETE FROM OrderDetails WHERE rowid % 2 = 0"));
    const int replacementLines = StoredCount(replacement, "SELECT count(*) FROM OrderDetails");
    const int lines = StoredCount(path, kBakerLines);
    CMasterView *view = world.OpenAt(SLOT_CUSTOMERS, 0);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    ASSERT_EQ(grid.GetFieldText(0, false), QStringLiteral("BAKER"));
    grid.BeginEdit();
    Host().AnswerBox(IDYES);
    grid.SetFieldTextAndCommit(QStringLiteral("BAKRS"), 0);
    Host().AnswerBox(IDOK);
    QProcess other;
    other.start(QStringLiteral(DAO_LOCK_HOLDER), {path, QStringLiteral("replace-mid-write"), replacement,
                                                  moved, QStringLiteral("OrderDetails")});
    ASSERT_TRUE(other.waitForStarted(10000));
    EXPECT_FALSE(MasterFormWorld::Save(grid));
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(other.readAllStandardOutput().trimmed().toStdString(), "ok " + std::to_string(replacementLines))
        << "the new file as the other program found it";
    ASSERT_EQ(Host().Boxes().size(), 2u);
    EXPECT_TRUE(ToldAsMoved(Host().Boxes()[1].text));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(StoredCount(moved, kBakerLines), lines) << "the lines in the file moved away";
    EXPECT_TRUE(grid.m_bEditMode);
    EXPECT_TRUE(grid.EndEdit(true, 1));
}
