/*
 * Prepares the database file a benchmark works on. Database generates the sample only when the
 * temporary folder has none, building it under a partial name and renaming it once its lines are
 * topped up; each call then hands out a fresh copy named after the process, which the caller
 * removes.
 */
#include "OrderBenchSample.h"

#include "DatabaseBuilder.h"
#include "RawOrders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace OrderBenchSample {

const char *const kLineFields =
    "OrderID, CustomerID, CustomerName, ProductName, QtyPerUnit, UnitPrice, Quantity, LineDiscount, ProdID, "
    "TableID";

namespace {

// The lines of the table topped up to count by copies of the last ones.
void TopUpLines(const QString &path, sqlite3_int64 count) {
    RawOrders raw(path);
    // A pass can at most double the table, since it copies lines already there: 1,000 lines wanted
    // as 3,500 become 2,000, then 3,500. The table must hold a line to start from.
    for (sqlite3_int64 missing = count - raw.Value("SELECT Count(*) FROM OrderDetails"); missing > 0;
         missing = count - raw.Value("SELECT Count(*) FROM OrderDetails"))
        raw.Exec(std::string("INSERT INTO OrderDetails (") + kLineFields + ") SELECT " + kLineFields +
                 " FROM OrderDetails ORDER BY rowid DESC LIMIT " + std::to_string(missing));
}

} // namespace

void Fail(const char *what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
    std::exit(1);
}

QString Database(const char *name, int orders, sqlite3_int64 lines) {
    const QString sample = QDir::temp().filePath(QStringLiteral("%1.mdb").arg(QLatin1String(name)));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString copy = QDir::temp().filePath(QStringLiteral("%1_run_%2.mdb").arg(QLatin1String(name), pid));
    if (!QFile::exists(sample)) {
        std::printf("Writing the sample with %d more orders and %lld lines...\n", orders, lines);
        std::fflush(stdout);
        // A run stopped midway leaves only this name behind, which the exists test above does not
        // take for a finished sample.
        const QString partial = sample + QStringLiteral(".part") + pid;
        QFile::remove(partial);
        DatabaseBuilder::WriteSample(partial, orders);
        TopUpLines(partial, lines);
        QFile::rename(partial, sample);
    }
    // QFile::copy does not overwrite, so a copy left by an earlier process with the same id has to
    // go first.
    QFile::remove(copy);
    if (!QFile::copy(sample, copy))
        Fail("Cannot copy the sample for the run.");
    return copy;
}

} // namespace OrderBenchSample
