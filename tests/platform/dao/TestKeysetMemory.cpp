// A keyset is read by scanning a whole table or index. That scan goes through the engine's page cache,
// not the file's map: through the map the kernel maps the pages around every page touched as well, and
// a keyset of a large table left most of the file resident. The rows themselves are read as before, and
// a keyset looked up by key stays on the map: leaving it on every move made each move fault pages in.
#include "DaoFixture.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"

#include <QFile>

#include <functional>
#include <utility>
#include <vector>

#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Resident pages of mapped files, in kilobytes.
long MappedFileKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssFile:"))
            return line.mid(8).trimmed().split(' ').first().toLong();
    return -1;
}

// The address sanitizer's allocator faults fresh pages in on its own, so the count tells nothing there.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kFaultsTellFileReads = false;
#else
constexpr bool kFaultsTellFileReads = true;
#endif

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void AddNotedProducts(CDaoDatabase &db, int rows) {
    db.Execute(QStringLiteral("INSERT INTO Products (ProductName, UnitPrice, Category, Notes) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "SELECT printf('P%06d', i), i, 'Food', printf('%0300d', i) FROM n")
                   .arg(rows),
               dbFailOnError);
}

// Bytes of the connection's page cache in use.
int PageCacheBytes(CDaoDatabase &db) {
    int used = 0;
    int highest = 0;
    sqlite3_db_status(db.Connection().Handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
}

TEST_F(DaoFixture, KeysetOfALargeTableLeavesTheFileUnmappedAndThePageCacheSmall) {
    constexpr int kRows = 120000;
    CDaoDatabase db;
    OpenProducts(db);
    AddNotedProducts(db, kRows);
    db.Close();
    db.Open(Path());
    ASSERT_GE(MappedFileKb(), 0) << "no resident figures on this system";
    for (const char *sql : {"SELECT * FROM Products", "SELECT * FROM Products ORDER BY ProdID DESC",
                            "SELECT * FROM Products WHERE Category = 'Food' ORDER BY UnitPrice DESC"}) {
        SCOPED_TRACE(sql);
        const long before = MappedFileKb();
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QString::fromLatin1(sql));
        rs.Requery();
        EXPECT_LT(MappedFileKb() - before, 4 * 1024);
        EXPECT_LT(PageCacheBytes(db), 512 * 1024);
        rs.MoveLast();
        EXPECT_EQ(rs.GetRecordCount(), kRows);
        rs.MoveFirst();
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Notes")).ToString().size(), 300);
    }
}

// As the grid that follows another's current row takes its one record on every move, with the key
// bound or written into the statement.
TEST_F(DaoFixture, KeysetLookedUpByKeyKeepsTheFileMapped) {
    constexpr int kMoves = 400;
    constexpr int kKeys = 20;
    CDaoDatabase db;
    OpenProducts(db);
    AddNotedProducts(db, 20000);
    db.Close();
    db.Open(Path());
    CDaoRecordset bound(&db);
    bound.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProdID = ?"), 0,
               {COleVariant::FromLong(1)});
    const auto requery = [&bound](std::int32_t key) -> CDaoRecordset & {
        bound.Requery({COleVariant::FromLong(key)});
        return bound;
    };
    CDaoRecordset written(&db);
    const auto open = [&written](std::int32_t key) -> CDaoRecordset & {
        written.Close();
        written.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProdID = %1").arg(key));
        return written;
    };
    for (const auto &[name, lookUp] : std::vector<std::pair<const char *, std::function<CDaoRecordset &(std::int32_t)>>>{
             {"bound", requery}, {"written", open}}) {
        SCOPED_TRACE(name);
        const auto moveTo = [&lookUp](std::int32_t key) {
            CDaoRecordset &rs = lookUp(key);
            ASSERT_EQ(rs.GetRecordCount(), 1);
            EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Notes")).ToString().size(), 300);
        };
        for (std::int32_t key = 1; key <= kKeys; ++key)
            moveTo(key);
        const long before = MinorFaults();
        for (int move = 0; move < kMoves; ++move)
            moveTo(1 + move % kKeys);
        if (kFaultsTellFileReads) {
            EXPECT_LT(MinorFaults() - before, kMoves / 2);
        }
    }
}

} // namespace
