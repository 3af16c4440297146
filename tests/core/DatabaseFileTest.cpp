/*
 * Follows a database file through the application object: first open, start-up compaction,
 * password changes, and files that are damaged, foreign or held by someone else. A test makes a
 * file with MakeShippers, picks it with Select, queues an answer for each box it expects, and then
 * calls OpenDatabase or CompactAndOpenDatabase. It judges the result by the session, the boxes the
 * host recorded and the bytes on disk. Answers have to be queued before the call that shows the
 * box, and loops reset the host so that one round's boxes are not counted in the next.
 */
#include "CoreFixture.h"

#include "CopyAlteration.h"
#include "DaoErrorCheck.h"
#include "ScriptedUiHost.h"
#include "core/AppStartup.h"
#include "core/DatabaseSelection.h"
#include "core/SecurityFile.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <sqlite3.h>

namespace {

ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

QFileDevice::Permissions ModeBits(const QString &path) {
    // QFile::permissions also reports what the current user may do, as separate flags. Masking
    // them out lets a file only its owner may read compare equal to ReadOwner alone.
    return QFile::permissions(path) &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
            QFileDevice::WriteOther);
}

QByteArray Bytes(const QString &path) {
    QFile file(path);
    // A file that is missing or cannot be read gives the same empty array as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process id no process has: a child that has been waited for.
qint64 DeadPid() {
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    child.waitForStarted();
    // The id is taken while the child still sleeps, because QProcess reports 0 once it has ended.
    const qint64 pid = child.processId();
    child.waitForFinished();
    return pid;
}

int ShipperCount(CDaoDatabase &database) {
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Shippers"));
    return static_cast<int>(recordset.GetRecordCount());
}

// Another clerk's program holding the database exclusively, as its start-up compaction does, until it
// is told to let go.
class OtherProgramHolding {
public:
    explicit OtherProgramHolding(const QString &path) {
        // The helper program comes from the build as DAO_LOCK_HOLDER. Its first output line is
        // awaited for up to ten seconds, so that the test goes on only when the file is held;
        // tests check that the line is "open" before relying on it.
        m_process.start(QStringLiteral(DAO_LOCK_HOLDER), {path, QStringLiteral("exclusive")});
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~OtherProgramHolding() { LetGo(); }
    OtherProgramHolding(const OtherProgramHolding &) = delete;
    OtherProgramHolding &operator=(const OtherProgramHolding &) = delete;
    const QString &Answer() const { return m_answer; }
    void LetGo() {
        // Closing its input tells the helper to end, and waiting for that makes sure the file is
        // free on return. The destructor calls this again after a test has already let go, when
        // there is nothing left to wait for.
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_answer;
};

class DatabaseFileTest : public CoreTest {
public:
    QString MakeShippers(const QString &name, const QString &password = QString()) {
        const QString path = Path(name);
        // The builder holds the file exclusively until this function returns, so callers get a
        // path that is free to open.
        FixtureDatabase db(path, password);
        db.ApplicationTables();
        // Many rows, most of them deleted again, so that compaction has pages to give back; one
        // transaction, or each row would wait for its own commit to reach the disk.
        DaoTransaction transaction(db.Database());
        for (int i = 0; i < 600; ++i)
            db.Database().Execute(QStringLiteral("INSERT INTO Shippers (ShipperName) VALUES ('S%1 %2')")
                                      .arg(i, 4, 10, QLatin1Char('0'))
                                      .arg(QString(30, QLatin1Char('x'))));
        // The names run from 'S0000 xxx' to 'S0599 xxx'. 'S0003 xxx' sorts below 'S0004' and
        // stays, while 'S0004 xxx' is longer than the bound and sorts above it, so four rows
        // remain, the count the tests below expect.
        db.Database().Execute(QStringLiteral("DELETE FROM Shippers WHERE ShipperName >= 'S0004'"));
        transaction.Commit();
        return path;
    }

    // Picks the file without opening it, so that a test can look at the folder or queue answers in
    // between.
    void Select(const QString &path) {
        m_app->Session().SetDbPath(path);
        ASSERT_TRUE(m_app->SelectDatabase(false, true));
    }
};

} // namespace

TEST_F(DatabaseFileTest, FirstOpenMakesBothSecurityFilesReadableByTheOwnerOnly) {
    Select(MakeShippers(QStringLiteral("My.Orders.mdb")));
    // Nothing is written beside the file before it has opened as a database.
    EXPECT_FALSE(QFile::exists(m_app->Session().SecPath()));
    EXPECT_FALSE(QFile::exists(m_app->Session().PdbPath()));
    ASSERT_TRUE(m_app->OpenDatabase());
    EXPECT_EQ(m_app->Session().TitleSuffix(), QStringLiteral(" - my.orders.mdb"));
    // Only the last extension is replaced, and the case of the name is kept although the title
    // shows it in lower case.
    EXPECT_EQ(QFileInfo(m_app->Session().SecPath()).fileName(), QStringLiteral("My.Orders.sec"));
    EXPECT_EQ(QFileInfo(m_app->Session().PdbPath()).fileName(), QStringLiteral("My.Orders.pdb"));
    for (const QString &path : {m_app->Session().SecPath(), m_app->Session().PdbPath()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ModeBits(path), QFileDevice::ReadOwner);
        // The record has a fixed size: even an empty password fills kRecordSize bytes.
        EXPECT_EQ(Bytes(path).size(), SecurityFile::kRecordSize);
        EXPECT_EQ(SecurityFile::ParseRecord(Bytes(path)), QString());
    }
    // Rewritten in place although read-only; a deleted hidden copy comes back with the next write.
    QFile::remove(m_app->Session().PdbPath());
    ASSERT_TRUE(m_app->WriteSecurityFile(QStringLiteral("new;pw!"), false));
    EXPECT_EQ(SecurityFile::ParseRecord(Bytes(m_app->Session().SecPath())), QStringLiteral("new;pw!"));
    EXPECT_EQ(ModeBits(m_app->Session().SecPath()), QFileDevice::ReadOwner);
    EXPECT_TRUE(QFile::exists(m_app->Session().PdbPath()));
    // The password in memory is emptied first, so the value found after the read can only have
    // come from the file.
    m_app->Security().SetAdminPassword({});
    m_app->ReadSecurityFile();
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("new;pw!"));
}

TEST_F(DatabaseFileTest, CompactionRenamesTheCopyOverTheDatabase) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"), QStringLiteral("pw"));
    // The database has a password, and start-up takes it from this file; no answer to a box is
    // queued here, so the open has to succeed with it.
    SecurityFile::WriteRecordFile(Path(QStringLiteral("Ordersdb.sec")),
                                  SecurityFile::BuildRecord(QStringLiteral("pw")));
    // Files killed compactions left are stale: the database itself is complete. The older fixed name
    // is removed once the process named in it has ended.
    const QStringList stale = {Path(QStringLiteral("Ordersdb.mdb.compact-4242-0badf00d")),
                               Path(QStringLiteral("Ordersdb.mdb.compact-4242-0badf00d-journal")),
                               Path(QStringLiteral("TEMPXXX.MDB.%1.compacting").arg(DeadPid()))};
    // The test's own process id belongs to a live process, so this name stands for a compaction
    // that is still going on.
    const QString running =
        Path(QStringLiteral("TEMPXXX.MDB.%1.compacting").arg(QCoreApplication::applicationPid()));
    for (const QString &name : stale + QStringList{running}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    // The size is taken after the rows were deleted, so a smaller file later can only come from
    // the compaction.
    const qint64 before = QFileInfo(path).size();
    Select(path);
    m_app->CompactAndOpenDatabase();
    ASSERT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_LT(QFileInfo(path).size(), before);
    for (const QString &name : stale)
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(running)) << "another process's compaction may still be writing it";
    EXPECT_EQ(ShipperCount(*m_app->Session().Database()), 4);
    // The password stayed on the database throughout.
    m_app->CloseDatabase();
    CDaoDatabase other;
    EXPECT_TRUE(ThrowsDaoError([&] { other.Open(path, false, false, QStringLiteral(";pwd=")); },
                               daoErrNotValidPassword));
}

TEST_F(DatabaseFileTest, DatabaseInUseIsOpenedWithoutCompactionOrMessage) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"));
    const qint64 before = QFileInfo(path).size();
    CDaoDatabase holder;
    // Opened without exclusive use, so the application can still open the file beside it, but
    // compaction cannot have it alone.
    holder.Open(path);
    Select(path);
    m_app->CompactAndOpenDatabase();
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_EQ(QFileInfo(path).size(), before);
    // No answer was queued either; being unable to compact is no reason to trouble the user.
    EXPECT_TRUE(Host().Boxes().empty());
}

// A compacted copy that gave a record another rowid would lose it to the grids and the stock ledger:
// the user is told that the file was kept as it was, and it opens.
TEST_F(DatabaseFileTest, ACopyThatRenumberedRecordsIsToldAndTheDatabaseOpensAsItWas) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"));
    // Kept whole, so that the end of the test can compare every byte and not just the number of
    // rows.
    const QByteArray before = Bytes(path);
    Select(path);
    Host().AnswerBox(IDOK);
    {
        // The alteration is in force only within this block. It moves the last of the four rows
        // from rowid 4 to 104, so the copy still has four rows with the same contents, and a
        // comparison of counts alone would let it pass.
        const CopyAlteration renumbering(
            m_dir.path(),
            QStringLiteral(
                "UPDATE Shippers SET rowid = rowid + 100 WHERE rowid = (SELECT max(rowid) FROM Shippers)"));
        m_app->CompactAndOpenDatabase();
    }
    ASSERT_EQ(Host().Boxes().size(), 1u);
    const ScriptedUiHost::Box &box = Host().Boxes().front();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("The database '%1' was not compacted").arg(path)))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QLatin1String("The original database was kept as it was and is opened.")))
        << box.text.toStdString();
    EXPECT_EQ(box.icon, UINT(MB_ICONEXCLAMATION));
    ASSERT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_EQ(ShipperCount(*m_app->Session().Database()), 4);
    // The session is closed first, so the bytes are read when nothing of it is still open on the
    // file.
    m_app->CloseDatabase();
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(DatabaseFileTest, DatabaseNamedLikeTheCompactionFileIsKept) {
    // This is the fixed name that the old temporary files begin with. A clean-up that went by the
    // start of the name would delete the user's database.
    const QString path = MakeShippers(QStringLiteral("TEMPXXX.MDB"));
    Select(path);
    m_app->CompactAndOpenDatabase();
    ASSERT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_EQ(ShipperCount(*m_app->Session().Database()), 4);
}

TEST_F(DatabaseFileTest, ExitDropsOnlyTheEditorsTemporaryConfigTable) {
    // Each case says which columns the Config table gets, if there is one, and whether it must
    // still be there after the drop.
    struct Case {
        const char *what;
        bool withTableId;
        bool present;
        bool keptAfterExit;
        bool editorsColumns = false;
    };
    // The name alone does not decide: a table with a TableID stays, and so does one with just
    // ColPos and ColName. Only the table with the editor's full set of nine columns goes, and a
    // database without any Config table must pass through without an error.
    const Case cases[] = {{"editor's table", false, true, false, true},
                          {"application table named Config", true, true, true},
                          {"user's table named Config", false, true, true},
                          {"no Config table", false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The distance from the start of the array is the case's index, giving config0.mdb to
        // config3.mdb, so no case sees another's table.
        const QString path = Path(QStringLiteral("config%1.mdb").arg(&c - cases));
        {
            // The inner block ends the builder's exclusive hold before the file is opened again
            // below.
            FixtureDatabase db(path);
            if (c.present && c.withTableId)
                db.Table(QStringLiteral("Config"), {{"Name", dbText, 20}, {"TableID", dbInteger, 0, "13"}});
            else if (c.editorsColumns)
                db.Table(QStringLiteral("Config"), {{"ColPos", dbText, 255},
                                                    {"ColName", dbText, 255},
                                                    {"DataType", dbText, 255},
                                                    {"NumTextChars", dbText, 255},
                                                    {"GridColWidth", dbText, 255},
                                                    {"DefValue", dbText, 255},
                                                    {"ValidatnRule", dbText, 255},
                                                    {"Required", dbText, 255},
                                                    {"ZeroFldLen", dbText, 255}});
            else if (c.present)
                db.Table(QStringLiteral("Config"), {{"ColPos", dbText, 4}, {"ColName", dbText, 64}});
        }
        CDaoDatabase database;
        database.Open(path);
        AppStartup::DropTemporaryConfigTable(database);
        // Asking for the definition doubles as the test of existence: it throws
        // daoErrNotInCollection when the table is gone.
        CDaoTableDefInfo info;
        if (c.keptAfterExit)
            EXPECT_NO_THROW(database.GetTableDefInfo(QStringLiteral("Config"), info));
        else
            EXPECT_TRUE(ThrowsDaoError([&] { database.GetTableDefInfo(QStringLiteral("Config"), info); },
                                       daoErrNotInCollection));
    }
    EXPECT_TRUE(Host().Boxes().empty());
}

TEST_F(DatabaseFileTest, SystemPasswordChangeRewritesTheSecurityFile) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"));
    Select(path);
    ASSERT_TRUE(m_app->OpenDatabase());
    // The arguments are the old password and then the new one. Afterwards the password in memory,
    // the security file and the database have to agree, and the session has to be open again.
    ASSERT_TRUE(m_app->ChangeSystemPassword(path, QString(), QStringLiteral("s3cret")));
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("s3cret"));
    EXPECT_EQ(SecurityFile::ParseRecord(Bytes(m_app->Session().SecPath())), QStringLiteral("s3cret"));
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());

    // With another user in, the change is refused and the database opened again as it was.
    CDaoDatabase holder;
    // Opening with the new password also shows that the change reached the database itself.
    holder.Open(path, false, false, QStringLiteral(";pwd=s3cret"));
    // One answer for the refusal; the session has to come back open without a further box.
    Host().AnswerBox(IDOK);
    EXPECT_FALSE(m_app->ChangeSystemPassword(path, QStringLiteral("s3cret"), QStringLiteral("other")));
    EXPECT_TRUE(
        Host().Boxes().at(0).text.contains(QStringLiteral("You must have exclusive use of the database")));
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("s3cret"));
}

TEST_F(DatabaseFileTest, MissingSecurityFileIsRestoredFromItsHiddenCopy) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"), QStringLiteral("only copy"));
    const QByteArray record = SecurityFile::BuildRecord(QStringLiteral("only copy"));
    // Only the hidden copy is written, so it is the one place the password can be found.
    ASSERT_TRUE(SecurityFile::WriteRecordFile(Path(QStringLiteral("Ordersdb.pdb")), record));
    Select(path);
    // Selecting restores nothing by itself; the copy is used when the database is opened.
    EXPECT_FALSE(QFile::exists(m_app->Session().SecPath()));
    ASSERT_TRUE(m_app->OpenDatabase());
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("only copy"));
    EXPECT_EQ(SecurityFile::ParseRecord(Bytes(m_app->Session().SecPath())), QStringLiteral("only copy"));
    EXPECT_EQ(SecurityFile::ParseRecord(Bytes(m_app->Session().PdbPath())), QStringLiteral("only copy"));
    EXPECT_TRUE(Host().Boxes().empty());
}

TEST_F(DatabaseFileTest, HiddenCopyIsKeptWhenItsPasswordDoesNotOpenTheDatabase) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"), QStringLiteral("real"));
    const QByteArray stale = SecurityFile::BuildRecord(QStringLiteral("stale"));
    ASSERT_TRUE(SecurityFile::WriteRecordFile(Path(QStringLiteral("Ordersdb.pdb")), stale));
    Select(path);
    // The password in the copy is wrong, so the open fails with a box, and Cancel ends the
    // attempt.
    Host().AnswerBox(IDCANCEL);
    EXPECT_FALSE(m_app->OpenDatabase());
    EXPECT_FALSE(QFile::exists(m_app->Session().SecPath()));
    // The copy is compared byte for byte: a failed open must neither turn it into the security
    // file nor write over it with another password.
    EXPECT_EQ(Bytes(m_app->Session().PdbPath()), stale);
}

// Files that are no database of this program get nothing written beside them.
TEST_F(DatabaseFileTest, ForeignFilesGetNoSecurityFiles) {
    const QString real = MakeShippers(QStringLiteral("Real.mdb"));
    struct Case {
        const char *name;
        QByteArray content;
    };
    QByteArray random(4096, '\0');
    // Scattered but repeatable bytes: i = 0 gives 13, i = 1 gives 7932 % 251 = 151 and i = 2 gives
    // 38, so a failure shows again on the next run.
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The truncated case keeps the first 1500 bytes of a real database, so its start is right and
    // the rest is gone. The Jet case gives its length because it begins with a zero byte, which
    // would otherwise end the literal at once: 4 + 15 + 1 = 20 bytes, filled up to 2048.
    const Case cases[] = {
        {"Empty.mdb", QByteArray()},
        {"Random.mdb", random},
        {"Text.mdb", "Just some notes, not a database.\n"},
        {"Truncated.mdb", Bytes(real).left(1500)},
        {"Jet.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host().Reset();
        const QString path = Path(QString::fromLatin1(c.name));
        {
            // The block closes the file, so its contents are on disk before the application looks
            // at it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        Select(path);
        Host().AnswerBox(IDCANCEL);
        EXPECT_FALSE(m_app->OpenDatabase());
        // Checked for both files after each failed open, since a security file beside a foreign
        // file would suggest that it belongs to this program.
        EXPECT_FALSE(QFile::exists(m_app->Session().SecPath()));
        EXPECT_FALSE(QFile::exists(m_app->Session().PdbPath()));
    }
}

TEST_F(DatabaseFileTest, PasswordTheSecurityFileCannotHoldIsRefusedBeforeAnythingChanges) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"));
    Select(path);
    ASSERT_TRUE(m_app->OpenDatabase());
    // 70 CJK characters: 210 bytes of UTF-8.
    const QString tooLong(70, QChar(0x5BC6));
    // A single answer: the refusal is one box, with no second one about a database that had to be
    // opened again.
    Host().AnswerBox(IDOK);
    EXPECT_FALSE(m_app->ChangeSystemPassword(path, QString(), tooLong));
    EXPECT_TRUE(
        Host().Boxes().at(0).text.startsWith(QStringLiteral("The Administrator's password is too long")));
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_EQ(m_app->Security().AdminPassword(), QString());
    EXPECT_EQ(SecurityFile::ParseRecord(Bytes(m_app->Session().SecPath())), QString());
    // Memory and the security file were checked above; opening with an empty password now shows
    // that the database itself did not take the new one.
    m_app->CloseDatabase();
    CDaoDatabase other;
    EXPECT_NO_THROW(other.Open(path, false, false, QStringLiteral(";pwd=")));
}

TEST_F(DatabaseFileTest, SecurityFileThatCannotBeWrittenPutsTheOldPasswordBack) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"), QStringLiteral("old"));
    ASSERT_TRUE(SecurityFile::WriteRecordFile(Path(QStringLiteral("Ordersdb.sec")),
                                              SecurityFile::BuildRecord(QStringLiteral("old"))));
    Select(path);
    ASSERT_TRUE(m_app->OpenDatabase());
    // Nothing can be renamed over a folder that is not empty.
    QFile::remove(m_app->Session().SecPath());
    ASSERT_TRUE(QDir().mkpath(m_app->Session().SecPath() + QStringLiteral("/in the way")));
    // Two boxes are expected in this order: the security file could not be written, and then that
    // the password stays as it was.
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDOK);
    // The database, the security file and memory must not disagree, so a failed write of the file
    // has to leave the old password in force in all of them.
    EXPECT_FALSE(m_app->ChangeSystemPassword(path, QStringLiteral("old"), QStringLiteral("new")));
    ASSERT_EQ(Host().Boxes().size(), 2u);
    EXPECT_EQ(Host().Boxes()[0].text, QStringLiteral("Error in accessing Database Security file !!"));
    EXPECT_EQ(Host().Boxes()[1].text, QStringLiteral("The Administrator's password has not been changed !!"));
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("old"));
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    m_app->CloseDatabase();
    // Both ways are tried, as the old password opening the file would not by itself show that the
    // new one is refused. The object is closed between the two opens.
    CDaoDatabase other;
    EXPECT_NO_THROW(other.Open(path, false, false, QStringLiteral(";pwd=old")));
    other.Close();
    EXPECT_TRUE(ThrowsDaoError([&] { other.Open(path, false, false, QStringLiteral(";pwd=new")); },
                               daoErrNotValidPassword));
}

TEST_F(DatabaseFileTest, OpenFailureBoxEndsWithTheLayersDescription) {
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *said;
    };
    // Each kind of file has to give its own reason. The first literal holds zero bytes, so its
    // length of 4 + 15 = 19 is given.
    const Case cases[] = {
        {"jet.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(2000, '\0'),
         "Microsoft Access"},
        {"empty.mdb", QByteArray(), "is empty"},
        {"random.mdb", QByteArray(4096, '\x17'), "not a database of this program"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(Path(QLatin1String(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // The file object lives until the end of the round, so it is closed by hand to get the
        // bytes to disk before the open.
        file.close();
        Select(file.fileName());
        // Reset after Select, so that only the boxes of the open itself are looked at.
        Host().Reset();
        Host().AnswerBox(IDCANCEL);
        EXPECT_FALSE(m_app->OpenDatabase());
        ASSERT_FALSE(Host().Boxes().empty());
        const QString text = Host().Boxes().back().text;
        EXPECT_TRUE(text.startsWith(DatabaseSelection::OpenFailureText() + QStringLiteral("\n\n")))
            << text.toStdString();
        // Section -1 is the text after the last blank line: "A\n\nB" gives "B". The reason must
        // therefore be the final paragraph and not just appear somewhere in the box.
        EXPECT_TRUE(text.section(QStringLiteral("\n\n"), -1).contains(QLatin1String(c.said)))
            << text.toStdString();
    }
}

TEST_F(DatabaseFileTest, DamagedDatabaseIsToldNeverCompactedAndOpenedOnlyForReadingOnRequest) {
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "goes on read-only" : "declines");
        const QString path = MakeShippers(goOn ? QStringLiteral("Yes.mdb") : QStringLiteral("No.mdb"));
        DamageTable(path, "Shippers");
        // Taken after the damage was done, so the comparison at the end notices any write by the
        // application, whichever answer was given.
        const QByteArray damaged = Bytes(path);
        Select(path);
        Host().Reset();
        Host().AnswerBox(goOn ? IDYES : IDNO);
        // Declining leads on to the box that the database cannot be opened, which needs an answer
        // of its own; going on read-only shows no second box.
        if (!goOn)
            Host().AnswerBox(IDCANCEL);
        m_app->CompactAndOpenDatabase();
        ASSERT_FALSE(Host().Boxes().empty());
        EXPECT_TRUE(Host().Boxes().front().text.contains(QLatin1String("is damaged")))
            << Host().Boxes().front().text.toStdString();
        EXPECT_EQ(Host().Boxes().front().buttons, UINT(MB_YESNO));
        EXPECT_EQ(m_app->Session().Database()->IsOpen(), goOn);
        if (goOn) {
            // Open, but for reading only, so that no edit can land in a damaged file.
            EXPECT_FALSE(m_app->Session().Database()->CanUpdate());
        } else {
            EXPECT_TRUE(Host()
                            .Boxes()
                            .back()
                            .text.section(QStringLiteral("\n\n"), -1)
                            .contains(QLatin1String("damaged")));
        }
        // Closed before the bytes are compared, so that a write made on closing would be noticed
        // as well.
        m_app->CloseDatabase();
        EXPECT_EQ(Bytes(path), damaged) << "nothing was written over it";
    }
}

// A folder or a link that leads nowhere where the database was: no "not found" notice, but the open's
// failure box with the reason.
TEST_F(DatabaseFileTest, FolderOrLinkLoopInTheDatabasesPlaceIsNamedAsSuch) {
    struct Case {
        const char *name;
        const char *said;
    };
    const Case cases[] = {{"folder.mdb", "is a folder"}, {"loop.mdb", "round in a loop"}};
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.mdb")));
    // The two links point at each other. The first is made while its target does not yet exist,
    // which a symbolic link allows.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("loop2.mdb")), Path(QStringLiteral("loop.mdb"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("loop.mdb")), Path(QStringLiteral("loop2.mdb"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host().Reset();
        m_app->Session().SetDbPath(Path(QLatin1String(c.name)));
        // No answer is queued yet, so a "not found" box at this point would fail the test; the
        // path has to be kept as it was set.
        ASSERT_TRUE(m_app->SelectDatabase(true, true));
        EXPECT_EQ(m_app->Session().DbPath(), Path(QLatin1String(c.name)));
        Host().AnswerBox(IDCANCEL);
        m_app->CompactAndOpenDatabase();
        EXPECT_FALSE(m_app->Session().Database()->IsOpen());
        // Exactly one box: no notice about compaction comes before the failure box.
        ASSERT_EQ(Host().Boxes().size(), 1u);
        const QString text = Host().Boxes().back().text;
        EXPECT_TRUE(text.startsWith(DatabaseSelection::OpenFailureText() + QStringLiteral("\n\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.said))) << text.toStdString();
    }
}

// Two clerks starting together: the one who comes while the other's program compacts the file waits for
// the compaction under the wait cursor and opens the file without a box.
TEST_F(DatabaseFileTest, AStartWhileAnotherProgramCompactsWaitsForItAndOpensWithoutABox) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"));
    Select(path);
    OtherProgramHolding other(path);
    // The wait is only tested if the helper really has the file, so the test stops here otherwise.
    ASSERT_EQ(other.Answer(), QStringLiteral("open"));
    constexpr int kCompactionMs = 800;
    // The timer fires only when events are processed, so the application has to keep the event
    // loop running while it waits, or the helper would never let go.
    QTimer::singleShot(kCompactionMs, [&other] { other.LetGo(); });
    QElapsedTimer started;
    started.start();
    m_app->CompactAndOpenDatabase();
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    // Opening sooner than the helper lets go would mean that its exclusive hold did not count.
    EXPECT_GE(started.elapsed(), kCompactionMs);
    EXPECT_TRUE(Host().Boxes().empty());
    EXPECT_EQ(ShipperCount(*m_app->Session().Database()), 4);
}

// Held past the wait: a box says that another user has the file, and the user may try again once they let
// go, or give up; no box of a file that cannot be opened follows.
TEST_F(DatabaseFileTest, AFileStillHeldAfterTheWaitIsToldAsHeldAndMayBeTriedAgain) {
    const QString path = MakeShippers(QStringLiteral("Ordersdb.mdb"));
    for (const bool retries : {true, false}) {
        SCOPED_TRACE(retries ? "tries again once the other lets go" : "gives up");
        // Both rounds use the same file, the first ending with it opened and the second with it
        // left alone.
        Select(path);
        Host().Reset();
        OtherProgramHolding other(path);
        ASSERT_EQ(other.Answer(), QStringLiteral("open"));
        QElapsedTimer started;
        started.start();
        qint64 shownAfterMs = 0;
        // The callback runs while the box is up, before its answer takes effect. In the first
        // round the helper lets go there, so the retry that OK starts finds the file free; in the
        // second it keeps the file and Cancel gives up.
        Host().AnswerBox(retries ? IDOK : IDCANCEL, [&] {
            shownAfterMs = started.elapsed();
            if (retries)
                other.LetGo();
        });
        m_app->CompactAndOpenDatabase();
        // The database ends up open only in the round that tried again.
        EXPECT_EQ(m_app->Session().Database()->IsOpen(), retries);
        EXPECT_GE(shownAfterMs, 3000) << "the box came before the wait for a compaction was over";
        // One box in either round: a retry that succeeds says nothing more, and giving up is not
        // followed by the box of a failed open.
        ASSERT_EQ(Host().Boxes().size(), 1u);
        const ScriptedUiHost::Box &box = Host().Boxes().front();
        EXPECT_TRUE(box.text.startsWith(
            QStringLiteral("The database '%1' is opened exclusively by another user").arg(path)))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1String("Do you wish to try again ?"))) << box.text.toStdString();
        EXPECT_EQ(box.buttons, UINT(MB_OKCANCEL));
        // The session lets go of the file here, or the helper of the next round could not take it
        // exclusively.
        m_app->CloseDatabase();
    }
}
