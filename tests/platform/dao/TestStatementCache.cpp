// A connection hands a finished statement out again for the same text, and a table's field
// descriptions again until the file changes. What must not change with that: a statement describes
// the table as it is now, holds no lock while kept, and two owners never share one; the descriptions
// are the ones stored now, whoever changed them.
#include "DaoFixture.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"

#include <sqlite3.h>

namespace {

const QString kSelect = QStringLiteral("SELECT ProductName FROM Products ORDER BY ProdID");

class StatementCacheTest : public DaoFixture {
protected:
    void SetUp() override {
        OpenProducts(m_db);
        AddProduct(m_db, QStringLiteral("Tea"));
        AddProduct(m_db, QStringLiteral("Rice"));
    }
    DaoConnection &Connection() { return m_db.Connection(); }

    // A plain connection of another user of the file, which never waits for a lock.
    sqlite3 *OtherUser() {
        sqlite3 *other = nullptr;
        EXPECT_EQ(sqlite3_open_v2(Path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        return other;
    }
    static int Exec(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    static int FieldCount(CDaoDatabase &db) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
        return rs.GetFieldCount();
    }

    CDaoDatabase m_db;
};

TEST_F(StatementCacheTest, AFinishedStatementIsHandedOutAgainButNeverToTwoOwnersAtOnce) {
    const void *first = nullptr;
    {
        SqliteStatement statement = Connection().Prepare(kSelect);
        ASSERT_TRUE(statement.Step());
        first = statement.Handle();
    }
    SqliteStatement again = Connection().Prepare(kSelect);
    EXPECT_EQ(again.Handle(), first);
    SqliteStatement second = Connection().Prepare(kSelect);
    EXPECT_NE(second.Handle(), first);
    // Handed out again, it starts at the first row with nothing bound.
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.ColumnText(0), QStringLiteral("Tea"));
}

TEST_F(StatementCacheTest, AKeptStatementHoldsNoLockOnTheFile) {
    {
        SqliteStatement statement = Connection().Prepare(kSelect);
        ASSERT_TRUE(statement.Step());
    }
    sqlite3 *other = OtherUser();
    EXPECT_EQ(Exec(other, "INSERT INTO Products (ProductName) VALUES ('Salt')"), SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
}

TEST_F(StatementCacheTest, ATableChangedSinceTheStatementWasPreparedIsDescribedAsItIsNow) {
    const int before = FieldCount(m_db);
    for (const bool byOtherUser : {true, false}) {
        SCOPED_TRACE(byOtherUser ? "another user" : "this connection");
        const int expected = FieldCount(m_db) + 1;
        const char *alter = byOtherUser ? "ALTER TABLE Products ADD COLUMN Shelf TEXT"
                                        : "ALTER TABLE Products ADD COLUMN Aisle TEXT";
        if (byOtherUser) {
            sqlite3 *other = OtherUser();
            ASSERT_EQ(Exec(other, alter), SQLITE_OK);
            sqlite3_close(other);
        } else {
            m_db.Execute(QString::fromLatin1(alter), dbFailOnError);
        }
        EXPECT_EQ(FieldCount(m_db), expected);
    }
    EXPECT_EQ(FieldCount(m_db), before + 2);
}

TEST_F(StatementCacheTest, FieldDescriptionsAreTheOnesStoredNowWhoeverChangedThem) {
    const auto validationText = [this] {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
        CDaoFieldInfo info;
        rs.GetFieldInfo(QStringLiteral("Category"), info, AFX_DAO_ALL_INFO);
        return info.m_strValidationText;
    };
    EXPECT_EQ(validationText(), QStringLiteral("Category must be Food or Drink."));
    sqlite3 *other = OtherUser();
    ASSERT_EQ(Exec(other, "UPDATE MSysZarvoFields SET ValidationText = 'Food or Drink only.' "
                          "WHERE TableName = 'Products' AND FieldName = 'Category'"),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(validationText(), QStringLiteral("Food or Drink only."));
    m_db.Execute(QStringLiteral("UPDATE MSysZarvoFields SET ValidationText = 'Pick Food or Drink.' "
                                "WHERE TableName = 'Products' AND FieldName = 'Category'"),
                 dbFailOnError);
    EXPECT_EQ(validationText(), QStringLiteral("Pick Food or Drink."));
}

TEST_F(StatementCacheTest, TheConnectionKeepsOnlySoManyStatements) {
    for (int i = 0; i < 3 * 64; ++i)
        Connection().Prepare(QStringLiteral("SELECT %1 FROM Products").arg(i)).Run();
    SqliteStatement statement = Connection().Prepare(kSelect);
    EXPECT_TRUE(statement.Step());
    EXPECT_LE(Connection().KeptStatements(), size_t(64));
}

} // namespace
