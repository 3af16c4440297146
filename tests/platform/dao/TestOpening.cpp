// Opening a database: each kind of bad file fails with its own description and stays as it was; the
// shared and exclusive opens meet a real second process; the password is a verifier only.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>

namespace {

// Each database is built in the fixture's own folder, the one FilesInFolder lists, so a test can
// check its files by name and byte for byte. It is handed over closed, which leaves the test free
// to choose how it opens: shared, exclusive or only for reading.
class Opening : public DaoFixture {
protected:
    // A complete database with a little data, closed.
    QString MakeGoodDatabase(const QString &name, const QString &password = QString()) {
        // No Close is called: the object goes out of scope at the return, and the tests that open
        // the file exclusively right afterwards need it to be let go by then.
        CDaoDatabase db;
        CDaoDatabase::CreateNew(Path(name), password);
        db.Open(Path(name), false, false, QStringLiteral(";pwd=") + password);
        MakeProducts(db);
        // One transaction spans the 200 inserts; without it each would be committed on its own,
        // which is far slower.
        db.BeginTrans();
        for (int i = 0; i < 200; ++i)
            AddProduct(db, QStringLiteral("Product %1").arg(i));
        db.CommitTrans();
        return Path(name);
    }

    static void WriteFile(const QString &path, const QByteArray &bytes) {
        // Opening for writing empties a file already there, so empty bytes leave a file of length
        // zero. The assertion returns from this helper only; the test that called it goes on.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Sorted by name so that two listings compare with a plain ==. Folders are left out, so the
    // one made for the folder case does not appear.
    QStringList FilesInFolder() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(Opening, EachBadFileFailsWithItsOwnDescriptionAndStaysUnchanged) {
    const QString good = MakeGoodDatabase(QStringLiteral("good.mdb"), QStringLiteral("secret"));
    struct Case {
        const char *what;
        // Makes the bad file and returns its path. It runs inside the loop just before the
        // snapshots are taken, so what it creates is not counted as left behind by the open.
        std::function<QString()> make;
        bool readOnly;
        QString connect;
        long code;
    };
    const Case cases[] = {
        {"missing file", [&] { return Path(QStringLiteral("missing.mdb")); }, false, {}, daoErrFileNotFound},
        {"empty file",
         [&] {
             WriteFile(Path(QStringLiteral("empty.mdb")), {});
             return Path(QStringLiteral("empty.mdb"));
         },
         false,
         {},
         daoErrUnrecognizedFormat},
        {"random bytes",
         [&] {
             QByteArray noise(8192, '\0');
             // The bytes differ on each run. A match with the 16-byte header of an SQLite file
             // would have a chance of 1 in 2^128.
             for (char &c : noise)
                 c = char(QRandomGenerator::global()->bounded(256));
             WriteFile(Path(QStringLiteral("noise.mdb")), noise);
             return Path(QStringLiteral("noise.mdb"));
         },
         false,
         {},
         daoErrUnrecognizedFormat},
        {"truncated database",
         [&] {
             // The first half keeps the header, so the file is still recognized as a database and
             // has to fail as corrupt, not as an unknown format. The password given is the right
             // one, so it cannot be the reason.
             WriteFile(Path(QStringLiteral("cut.mdb")), FileBytes(good).left(FileBytes(good).size() / 2));
             return Path(QStringLiteral("cut.mdb"));
         },
         false, QStringLiteral(";pwd=secret"), daoErrCorrupt},
        {"Access file",
         [&] {
             // The length is passed because the text begins with a zero byte, where a constructor
             // without it would stop. 4 bytes, the 15 of the name and a closing zero make 20; the
             // 2028 appended bring the file to 2048.
             QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
             jet.append(QByteArray(2028, '\x7f'));
             WriteFile(Path(QStringLiteral("access.mdb")), jet);
             return Path(QStringLiteral("access.mdb"));
         },
         false,
         {},
         daoErrUnrecognizedFormat},
        {"SQLite file of another program",
         [&] {
             // This is a valid SQLite file, so the engine alone would open it; the refusal has to
             // come from the layer looking for something of its own in it.
             sqlite3 *raw = nullptr;
             sqlite3_open(QFile::encodeName(Path(QStringLiteral("foreign.mdb"))).constData(), &raw);
             sqlite3_exec(raw, "CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
             sqlite3_close(raw);
             return Path(QStringLiteral("foreign.mdb"));
         },
         false,
         {},
         daoErrUnrecognizedFormat},
        {"folder",
         [&] {
             QDir(m_dir.path()).mkdir(QStringLiteral("folder.mdb"));
             return Path(QStringLiteral("folder.mdb"));
         },
         false,
         {},
         daoErrFileNotFound},
        {"wrong password", [&] { return good; }, false, QStringLiteral(";pwd=guess"), daoErrNotValidPassword},
        {"no password", [&] { return good; }, true, QString(), daoErrNotValidPassword},
    };
    std::set<QString> descriptions;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        const QByteArray before = FileBytes(path);
        const QStringList filesBefore = FilesInFolder();
        CDaoDatabase db;
        try {
            db.Open(path, false, c.readOnly, c.connect);
            ADD_FAILURE() << "opened";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), c.code) << e.what();
            // The path is replaced by a fixed mark, or descriptions would count as different
            // merely for naming different files. Four cases share the code for an unrecognized
            // format and two the one for a file not found, so only the text tells them apart: 9
            // cases must give 8 descriptions.
            descriptions.insert(e.GetDescription().replace(path, QStringLiteral("<file>")));
        }
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(FileBytes(path), before) << "the file is left byte for byte";
        EXPECT_EQ(FilesInFolder(), filesBefore) << "no lock or journal file is left behind";
    }
    EXPECT_EQ(descriptions.size(), std::size(cases) - 1) << "only the two password cases share a description";

    CDaoDatabase db;
    // The refused attempts did the file no harm, and the keyword of the connect string is accepted
    // in capitals too.
    db.Open(good, false, false, QStringLiteral(";PWD=secret"));
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(Opening, ReadOnlyFileOpensOnlyForReading) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file, so no file is read-only to it";
    const QString path = MakeGoodDatabase(QStringLiteral("cd.mdb"));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    const QByteArray before = FileBytes(path);
    CDaoDatabase db;
    try {
        db.Open(path);
        ADD_FAILURE() << "opened for writing";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetErrorCode(), daoErrReadOnly);
    }
    // The same object is used again: a refused open must leave it able to open.
    db.Open(path, false, true);
    EXPECT_FALSE(db.CanUpdate());
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(Opening, ReadOnlyOpenRefusesEveryChange) {
    const QString path = MakeGoodDatabase(QStringLiteral("read.mdb"));
    const QByteArray before = FileBytes(path);
    CDaoDatabase db;
    db.Open(path, false, true);
    EXPECT_FALSE(db.CanUpdate());
    EXPECT_TRUE(ThrowsDaoError([&] { db.Execute(QStringLiteral("DELETE FROM Products"), dbFailOnError); },
                               daoErrReadOnly));
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    EXPECT_FALSE(rs.CanUpdate());
    // The recordset refuses at the first step of a change, before any field is set, and with
    // another code than the statement above.
    EXPECT_TRUE(ThrowsDaoError([&] { rs.AddNew(); }, daoErrCannotUpdate));
    EXPECT_TRUE(ThrowsDaoError([&] { rs.Edit(); }, daoErrCannotUpdate));
    EXPECT_TRUE(ThrowsDaoError([&] { rs.Delete(); }, daoErrCannotUpdate));
    db.Close();
    // Compared after the close, so that anything written while closing would show as well.
    EXPECT_EQ(FileBytes(path), before);
}

// A second process holding the database open, shared or exclusive.
class LockHolder {
public:
    // Reading the first line is what keeps the two processes in step: once it is here, the other
    // one has tried its open. The answer is "open" or the description of the refusal, and stays
    // empty if nothing came within ten seconds.
    LockHolder(const QString &path, const char *mode) {
        m_process.start(QStringLiteral(DAO_LOCK_HOLDER), {path, QLatin1String(mode)});
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // The end of its input tells the other process to finish. Waiting for its exit matters, since
    // the next round needs the lock gone.
    ~LockHolder() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    const QString &Answer() const { return m_answer; }

private:
    QProcess m_process;
    QString m_answer;
};

TEST_F(Opening, ExclusiveAndSharedOpensMeetAnotherProcess) {
    const QString path = MakeGoodDatabase(QStringLiteral("shared.mdb"));
    struct Case {
        const char *holder;
        bool exclusive;
        bool opens;
        long code;
    };
    // Someone sharing the file stops only an exclusive open, as in use; an exclusive holder stops
    // both kinds, under its own code.
    const Case cases[] = {
        {"shared", false, true, 0},
        {"shared", true, false, daoErrInUse},
        {"exclusive", false, false, daoErrExclusive},
        {"exclusive", true, false, daoErrExclusive},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.holder) + (c.exclusive ? " / exclusive" : " / shared"));
        // Declared before the database, so destroyed after it: each round ends with both processes
        // out of the file.
        LockHolder other(path, c.holder);
        ASSERT_EQ(other.Answer(), QStringLiteral("open"));
        CDaoDatabase db;
        try {
            db.Open(path, c.exclusive);
            EXPECT_TRUE(c.opens);
        } catch (const CDaoException &e) {
            EXPECT_FALSE(c.opens);
            EXPECT_EQ(e.GetErrorCode(), c.code) << e.what();
            if (c.code == daoErrExclusive) {
                EXPECT_EQ(e.GetDescription(),
                          QStringLiteral("The database is opened exclusively by another user."));
            }
        }
    }
    // Now the roles are swapped: this process holds the file and the other is refused, then gets
    // it exclusively once it is closed here.
    CDaoDatabase mine;
    mine.Open(path, true);
    LockHolder refused(path, "shared");
    EXPECT_EQ(refused.Answer(), QStringLiteral("The database is opened exclusively by another user."));
    mine.Close();
    LockHolder welcome(path, "exclusive");
    EXPECT_EQ(welcome.Answer(), QStringLiteral("open"));
}

// POSIX record locks belong to the process and would not set two objects in it against each other,
// so this case needs a test apart from the one with a second process.
TEST_F(Opening, TwoObjectsInOneProcessLockEachOtherOutToo) {
    const QString path = MakeGoodDatabase(QStringLiteral("same.mdb"));
    CDaoDatabase first;
    first.Open(path, true);
    CDaoDatabase second;
    EXPECT_TRUE(ThrowsDaoError([&] { second.Open(path); }, daoErrExclusive));
    first.Close();
    second.Open(path);
    // The object refused the exclusive open then shares the file with the second one, so the
    // refusal left neither of them stuck.
    EXPECT_TRUE(ThrowsDaoError([&] { first.Open(path, true); }, daoErrInUse));
    EXPECT_NO_THROW(first.Open(path));
}

TEST_F(Opening, NewPasswordNeedsTheExclusiveOpenAndTheOldPassword) {
    const QString path = MakeGoodDatabase(QStringLiteral("pw.mdb"), QStringLiteral("old"));
    {
        // Kept in a scope of its own: were this shared open still there, the exclusive one below
        // would fail as in use.
        CDaoDatabase shared;
        shared.Open(path, false, false, QStringLiteral(";pwd=old"));
        try {
            shared.NewPassword(QStringLiteral("old"), QStringLiteral("new"));
            ADD_FAILURE() << "changed on a shared open";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), daoErrNeedsExclusive);
        }
    }
    CDaoDatabase db;
    db.Open(path, true, false, QStringLiteral(";pwd=old"));
    // The old password is asked for again although the database was opened with it. The failed
    // change alters nothing, as the next call still succeeds with the old one.
    EXPECT_TRUE(ThrowsDaoError([&] { db.NewPassword(QStringLiteral("wrong"), QStringLiteral("new")); },
                               daoErrNotValidPassword));
    db.NewPassword(QStringLiteral("old"), QStringLiteral("n3w pässword"));
    db.Close();
    EXPECT_FALSE(FileBytes(path).contains(QStringLiteral("n3w pässword").toUtf8()))
        << "only a verifier is stored";
    EXPECT_TRUE(ThrowsDaoError([&] { db.Open(path, false, false, QStringLiteral(";pwd=old")); },
                               daoErrNotValidPassword));
    // Exclusive once more, because another change of password follows.
    db.Open(path, true, false, QStringLiteral(";pwd=n3w pässword"));
    db.NewPassword(QStringLiteral("n3w pässword"), QString());
    db.Close();
    db.Open(path, false, false, QStringLiteral(";pwd="));
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(Opening, CreateNeverOverwritesAndOpenNeverCreates) {
    const QString path = Path(QStringLiteral("new.mdb"));
    CDaoDatabase db;
    EXPECT_TRUE(ThrowsDaoError([&] { db.Open(path); }, daoErrFileNotFound));
    EXPECT_FALSE(QFile::exists(path));
    CDaoDatabase::CreateNew(path, QStringLiteral("pw"));
    // Taken before the second creation, which must fail without touching the file already there.
    const QByteArray made = FileBytes(path);
    EXPECT_TRUE(ThrowsDaoError([&] { CDaoDatabase::CreateNew(path); }, daoErrAlreadyExists));
    EXPECT_EQ(FileBytes(path), made);
    db.Open(path, false, false, QStringLiteral(";pwd=pw"));
    CDaoTableDefInfo info;
    // Asserted, not merely expected, because the next call reads the table at index 0.
    ASSERT_EQ(db.GetTableDefCount(), 2) << "a new database holds only the layer's own tables";
    db.GetTableDefInfo(0, info);
    EXPECT_TRUE(info.m_strName.contains(QLatin1String("MSys")));
    EXPECT_EQ(info.m_lAttributes, dbSystemObject);
    // The lock file stands beside the database for as long as it is open, which is why the
    // listings of the bad-file test would show one left behind.
    EXPECT_EQ(FilesInFolder(), QStringList({"new.mdb", "new.mdb.lock"}));
    db.Close();
    EXPECT_EQ(FilesInFolder(), QStringList({"new.mdb"})) << "the last one out removes the lock file";
}

} // namespace
