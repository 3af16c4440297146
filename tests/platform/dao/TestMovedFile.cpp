// The database file moved away, replaced by another file or deleted by another program while it is open:
// nothing more is written to it, whether the move came before the write or in the middle of a long
// transaction, the refusal names the cause, and no journal is left beside the file now at its path.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

#include <QFile>
#include <QProcess>

#include <functional>
#include <string>

namespace {

enum class Move { Rename, Replace, Delete };

const char *NameOf(Move move) {
    switch (move) {
    case Move::Rename:
        return "renamed";
    case Move::Replace:
        return "replaced";
    case Move::Delete:
        return "deleted";
    }
    return "";
}

constexpr Move kMoves[] = {Move::Rename, Move::Replace, Move::Delete};
constexpr int kProducts = 400;
// Each product counts to a number of its own the slow way: a statement over 6,000 of them runs for about
// a second, a long write or a long read inside a transaction that wrote.
const QString kSlowCount =
    QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                   "SELECT count(*) FROM n WHERE i % Products.ProdID = 0)");

class MovedFile : public DaoFixture {
protected:
    void SetUp() override {
        CDaoDatabase db;
        OpenProducts(db);
        AddNumberedProducts(db, kProducts);
        db.Close();
    }

    QString MovedPath() const { return Path(QStringLiteral("moved.mdb")); }
    QString ReplacementPath() const { return Path(QStringLiteral("replacement.mdb")); }

    // A copy of the database for the other program to put in its place, made before the test's
    // connection opens it.
    void PrepareReplacement() {
        QFile::remove(ReplacementPath());
        ASSERT_TRUE(QFile::copy(Path(), ReplacementPath()));
        m_replacement = FileBytes(ReplacementPath());
    }

    void OtherProgramMoves(Move move) {
        QStringList arguments{Path()};
        switch (move) {
        case Move::Rename:
            arguments << QStringLiteral("rename") << MovedPath();
            break;
        case Move::Replace:
            arguments << QStringLiteral("replace") << ReplacementPath();
            break;
        case Move::Delete:
            arguments << QStringLiteral("delete");
            break;
        }
        QProcess other;
        other.start(QStringLiteral(DAO_LOCK_HOLDER), arguments);
        ASSERT_TRUE(other.waitForFinished(10000));
        ASSERT_EQ(other.exitCode(), 0) << "the other program could not move the file";
    }

    static int ProductCount(const QString &path) {
        CDaoDatabase db;
        db.Open(path, false, true);
        EXPECT_EQ(db.DamageFound(), QString());
        CDaoRecordset products(&db);
        products.Open(dbOpenDynaset, QStringLiteral("SELECT ProdID FROM Products"));
        return int(products.GetRecordCount());
    }

    // The file at the path is the one the other program left there, untouched, with no journal beside
    // it; a file moved away still holds every product, sound.
    void ExpectNothingWritten(Move move) {
        EXPECT_FALSE(QFile::exists(Path() + QStringLiteral("-journal")));
        switch (move) {
        case Move::Rename:
            EXPECT_FALSE(QFile::exists(Path()));
            EXPECT_EQ(ProductCount(MovedPath()), kProducts);
            break;
        case Move::Replace:
            EXPECT_EQ(FileBytes(Path()), m_replacement);
            break;
        case Move::Delete:
            EXPECT_FALSE(QFile::exists(Path()));
            break;
        }
    }

    // The next round starts from the database as it was.
    void PutTheDatabaseBack(Move move) {
        if (move == Move::Rename) {
            ASSERT_TRUE(QFile::rename(MovedPath(), Path()));
        }
        if (move == Move::Delete) {
            ASSERT_TRUE(QFile::copy(ReplacementPath(), Path()));
        }
    }

    QByteArray m_replacement;
};

TEST_F(MovedFile, AWriteAfterTheFileMovedIsRefusedForWhatItIs) {
    struct Write {
        const char *name;
        std::function<void(CDaoDatabase &, CDaoRecordset &)> run;
    };
    const Write writes[] = {
        {"a transaction", [](CDaoDatabase &db, CDaoRecordset &) { db.BeginTrans(); }},
        {"a statement",
         [](CDaoDatabase &db, CDaoRecordset &) {
             db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID > 10"));
         }},
        {"a record's update", [](CDaoDatabase &, CDaoRecordset &products) { products.Update(); }},
    };
    for (const Move move : kMoves) {
        for (const Write &write : writes) {
            SCOPED_TRACE(std::string(write.name) + " on a file " + NameOf(move));
            PrepareReplacement();
            {
                CDaoDatabase db;
                db.Open(Path());
                CDaoRecordset products(&db);
                products.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProdID"));
                products.Edit();
                products.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Edited"));
                OtherProgramMoves(move);
                try {
                    write.run(db, products);
                    ADD_FAILURE() << "written";
                } catch (const CDaoException &error) {
                    EXPECT_EQ(error.GetErrorCode(), daoErrDatabaseMoved) << error.what();
                    EXPECT_EQ(error.GetDescription(),
                              QStringLiteral("The database file '%1' has been moved, renamed, replaced or "
                                             "deleted since it was opened, so nothing was written to it. "
                                             "The database must be opened again.")
                                  .arg(Path()));
                }
                EXPECT_FALSE(db.InTransaction());
            }
            ExpectNothingWritten(move);
            PutTheDatabaseBack(move);
        }
    }
}

// A long cascade: some of it written before the other program moved the file, the rest after, through
// the recordset's own deletes, which ask nothing themselves. The commit finds the file gone and rolls it
// all back, into the file it was written to.
TEST_F(MovedFile, AMoveDuringATransactionRollsItBackAtTheCommit) {
    for (const Move move : kMoves) {
        SCOPED_TRACE(std::string("a file ") + NameOf(move));
        PrepareReplacement();
        {
            CDaoDatabase db;
            db.Open(Path());
            db.BeginTrans();
            db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID <= %1").arg(kProducts / 2));
            OtherProgramMoves(move);
            // The commit asks, unless the deletes ran long enough for the look at the file while
            // writing to stop one of them first (a slow machine, a sanitized build).
            EXPECT_TRUE(ThrowsDaoError(
                [&] {
                    CDaoRecordset rest(&db);
                    rest.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
                    for (; !rest.IsEOF(); rest.MoveNext())
                        rest.Delete();
                    db.CommitTrans();
                },
                daoErrDatabaseMoved));
            db.Rollback();
            EXPECT_FALSE(db.InTransaction());
        }
        ExpectNothingWritten(move);
        PutTheDatabaseBack(move);
        EXPECT_EQ(ProductCount(Path()), kProducts);
    }
}

// A statement inside the transaction asks again: the rest of a cascade after the move is not run.
TEST_F(MovedFile, AStatementInATransactionAfterTheMoveIsRefused) {
    PrepareReplacement();
    {
        CDaoDatabase db;
        db.Open(Path());
        db.BeginTrans();
        db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID <= 10"));
        OtherProgramMoves(Move::Replace);
        EXPECT_TRUE(
            ThrowsDaoError([&] { db.Execute(QStringLiteral("DELETE FROM Products")); }, daoErrDatabaseMoved));
        EXPECT_TRUE(ThrowsDaoError([&] { db.CommitTrans(); }, daoErrDatabaseMoved));
        db.Rollback();
    }
    ExpectNothingWritten(Move::Replace);
}

// Reading the file moved away is not writing to it: a long read outside a write runs to its end.
TEST_F(MovedFile, ALongReadOutsideAWriteGoesOnAfterTheMove) {
    {
        CDaoDatabase db;
        db.Open(Path());
        OtherProgramMoves(Move::Rename);
        CDaoRecordset slow(&db);
        // The products whose number is at most the count of its multiples up to 500: 1 to 22.
        slow.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProdID <= ") + kSlowCount);
        EXPECT_EQ(slow.GetRecordCount(), 22);
    }
    PutTheDatabaseBack(Move::Rename);
}

// Products to fill more pages than the engine's page cache holds: a write over all of them spills pages
// into the file before it ends, and its journal, synced first, is one another opener rolls back.
constexpr int kLargeProducts = 6000;
constexpr int kReplacementProducts = 100;

class LongWriteOnMovedFile : public MovedFile {
protected:
    void SetUp() override {
        MovedFile::SetUp();
        CDaoDatabase db;
        db.Open(Path());
        db.Execute(
            QStringLiteral("INSERT INTO Products (ProductName, UnitPrice, Category, Notes) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT printf('L%05d', i), i, 'Food', printf('%.2000c', 'n') FROM n")
                .arg(kLargeProducts),
            dbFailOnError);
    }

    // Another database, not a copy: the old file's journal rolled into it leaves it damaged or holding
    // the old file's rows.
    void MakeReplacement() {
        QFile::remove(ReplacementPath());
        ASSERT_TRUE(QFile::copy(Path(), ReplacementPath()));
        CDaoDatabase db;
        db.Open(ReplacementPath());
        db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID > %1").arg(kReplacementProducts));
    }
};

// The other program moves the file away while a long write runs, once its journal holds pages, puts
// another database on its name and opens that a tenth of a second later, as sqlite3 would: by then the
// write has noticed, rolled back and taken its journal with it, so the other program finds its own file
// whole, and the file moved away is as it was. The other program starts with the statement, or, for the
// read, once the write before it is done.
TEST_F(LongWriteOnMovedFile, AReplacementIsNoticedBeforeAnotherProgramOpensIt) {
    struct LongWrite {
        const char *name;
        std::function<void(CDaoDatabase &, const std::function<void()> &otherProgramStarts)> run;
    };
    const LongWrite writes[] = {
        {"a long statement",
         [](CDaoDatabase &db, const std::function<void()> &otherProgramStarts) {
             otherProgramStarts();
             db.Execute(QStringLiteral("UPDATE Products SET Notes = upper(Notes), UnitsInStock = ") +
                        kSlowCount);
         }},
        {"a long read after a write in a transaction",
         [](CDaoDatabase &db, const std::function<void()> &otherProgramStarts) {
             db.BeginTrans();
             db.Execute(QStringLiteral("UPDATE Products SET Notes = upper(Notes)"));
             otherProgramStarts();
             CDaoRecordset slow(&db);
             slow.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProdID < ") + kSlowCount);
         }},
    };
    for (const LongWrite &write : writes) {
        SCOPED_TRACE(write.name);
        MakeReplacement();
        QProcess other;
        {
            CDaoDatabase db;
            db.Open(Path());
            const auto otherProgramStarts = [&] {
                other.start(QStringLiteral(DAO_LOCK_HOLDER),
                            {Path(), QStringLiteral("replace-mid-write"), ReplacementPath(), MovedPath(),
                             QStringLiteral("Products")});
                other.waitForStarted(10000);
            };
            EXPECT_TRUE(ThrowsDaoError([&] { write.run(db, otherProgramStarts); }, daoErrDatabaseMoved));
            // Gone with the error, whatever the caller does next.
            EXPECT_FALSE(QFile::exists(Path() + QStringLiteral("-journal")));
            if (db.InTransaction())
                db.Rollback();
        }
        ASSERT_TRUE(other.waitForFinished(30000));
        EXPECT_EQ(other.exitCode(), 0);
        EXPECT_EQ(other.readAllStandardOutput().trimmed().toStdString(),
                  "ok " + std::to_string(kReplacementProducts))
            << "the new file as the other program found it";
        EXPECT_EQ(ProductCount(MovedPath()), kProducts + kLargeProducts) << "the file moved away";
        ASSERT_TRUE(QFile::remove(Path()));
        ASSERT_TRUE(QFile::rename(MovedPath(), Path()));
    }
}

} // namespace
