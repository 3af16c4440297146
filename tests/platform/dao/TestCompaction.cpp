// Compaction never harms the source, and a compacted copy takes the original's place only by one
// rename, so a failure at any step leaves a complete database where it was.
#include "../os/FullDisk.h"
#include "CopyAlteration.h"
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoWorkspace.h"
#include "platform/dao/DesignFaultSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace {

// Gives the tests a password-protected database with room to reclaim: 300 products are saved and
// the keys divisible by 3 deleted, which leaves 200 rows and gaps in the numbering. m_rows keeps
// those rows as they were at the start, and the tests compare against it after compacting,
// refusing or recovering.
class Compaction : public DaoFixture {
protected:
    void SetUp() override {
        CDaoDatabase::CreateNew(Path(), QStringLiteral("pw"));
        CDaoDatabase db;
        db.Open(Path(), false, false, kConnect);
        MakeProducts(db);
        // One transaction around the 300 inserts saves a commit for each of them.
        db.BeginTrans();
        for (int i = 0; i < 300; ++i)
            AddProduct(db, QStringLiteral("Product %1").arg(i));
        db.CommitTrans();
        // The space of these rows stays in the file, so a compacted copy can be smaller. The size
        // checks below depend on it.
        db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID % 3 = 0"), dbFailOnError);
        m_rows = Rows(Path());
    }

    // Each row the query reads (by default the products), its two fields joined.
    QStringList
    Rows(const QString &path,
         const QString &query = QStringLiteral("SELECT ProdID, ProductName FROM Products ORDER BY ProdID")) {
        // Opened read-only under its own connection, which ends with the call, so reading the rows
        // does not leave the database in use for a compaction that follows.
        CDaoDatabase db;
        db.Open(path, false, true, kConnect);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, query);
        QStringList rows;
        // The end is tested before the first read, so a query without rows gives an empty list.
        for (; !rs.IsEOF(); rs.MoveNext())
            rows << rs.GetFieldValue(0).ToString() + QLatin1Char('|') + rs.GetFieldValue(1).ToString();
        return rows;
    }

    const QString kConnect = QStringLiteral(";pwd=pw");
    QStringList m_rows;
};

TEST_F(Compaction, CopyHoldsTheSameDataAndTheSourceStaysAsItWas) {
    const QByteArray source = FileBytes(Path());
    const QString copy = Path(QStringLiteral("TEMPXXX.MDB"));
    CDaoWorkspace::CompactDatabase(Path(), copy, QString::fromLatin1(dbLangGeneral), 0, kConnect);
    // Compared byte for byte, which also shows a change that would leave the rows alike, such as a
    // touched header.
    EXPECT_EQ(FileBytes(Path()), source);
    EXPECT_LT(FileBytes(copy).size(), source.size());
    EXPECT_EQ(Rows(copy), m_rows);
    CDaoDatabase db;
    // Opened without a connect string. The refusal shows that the copy asks for the password just
    // as the source does.
    EXPECT_TRUE(ThrowsDaoError([&] { db.Open(copy); }, daoErrNotValidPassword)) << "the password comes along";

    // The copy is moved, not copied again: its own name is gone afterwards, and the folder listing
    // below shows that no lock or journal file stays either.
    CDaoWorkspace::ReplaceDatabase(copy, Path());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(Rows(Path()), m_rows);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"orders.mdb"});
}

TEST_F(Compaction, FailingCompactionLeavesSourceAndDestinationAlone) {
    struct Case {
        const char *what;
        // Called inside the loop, so that a file the case needs exists just before its attempt and
        // not earlier.
        std::function<QString()> destination;
        QString connect;
        long code;
    };
    const Case cases[] = {
        {"destination exists",
         [&] {
             // The local QFile closes when the lambda returns, so its bytes are on disk before
             // they are read for comparison.
             QFile file(Path(QStringLiteral("taken.mdb")));
             file.open(QIODevice::WriteOnly);
             file.write("keep me");
             return file.fileName();
         },
         kConnect, daoErrAlreadyExists},
        {"destination folder missing", [&] { return Path(QStringLiteral("no/such/folder/copy.mdb")); },
         kConnect, daoErrEngine},
        {"wrong password", [&] { return Path(QStringLiteral("copy.mdb")); }, QStringLiteral(";pwd=no"),
         daoErrNotValidPassword},
    };
    const QByteArray source = FileBytes(Path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString destination = c.destination();
        // Taken after the case has prepared its destination and before the attempt, so the checks
        // below see what the compaction itself did.
        const QByteArray before = FileBytes(destination);
        const bool existed = QFile::exists(destination);
        try {
            CDaoWorkspace::CompactDatabase(Path(), destination, QString::fromLatin1(dbLangGeneral), 0,
                                           c.connect);
            // Reached only when nothing was thrown. It is a nonfatal failure, so the checks on the
            // files still run and tell what was left behind.
            ADD_FAILURE() << "compacted";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), c.code) << e.what();
        }
        EXPECT_EQ(QFile::exists(destination), existed);
        EXPECT_EQ(FileBytes(destination), before);
        EXPECT_EQ(FileBytes(Path()), source);
    }
    // taken.mdb was made by the first case and belongs here; another name would be a partial copy
    // from one of the failed attempts.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"orders.mdb", "taken.mdb"}))
        << "no half-written copy is left";
}

TEST_F(Compaction, DatabaseInUseIsNeitherCompactedNorReplaced) {
    const QString copy = Path(QStringLiteral("copy.mdb"));
    // Made while nobody has the database open, because the same call is refused once the user
    // below holds it.
    CDaoWorkspace::CompactDatabase(Path(), copy, QString::fromLatin1(dbLangGeneral), 0, kConnect);
    CDaoDatabase user;
    // A shared open is enough to refuse both operations; the user need not hold the database
    // exclusively.
    user.Open(Path(), false, false, kConnect);
    EXPECT_TRUE(ThrowsDaoError(
        [&] {
            CDaoWorkspace::CompactDatabase(Path(), Path(QStringLiteral("other.mdb")),
                                           QString::fromLatin1(dbLangGeneral), 0, kConnect);
        },
        daoErrInUse));
    EXPECT_TRUE(ThrowsDaoError([&] { CDaoWorkspace::ReplaceDatabase(copy, Path()); }, daoErrInUse));
    // A refused replacement leaves the copy in place, so the caller can try it again later.
    EXPECT_TRUE(QFile::exists(copy));
    user.Close();
    EXPECT_EQ(Rows(Path()), m_rows);
}

TEST_F(Compaction, OnlyACompleteDatabaseReplacesTheOriginal) {
    struct Case {
        const char *what;
        // Empty bytes stand for no file at all: the loop then writes nothing.
        QByteArray bytes;
        long code;
    };
    const QByteArray good = FileBytes(Path());
    // The three cases fail at different points. Half of the file still begins with a valid header,
    // so it is recognised as a database and found corrupt, while 4096 letters x have no such
    // header and are not recognised at all.
    const Case cases[] = {
        {"missing copy", QByteArray(), daoErrFileNotFound},
        {"truncated copy", good.left(good.size() / 2), daoErrCorrupt},
        {"garbage", QByteArray(4096, 'x'), daoErrUnrecognizedFormat},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = Path(QStringLiteral("bad.mdb"));
        // Removes the previous round's file, so that a case without bytes really meets a missing
        // copy.
        QFile::remove(copy);
        if (!c.bytes.isEmpty()) {
            // Scoped to this block so that the file is flushed and closed before ReplaceDatabase
            // reads it.
            QFile file(copy);
            file.open(QIODevice::WriteOnly);
            file.write(c.bytes);
        }
        EXPECT_TRUE(ThrowsDaoError([&] { CDaoWorkspace::ReplaceDatabase(copy, Path()); }, c.code));
        EXPECT_EQ(FileBytes(Path()), good);
    }
}

mode_t ModeOf(const QString &path) {
    // The mask drops the file type and keeps the permission bits. A failed stat gives 0, which
    // matches no mode expected in these tests, so it shows up as a mismatch.
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

gid_t GroupOf(const QString &path) {
    struct stat info {};
    // A failed stat gives gid_t(-1), the value that chown takes as "leave unchanged" and so not a
    // group a file is given here.
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
}

TEST_F(Compaction, InPlaceKeepsTheDataThePasswordThePermissionsAndTheGroup) {
    // The superuser may give the file any group; anyone else keeps their own.
    const gid_t group = geteuid() == 0 ? gid_t(4242) : getegid();
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0660)}) {
        SCOPED_TRACE(mode);
        // The owner argument of -1 leaves the owner alone. The group is set anew in each round,
        // because compaction puts a new file under this name and the check must not rest on an
        // earlier round.
        ASSERT_EQ(chown(QFile::encodeName(Path()).constData(), uid_t(-1), group), 0);
        ASSERT_EQ(chmod(QFile::encodeName(Path()).constData(), mode), 0);
        const qint64 before = QFileInfo(Path()).size();
        CDaoWorkspace::CompactInPlace(Path(), kConnect);
        EXPECT_LT(QFileInfo(Path()).size(), before);
        EXPECT_EQ(ModeOf(Path()), mode);
        EXPECT_EQ(GroupOf(Path()), group);
        EXPECT_EQ(Rows(Path()), m_rows);
        // Hidden files are listed too, so a temporary copy whose name begins with a dot would be
        // noticed.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"orders.mdb"});
        CDaoDatabase db;
        EXPECT_TRUE(ThrowsDaoError([&] { db.Open(Path()); }, daoErrNotValidPassword)) << "the password stays";
        // Grows it again for the next round.
        db.Open(Path(), false, false, kConnect);
        // Writes 500 characters into each of the 200 rows, about 100,000 in total, then clears
        // them. The pages they needed become free, so the next round's compaction again has
        // something to shrink.
        db.Execute(QStringLiteral("UPDATE Products SET Notes = '%1'").arg(QString(500, QLatin1Char('n'))));
        db.Execute(QStringLiteral("UPDATE Products SET Notes = NULL"));
    }
}

TEST_F(Compaction, LockFileIsSharedWithTheDatabasesGroupOnly) {
    const gid_t group = geteuid() == 0 ? gid_t(4242) : getegid();
    ASSERT_EQ(chown(QFile::encodeName(Path()).constData(), uid_t(-1), group), 0);
    struct Case {
        mode_t database;
        mode_t lock;
    };
    // The lock file takes the owner and group bits of the database and drops those for others:
    // 0666 gives 0660 and 0644 gives 0640.
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0660, 0660}, {0666, 0660}, {0644, 0640}};
    const QString lock = Path() + QStringLiteral(".lock");
    // Under this umask a file created with 0660 comes out as 0640. The cases with group write
    // therefore fail if the lock file's mode is left to its creation alone. The old mask is put
    // back after the loop because it belongs to the whole test process.
    const mode_t mask = umask(022);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.database);
        ASSERT_EQ(chmod(QFile::encodeName(Path()).constData(), c.database), 0);
        CDaoDatabase db;
        db.Open(Path(), false, false, kConnect);
        EXPECT_EQ(ModeOf(lock), c.lock);
        // With 0600 the group has no rights on the lock file, so which group it has makes no
        // difference and is not checked.
        if (c.lock & 060) {
            EXPECT_EQ(GroupOf(lock), group);
        }
    }
    umask(mask);
}

TEST_F(Compaction, LockFileLeftBehindNeverRefusesAnyone) {
    const QString lock = Path() + QStringLiteral(".lock");
    {
        // Left by a process killed while it had the database exclusively.
        QProcess holder;
        holder.start(QStringLiteral(DAO_LOCK_HOLDER), {Path(), QStringLiteral("exclusive"), kConnect});
        // The holder says "open" only after its open succeeded, so waiting for that line ensures
        // that it holds the database when it is killed.
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("open"));
        // A killed process runs no clean-up, so its lock file stays, but the system releases the
        // lock it held. The file's mere existence must therefore not count as a lock.
        holder.kill();
        holder.waitForFinished();
    }
    ASSERT_TRUE(QFile::exists(lock));
    CDaoDatabase db;
    EXPECT_NO_THROW(db.Open(Path(), true, false, kConnect));
    db.Close();
    // Another user's lock file that this user may only read still takes a lock.
    {
        // Opening for writing creates the lock file if the close above removed it, so that there
        // is a file to make read-only.
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0444), 0);
    EXPECT_NO_THROW(db.Open(Path(), true, false, kConnect));
    // The refusal of a second user proves that the exclusive open really took a lock through the
    // read-only file and did not just go on without one.
    CDaoDatabase other;
    EXPECT_TRUE(ThrowsDaoError([&] { other.Open(Path(), false, false, kConnect); }, daoErrExclusive))
        << "the lock still holds";
}

TEST_F(Compaction, TwoDatabasesOfOneFolderCompactedAtOnceKeepTheirOwnData) {
    CDaoDatabase::CreateNew(Path(QStringLiteral("other.mdb")), QStringLiteral("pw"));
    {
        CDaoDatabase db;
        db.Open(Path(QStringLiteral("other.mdb")), false, false, kConnect);
        MakeProducts(db);
        AddProduct(db, QStringLiteral("Only in other"));
    }
    // Read before the threads start, as the state that the other database must still have when
    // both have finished.
    const QStringList otherRows = Rows(Path(QStringLiteral("other.mdb")));
    std::atomic<int> failures{0};
    // Runs on both threads, each with its own path. Exceptions are caught and counted here, since
    // one that left a thread would end the whole test program; the counter is atomic because both
    // threads may raise it.
    const auto compact = [&](const QString &path) {
        for (int round = 0; round < 10; ++round) {
            try {
                CDaoWorkspace::CompactInPlace(path, kConnect);
            } catch (const CDaoException &) {
                ++failures;
            }
        }
    };
    std::thread first(compact, Path());
    std::thread second(compact, Path(QStringLiteral("other.mdb")));
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Rows(Path()), m_rows);
    EXPECT_EQ(Rows(Path(QStringLiteral("other.mdb"))), otherRows);
}

TEST_F(Compaction, ChangeCommittedByAnotherProcessDuringCompactionIsKept) {
    QProcess writer;
    writer.start(QStringLiteral(DAO_LOCK_HOLDER),
                 {Path(), QStringLiteral("write"), QStringLiteral("150"), kConnect});
    ASSERT_TRUE(writer.waitForStarted());
    int compactions = 0;
    // Compacts as often as it can while the writer opens, saves and closes 150 times, so that the
    // two meet at many different moments.
    while (writer.state() != QProcess::NotRunning) {
        try {
            CDaoWorkspace::CompactInPlace(Path(), kConnect);
            ++compactions;
        } catch (const CDaoException &e) {
            // The writer has it open, or is just closing it.
            EXPECT_TRUE(e.GetErrorCode() == daoErrInUse || e.GetErrorCode() == daoErrExclusive) << e.what();
        }
        // Besides the short pause, this lets QProcess notice that the writer has ended. No event
        // loop runs here, so without it state() would not change and the loop would not stop.
        writer.waitForFinished(1);
    }
    // The writer prints a name only after the record is committed and its database closed, so this
    // set holds exactly the saves that must survive.
    std::set<QString> committed;
    for (const QByteArray &line : writer.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            committed.insert(QString::fromLatin1(line.trimmed()));
    EXPECT_EQ(committed.size(), 150u);
    // Guards against an empty success: if every attempt had been refused, no record could have
    // been lost and the test would show nothing.
    EXPECT_GT(compactions, 0);
    std::set<QString> stored;
    // A row reads "12|W3", and the part from the first separator on gives "W3". The products from
    // SetUp are in this set too, so the check goes one way only: each committed name must be
    // stored.
    for (const QString &row : Rows(Path()))
        stored.insert(row.section(QLatin1Char('|'), 1));
    for (const QString &name : committed)
        EXPECT_TRUE(stored.count(name)) << name.toStdString() << " was lost";
}

// Spoils one page of a closed database. SQLite numbers pages from 1, so with pages of 4096 bytes
// page 3 begins at 8192 and the writing at 8204. The first 12 bytes stay, enough for the longest
// b-tree page header, so it is the content behind the header that is damaged.
void Overwrite(const QString &path, qint64 page) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek((page - 1) * 4096 + 12);
    file.write(QByteArray(4000, '\x5a'));
}

// Asks SQLite's own schema table where the table's b-tree begins, through a read-only connection
// beside the layer. Gives 0 if there is no such table.
qint64 TableRootPage(const QString &path, const char *table) {
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *root = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                       &root, nullptr);
    sqlite3_bind_text(root, 1, table, -1, SQLITE_STATIC);
    const qint64 page = sqlite3_step(root) == SQLITE_ROW ? sqlite3_column_int64(root, 0) : 0;
    sqlite3_finalize(root);
    sqlite3_close_v2(raw);
    return page;
}

// The first trunk page of the free-page list, from the file's header.
qint64 FreeListPage(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray header = file.read(36);
    // The page number is stored in bytes 32 to 35, highest byte first: 0, 0, 1, 2 means 1 * 256 +
    // 2 = 258. The quint8 casts keep bytes above 127 from turning negative. The result is 0 for a
    // file without free pages and for one too short to have the header.
    return header.size() < 36 ? 0
                              : qint64(quint8(header[32])) << 24 | quint8(header[33]) << 16 |
                                    quint8(header[34]) << 8 | quint8(header[35]);
}

// Tells whether the engine's copy alone would get through the file, without a check of its pages.
// That shows which kinds of damage such a copy passes over.
bool RawCopySucceeds(const QString &path, const QString &copy) {
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray vacuum = "VACUUM INTO '" + QFile::encodeName(copy) + "'";
    const bool done = sqlite3_exec(raw, vacuum.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(raw);
    // Removed whether the copy succeeded or not, because VACUUM INTO refuses a target that already
    // has content and the next round uses the same name.
    QFile::remove(copy);
    return done;
}

// The pages are checked while the copy is made. Damage is told as such whatever the copy did: also
// where the copy alone succeeds (it never reads the free-page list) and where it fails on a full disk;
// a full disk on a sound file is told as what it is. The file is left as it was each time.
TEST_F(Compaction, DamagedDatabaseIsNeverCompacted) {
    enum class Damage { None, TablePage, FreeList };
    struct Case {
        const char *what;
        Damage damage;
        bool fullDisk;
        bool copyAloneSucceeds;
    };
    const Case cases[] = {
        {"damaged table page", Damage::TablePage, false, false},
        {"damaged free-page list", Damage::FreeList, false, true},
        {"damaged free-page list on a full disk", Damage::FreeList, true, true},
        {"full disk", Damage::None, true, true},
    };
    {
        // Pages given back to the free list.
        CDaoDatabase db;
        db.Open(Path(), false, false, kConnect);
        db.BeginTrans();
        for (int i = 0; i < 200; ++i)
            AddProduct(db, QStringLiteral("Freed %1 %2").arg(i).arg(QString(30, QLatin1Char('f'))));
        db.CommitTrans();
        db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName LIKE 'Freed *'"), dbFailOnError);
    }
    const QString pristine = Path(QStringLiteral("pristine.mdb"));
    ASSERT_TRUE(QFile::copy(Path(), pristine));
    // Without free pages the number would be 0, and the free-list cases would have no page to
    // damage.
    ASSERT_NE(FreeListPage(pristine), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // QFile::copy does not overwrite an existing file, so the previous round's database has to
        // go first.
        QFile::remove(Path());
        ASSERT_TRUE(QFile::copy(pristine, Path()));
        if (c.damage == Damage::TablePage)
            Overwrite(Path(), TableRootPage(Path(), "Products"));
        if (c.damage == Damage::FreeList)
            Overwrite(Path(), FreeListPage(Path()));
        const bool damaged = c.damage != Damage::None;
        EXPECT_EQ(RawCopySucceeds(Path(), Path(QStringLiteral("raw.mdb"))), c.copyAloneSucceeds);
        // Taken after the damage is done: a refused compaction must leave the damaged file just as
        // it found it, not repair it.
        const QByteArray before = FileBytes(Path());
        try {
            // Lives inside the try block, so the full disk ends as the exception leaves it, before
            // the checks in the handler and after it run.
            std::optional<FullDisk> full;
            if (c.fullDisk)
                full.emplace();
            CDaoWorkspace::CompactInPlace(Path(), kConnect);
            ADD_FAILURE() << "compacted";
        } catch (const CDaoException &e) {
            // Compares two truths, so it works both ways: a damaged file must be reported as
            // corrupt, and a sound one on a full disk must be reported as something else.
            EXPECT_EQ(e.GetErrorCode() == daoErrCorrupt, damaged) << e.what();
            EXPECT_EQ(e.GetDescription().contains(QLatin1String("is damaged, so it was not compacted")),
                      damaged)
                << e.what();
        }
        EXPECT_EQ(FileBytes(Path()), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.compact-*")}, QDir::Files), QStringList());
        CDaoDatabase db;
        // A damaged database can still be opened for reading, and DamageFound then tells of the
        // damage. For the sound file it must be empty.
        db.Open(Path(), false, true, kConnect);
        EXPECT_EQ(db.DamageFound().isEmpty(), !damaged);
    }
}

// The check and the copy read a file of any size through a small page cache, not the engine's default
// of 2 MB for the source and as much again for the copy: the memory of the start-up that compacts.
TEST_F(Compaction, EngineMemoryStaysSmallWhateverTheFileSize) {
    {
        CDaoDatabase db;
        db.Open(Path(), false, false, kConnect);
        db.BeginTrans();
        for (int i = 0; i < 3000; ++i)
            AddProduct(db, QStringLiteral("Bulk %1").arg(i));
        db.CommitTrans();
        // Fills the notes of 3,200 rows, the 200 from SetUp and the 3,000 added here, with 2,000
        // characters each. That makes 6,400,000 characters, just over the 6 MB (6,291,456 bytes)
        // asserted below.
        db.Execute(QStringLiteral("UPDATE Products SET Notes = '%1'").arg(QString(2000, QLatin1Char('n'))),
                   dbFailOnError);
    }
    ASSERT_GT(QFileInfo(Path()).size(), 6 * 1024 * 1024);
    // Resets the peak to what is in use now, so that the work of building the file does not count
    // towards the compaction.
    sqlite3_memory_highwater(1);
    CDaoWorkspace::CompactInPlace(Path(), kConnect);
    // The limit of 1.5 MB lies below a single default cache of 2 MB, so even one connection that
    // filled its cache at the default size would exceed it.
    EXPECT_LT(sqlite3_memory_highwater(0), 1536 * 1024);
    EXPECT_EQ(Rows(Path()).size(), m_rows.size() + 3000);
}

// The stock ledger and the grids hold rows by rowid, and VACUUM may give the rows of a table without an
// INTEGER PRIMARY KEY other rowids (it numbers them again from 1 where VACUUM INTO does not). A copy
// that came out so is dropped, its tables named, and the database stays as it was; one that kept every
// rowid takes its place, as the engine of today's copy does.
TEST_F(Compaction, ACopyThatGaveRowsOtherRowidsNeverTakesTheDatabasesPlace) {
    struct Case {
        const char *what;
        const char *alteration;
        // The table that the error must name, or null where the compaction must succeed.
        const char *table;
    };
    const Case cases[] = {
        {"every rowid kept", "", nullptr},
        {"lines numbered again from 1",
         "CREATE TABLE Kept AS SELECT * FROM Lines; DELETE FROM Lines; INSERT INTO Lines SELECT * FROM Kept; "
         "DROP TABLE Kept",
         "Lines"},
        {"one line given a new rowid",
         "UPDATE Lines SET rowid = (SELECT max(rowid) + 1 FROM Lines) WHERE rowid = (SELECT min(rowid) FROM "
         "Lines)",
         "Lines"},
        {"one product given a freed key", "UPDATE Products SET ProdID = 3 WHERE ProdID = 2", "Products"},
        {"a line lost", "DELETE FROM Lines WHERE rowid = (SELECT max(rowid) FROM Lines)", "Lines"},
    };
    {
        CDaoDatabase db;
        db.Open(Path(), false, false, kConnect);
        // Lines has no key field of its own, so its rows are known by SQLite's implicit rowid
        // alone, the kind that may be renumbered.
        MakeTable(db, QStringLiteral("Lines"),
                  {Field(QStringLiteral("OrderID"), dbLong), Field(QStringLiteral("Qty"), dbInteger)});
        db.BeginTrans();
        for (int i = 1; i <= 300; ++i)
            db.Execute(QStringLiteral("INSERT INTO Lines (OrderID, Qty) VALUES (%1, %2)").arg(i).arg(i % 7),
                       dbFailOnError);
        db.CommitTrans();
        // Makes the gaps that let a renumbering be seen: the rowids 1, 2, 4, 5 would become 1, 2,
        // 3, 4. Without gaps the new numbers would equal the old ones.
        db.Execute(QStringLiteral("DELETE FROM Lines WHERE OrderID % 3 = 0"), dbFailOnError);
    }
    // Reads the rowid together with the OrderID, so a line that kept its data but moved to another
    // rowid makes a difference.
    const auto lines = [this] {
        return Rows(Path(), QStringLiteral("SELECT rowid, OrderID FROM Lines ORDER BY rowid"));
    };
    const QStringList linesBefore = lines();
    const QString pristine = Path(QStringLiteral("pristine.mdb"));
    ASSERT_TRUE(QFile::copy(Path(), pristine));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path());
        ASSERT_TRUE(QFile::copy(pristine, Path()));
        const QByteArray before = FileBytes(Path());
        // Declared inside the loop so that it lasts for this round's compaction and is gone before
        // the next case sets up its own.
        const CopyAlteration alteration(m_dir.path(), QString::fromLatin1(c.alteration));
        try {
            CDaoWorkspace::CompactInPlace(Path(), kConnect);
            // Getting here is right only for the case that names no table; the handler below
            // checks the opposite.
            EXPECT_EQ(c.table, nullptr) << "compacted";
            EXPECT_LT(FileBytes(Path()).size(), before.size());
        } catch (const CDaoException &e) {
            ASSERT_NE(c.table, nullptr) << e.what();
            EXPECT_EQ(e.GetErrorCode(), daoErrRowidsChanged);
            EXPECT_TRUE(e.GetDescription().startsWith(
                QStringLiteral("The database '%1' was not compacted: ").arg(Path())))
                << e.what();
            EXPECT_TRUE(e.GetDescription().contains(QStringLiteral("table(s) %1,").arg(c.table))) << e.what();
            EXPECT_EQ(FileBytes(Path()), before);
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.compact-*")}, QDir::Files), QStringList());
        // Holds in both outcomes: after a refusal because the file was left alone, after a success
        // because the copy kept the rowids.
        EXPECT_EQ(lines(), linesBefore);
        EXPECT_EQ(Rows(Path()), m_rows);
    }
}

} // namespace

// Another SQLite client knows nothing of the program's lock file. One that writes at the moment before
// the compacted copy is renamed in is refused by the write lock and told so; one that takes no locks at
// all commits, and the copy, made before its write, is dropped. Either way no committed row is lost.
TEST_F(Compaction, WriteByAnotherSqliteClientJustBeforeTheRenameIsKept) {
    struct Case {
        const char *what;
        const char *uri;
        bool commits;
    };
    const Case cases[] = {
        {"a client that takes the engine's locks", "file:%1", false},
        {"a client that takes no locks", "file:%1?nolock=1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int result = SQLITE_OK;
        const QString uri = QString::fromLatin1(c.uri).arg(Path());
        // The hook runs inside CompactInPlace and is told the name of each step it is called for.
        // It acts on the rename alone, when the copy is complete but not yet in place. Install
        // gives back the hook that was there before.
        const auto previous = DesignFaultSeam::Install([&](const QString &step) {
            if (step != QStringLiteral("rename compacted copy"))
                return;
            sqlite3 *client = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(uri).constData(), &client,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr),
                      SQLITE_OK);
            // The outcome is carried out of the hook and checked after the compaction, where it
            // must agree with the case: refused with the engine's locks, committed without them.
            result = sqlite3_exec(client, "INSERT INTO Products (ProductName) VALUES ('Late Write')", nullptr,
                                  nullptr, nullptr);
            sqlite3_close_v2(client);
        });
        try {
            CDaoWorkspace::CompactInPlace(Path(), kConnect);
            // If the late write was committed, the compaction must not finish: the copy was made
            // earlier and lacks that row.
            EXPECT_FALSE(c.commits) << "the copy was renamed over a changed file";
        } catch (const CDaoException &e) {
            EXPECT_TRUE(c.commits) << e.what();
            EXPECT_EQ(e.GetErrorCode(), daoErrInUse);
        }
        // Stands after the handler so that it runs whether the compaction finished or threw. The
        // hook refers to variables of this round and must not stay installed beyond it.
        DesignFaultSeam::Install(previous);
        EXPECT_EQ(result == SQLITE_OK, c.commits) << result;
        // The separator in front makes the filter match the start of the name field. One row is
        // expected if the client committed and none if it was refused.
        EXPECT_EQ(Rows(Path()).filter(QStringLiteral("|Late Write")).size(), c.commits ? 1 : 0);
        EXPECT_EQ(
            QDir(QFileInfo(Path()).path()).entryList({QStringLiteral("*.compact-*")}, QDir::Files).size(), 0);
    }
}

// What a killed run leaves beside the database goes at the next compaction: a journal the engine no
// longer reads (empty, or its header zeroed) and the journal of an earlier run's compacted copy. A hot
// journal is the engine's to roll back: the torn change it undoes never shows.
TEST_F(Compaction, LeftoverJournalsGoAndAHotOneIsRolledBack) {
    const QString journal = Path() + QStringLiteral("-journal");
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty journal", QByteArray()},
        {"zeroed header", QByteArray(512, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Named after the database with the ".compact-" part of a temporary copy, so the next
        // compaction can recognise it as a leftover from an earlier run.
        const QString copyJournal = Path() + QStringLiteral(".compact-1-0badf00d-journal");
        QFile stale(copyJournal);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        CDaoWorkspace::CompactInPlace(Path(), kConnect);
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_FALSE(QFileInfo::exists(copyJournal));
        EXPECT_EQ(Rows(Path()), m_rows);
    }

    // A copy of the file and its journal taken while a change was being written: as after a power cut.
    const QString torn = Path(QStringLiteral("torn.mdb"));
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(Path()).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // A cache of two pages cannot hold the changes, so the engine syncs its journal and writes
    // changed pages into the file before any commit. With the default cache they could stay in
    // memory, and the copies below would show no half-done change.
    ASSERT_EQ(
        sqlite3_exec(writer,
                     "PRAGMA cache_size = 2; BEGIN; UPDATE Products SET ProductName = ProductName || ' torn'",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Both copies are taken while the transaction is open. SQLite finds a journal by the
    // database's name, so the second must be called after torn.mdb or the half-done change would
    // not be undone.
    ASSERT_TRUE(QFile::copy(Path(), torn));
    ASSERT_TRUE(QFile::copy(journal, torn + QStringLiteral("-journal")));
    // The original is rolled back and closed in the ordinary way, which leaves the copy as the one
    // file that still needs its journal.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(writer);
    CDaoWorkspace::CompactInPlace(torn, kConnect);
    // The old names, without " torn", show that the rollback came before the compaction copied the
    // rows.
    EXPECT_EQ(Rows(torn), m_rows);
    EXPECT_FALSE(QFileInfo::exists(torn + QStringLiteral("-journal")));
}
