// The database file moved away, replaced or deleted by another program while a customer's cascade delete
// runs: the delete is told as refused for that reason, and nothing of it reaches any file.
#include "MasterFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/DaoConnection.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"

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
        EXPECT_TRUE(Host().Boxes()[3].text.contains(
            QLatin1String("has been moved, renamed, replaced or deleted since it was opened, so nothing was "
                          "written to it")))
            << Host().Boxes()[3].text.toStdString();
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
