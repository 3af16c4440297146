// A keyset is read by scanning a whole table or index. In a large file that scan goes through the
// engine's page cache, not the file's map: through the map the kernel maps the pages around every page
// touched as well, and a keyset of a large table left most of the file resident. The rows themselves are
// read as before, and a keyset looked up by key, of a small file, or taken again of a small table stays
// on the map: leaving it made the reads after it fault the pages in again.
#include "DaoFixture.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"

#include <QFile>
#include <QFileInfo>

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

// The rows added, then db opened again on path, so that nothing of the writes is left in its cache.
void ReopenWithNotedProducts(CDaoDatabase &db, int rows, const QString &path) {
    AddNotedProducts(db, rows);
    db.Close();
    db.Open(path);
}

// Pages the connection read into its page cache since the last call; a page read through the map counts
// none.
int PageCacheMisses(CDaoDatabase &db) {
    int misses = 0;
    int highest = 0;
    sqlite3_db_status(db.Connection().Handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
    return misses;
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
    ReopenWithNotedProducts(db, kRows, Path());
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

// A small file, opened and walked again and again: each time the scan left the map, it read every page
// again through the engine's small page cache, and the walk after it faulted them in on the map anew.
TEST_F(DaoFixture, KeysetOfASmallFileKeepsTheFileMapped) {
    constexpr int kRows = 8000;
    CDaoDatabase db;
    OpenProducts(db);
    ReopenWithNotedProducts(db, kRows, Path());
    const long filePages = long(QFileInfo(Path()).size() / 4096);
    ASSERT_LE(QFileInfo(Path()).size(), DaoConnection::ScanReads::kMappedScanBytes);
    PageCacheMisses(db);
    for (int open = 0; open < 3; ++open) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT * FROM Products WHERE Category = 'Food' ORDER BY UnitPrice DESC"));
        long rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext())
            rows += rs.GetFieldValue(QStringLiteral("Notes")).ToString().size() == 300;
        EXPECT_EQ(rows, kRows);
    }
    EXPECT_LT(PageCacheMisses(db), filePages / 8);
}

// As the grid that follows another's current row takes its one record on every move, with the key
// bound or written into the statement.
TEST_F(DaoFixture, KeysetLookedUpByKeyKeepsTheFileMapped) {
    constexpr int kMoves = 400;
    constexpr int kKeys = 20;
    CDaoDatabase db;
    OpenProducts(db);
    ReopenWithNotedProducts(db, 20000, Path());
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
    for (const auto &[name, lookUp] :
         std::vector<std::pair<const char *, std::function<CDaoRecordset &(std::int32_t)>>>{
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

// A small table in a large file, its keyset taken again and again as the Products grid beside the order
// lines takes its own at each pick, between lookups in the large table: each scan left the map and the
// page cache, and the lookups after it faulted their pages in anew.
TEST_F(DaoFixture, KeysetOfASmallTableInALargeFileKeepsTheFileMapped) {
    constexpr int kRounds = 200;
    constexpr int kKeys = 20;
    CDaoDatabase db;
    OpenProducts(db);
    MakeTable(db, QStringLiteral("Shippers"), {Field(QStringLiteral("ShipperName"), dbText, 40)});
    db.Execute(QStringLiteral("INSERT INTO Shippers (ShipperName) VALUES ('Road'), ('Rail'), ('Air')"),
               dbFailOnError);
    ReopenWithNotedProducts(db, 120000, Path());
    ASSERT_GT(QFileInfo(Path()).size(), DaoConnection::ScanReads::kMappedScanBytes);
    CDaoRecordset lookup(&db);
    lookup.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProdID = ?"), 0,
                {COleVariant::FromLong(1)});
    CDaoRecordset shippers(&db);
    const auto requery = [&shippers] { shippers.Requery(); };
    const auto open = [&shippers] {
        shippers.Close();
        shippers.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Shippers"));
    };
    shippers.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Shippers"));
    for (const auto &[name, takeKeyset] : std::vector<std::pair<const char *, std::function<void()>>>{
             {"requeried", requery}, {"opened", open}}) {
        SCOPED_TRACE(name);
        const auto round = [&](int at) {
            takeKeyset();
            ASSERT_EQ(shippers.GetRecordCount(), 3);
            lookup.Requery({COleVariant::FromLong(1 + at % kKeys * 6000)});
            ASSERT_EQ(lookup.GetRecordCount(), 1);
            EXPECT_EQ(lookup.GetFieldValue(QStringLiteral("Notes")).ToString().size(), 300);
        };
        for (int at = 0; at < kKeys; ++at)
            round(at);
        const long before = MinorFaults();
        for (int at = 0; at < kRounds; ++at)
            round(at);
        if (kFaultsTellFileReads) {
            EXPECT_LT(MinorFaults() - before, kRounds / 2);
        }
    }
}

} // namespace
