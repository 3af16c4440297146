// Compaction never harms the source, and a compacted copy takes the original's place only by one
// rename, so a failure at any step leaves a complete database where it was.
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoWorkspace.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

class Compaction : public DaoFixture {
protected:
    void SetUp() override {
        CDaoDatabase::CreateNew(Path(), QStringLiteral("pw"));
        CDaoDatabase db;
        db.Open(Path(), false, false, kConnect);
        MakeProducts(db);
        db.BeginTrans();
        for (int i = 0; i < 300; ++i)
            AddProduct(db, QStringLiteral("Product %1").arg(i));
        db.CommitTrans();
        db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID % 3 = 0"), dbFailOnError);
        m_rows = Rows(Path());
    }

    QStringList Rows(const QString &path) {
        CDaoDatabase db;
        db.Open(path, false, true, kConnect);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT ProdID, ProductName FROM Products ORDER BY ProdID"));
        QStringList rows;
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
    EXPECT_EQ(FileBytes(Path()), source);
    EXPECT_LT(FileBytes(copy).size(), source.size());
    EXPECT_EQ(Rows(copy), m_rows);
    CDaoDatabase db;
    EXPECT_THROW(db.Open(copy), CDaoException) << "the password comes along";

    CDaoWorkspace::ReplaceDatabase(copy, Path());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(Rows(Path()), m_rows);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"orders.mdb"});
}

TEST_F(Compaction, FailingCompactionLeavesSourceAndDestinationAlone) {
    struct Case {
        const char *what;
        std::function<QString()> destination;
        QString connect;
        long code;
    };
    const Case cases[] = {
        {"destination exists",
         [&] {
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
        const QByteArray before = FileBytes(destination);
        const bool existed = QFile::exists(destination);
        try {
            CDaoWorkspace::CompactDatabase(Path(), destination, QString::fromLatin1(dbLangGeneral), 0,
                                           c.connect);
            ADD_FAILURE() << "compacted";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), c.code) << e.what();
        }
        EXPECT_EQ(QFile::exists(destination), existed);
        EXPECT_EQ(FileBytes(destination), before);
        EXPECT_EQ(FileBytes(Path()), source);
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"orders.mdb", "taken.mdb"}))
        << "no half-written copy is left";
}

TEST_F(Compaction, DatabaseInUseIsNeitherCompactedNorReplaced) {
    const QString copy = Path(QStringLiteral("copy.mdb"));
    CDaoWorkspace::CompactDatabase(Path(), copy, QString::fromLatin1(dbLangGeneral), 0, kConnect);
    CDaoDatabase user;
    user.Open(Path(), false, false, kConnect);
    EXPECT_THROW(CDaoWorkspace::CompactDatabase(Path(), Path(QStringLiteral("other.mdb")),
                                                QString::fromLatin1(dbLangGeneral), 0, kConnect),
                 CDaoException);
    EXPECT_THROW(CDaoWorkspace::ReplaceDatabase(copy, Path()), CDaoException);
    EXPECT_TRUE(QFile::exists(copy));
    user.Close();
    EXPECT_EQ(Rows(Path()), m_rows);
}

TEST_F(Compaction, OnlyACompleteDatabaseReplacesTheOriginal) {
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const QByteArray good = FileBytes(Path());
    const Case cases[] = {
        {"missing copy", QByteArray()},
        {"truncated copy", good.left(good.size() / 2)},
        {"garbage", QByteArray(4096, 'x')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = Path(QStringLiteral("bad.mdb"));
        QFile::remove(copy);
        if (!c.bytes.isEmpty()) {
            QFile file(copy);
            file.open(QIODevice::WriteOnly);
            file.write(c.bytes);
        }
        EXPECT_THROW(CDaoWorkspace::ReplaceDatabase(copy, Path()), CDaoException);
        EXPECT_EQ(FileBytes(Path()), good);
    }
}

} // namespace
