// The database layer side by side with the raw sqlite3 C API doing the same work on a 100,000-row table
// of ten columns, then the memory a 1,000,000-row dynaset's keyset takes.
#include "BenchTable.h"
#include "RatioReporter.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long kRows = 100000;
constexpr long kKeysetRows = 1000000;
constexpr double kKeysetLimitMb = 32.0;
constexpr int kEdits = 1000;
constexpr int kRepetitions = 3;
const char *kFindCriteria = "Name = 'Name 99990'";

BenchTable *g_table = nullptr;

QString DynasetSql() {
    return QStringLiteral("SELECT * FROM Bench %1 %2")
        .arg(QLatin1String(BenchTable::kWhere), QLatin1String(BenchTable::kOrder));
}

std::string RawSql(const char *select, const char *extraCondition = nullptr) {
    std::string sql = std::string("SELECT ") + select + " FROM Bench " + BenchTable::kWhere;
    if (extraCondition)
        sql += std::string(" AND (") + extraCondition + ")";
    return sql + " " + BenchTable::kOrder;
}

sqlite3_stmt *Prepare(const std::string &sql) {
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(g_table->Raw(), sql.c_str(), -1, &statement, nullptr);
    return statement;
}

std::vector<sqlite3_int64> RawKeyset(sqlite3_stmt *statement) {
    std::vector<sqlite3_int64> rowids;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_reset(statement);
    return rowids;
}

// Every column of the current row in its stored type, as a program on the raw API reads it.
void ReadColumns(sqlite3_stmt *statement, int columns) {
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
            break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
        }
    }
}

void DaoOpen(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(g_table->Path());
    for (auto _ : state) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, DynasetSql());
        benchmark::DoNotOptimize(rs.GetRecordCount());
    }
}

void RawOpen(benchmark::State &state) {
    for (auto _ : state) {
        sqlite3_stmt *statement = Prepare(RawSql("rowid"));
        benchmark::DoNotOptimize(RawKeyset(statement).size());
        sqlite3_finalize(statement);
    }
}

void DaoWalk(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(g_table->Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    const int fields = rs.GetFieldCount();
    for (auto _ : state) {
        rs.MoveFirst();
        for (; !rs.IsEOF(); rs.MoveNext())
            for (int i = 0; i < fields; ++i)
                benchmark::DoNotOptimize(rs.GetFieldValue(i));
    }
}

void RawWalk(benchmark::State &state) {
    sqlite3_stmt *statement = Prepare(RawSql("*"));
    const int columns = sqlite3_column_count(statement);
    for (auto _ : state) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            ReadColumns(statement, columns);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

void DaoRequery(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(g_table->Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    for (auto _ : state) {
        rs.Requery();
        benchmark::DoNotOptimize(rs.GetRecordCount());
    }
}

void RawRequery(benchmark::State &state) {
    sqlite3_stmt *statement = Prepare(RawSql("rowid"));
    for (auto _ : state)
        benchmark::DoNotOptimize(RawKeyset(statement).size());
    sqlite3_finalize(statement);
}

void DaoFindFirst(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(g_table->Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    for (auto _ : state)
        benchmark::DoNotOptimize(rs.FindFirst(QLatin1String(kFindCriteria)));
}

void RawFindFirst(benchmark::State &state) {
    for (auto _ : state) {
        sqlite3_stmt *statement = Prepare(RawSql("rowid", kFindCriteria) + " LIMIT 1");
        benchmark::DoNotOptimize(sqlite3_step(statement));
        sqlite3_finalize(statement);
    }
}

void DaoEditUpdate(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(g_table->Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    const long count = rs.GetRecordCount();
    for (auto _ : state) {
        db.BeginTrans();
        for (int k = 0; k < kEdits; ++k) {
            rs.SetAbsolutePosition(long(k) * 37 % count);
            rs.Edit();
            rs.SetFieldValue(5, COleVariant::FromLong(100 + k % 900));
            rs.SetFieldValue(4, QStringLiteral("12.5"));
            rs.Update();
        }
        db.CommitTrans();
    }
}

void RawEditUpdate(benchmark::State &state) {
    sqlite3_stmt *keys = Prepare(RawSql("rowid"));
    const std::vector<sqlite3_int64> rowids = RawKeyset(keys);
    sqlite3_finalize(keys);
    // Edit starts from the record as it stands, so the raw side reads it too before writing it.
    sqlite3_stmt *read = Prepare("SELECT * FROM Bench WHERE rowid = ?1");
    sqlite3_stmt *update = Prepare("UPDATE Bench SET Qty = ?1, Price = ?2 WHERE rowid = ?3");
    for (auto _ : state) {
        sqlite3_exec(g_table->Raw(), "BEGIN", nullptr, nullptr, nullptr);
        for (int k = 0; k < kEdits; ++k) {
            sqlite3_bind_int64(read, 1, rowids[size_t(long(k) * 37 % long(rowids.size()))]);
            if (sqlite3_step(read) == SQLITE_ROW)
                ReadColumns(read, sqlite3_column_count(read));
            sqlite3_reset(read);
            sqlite3_bind_int64(update, 1, 100 + k % 900);
            sqlite3_bind_double(update, 2, 12.5);
            sqlite3_bind_int64(update, 3, rowids[size_t(long(k) * 37 % long(rowids.size()))]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(g_table->Raw(), "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(update);
}

void Register(const char *name, void (*function)(benchmark::State &)) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

// Heap taken by a dynaset over a million rows, measured around its Open.
bool ReportKeysetMemory() {
    std::printf("\nbuilding a %ld-row table for the keyset...\n", kKeysetRows);
    BenchTable big(kKeysetRows);
    CDaoDatabase db;
    db.Open(big.Path());
    CDaoRecordset rs(&db);
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = heapInUse();
    const auto start = std::chrono::steady_clock::now();
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Bench %1").arg(QLatin1String(BenchTable::kOrder)));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double megabytes = double(heapInUse() - before) / (1024.0 * 1024.0);
    std::printf(
        "keyset of %ld rows: %.1f MB of heap after Open (target under %.0f MB), opened in %.2f s %s\n",
        rs.GetRecordCount(), megabytes, kKeysetLimitMb, seconds,
        megabytes < kKeysetLimitMb ? "ok" : "OVER TARGET");
    return megabytes < kKeysetLimitMb;
}

} // namespace

int main(int argc, char *argv[]) {
    benchmark::Initialize(&argc, argv);
    std::printf("building a %ld-row table of 10 columns...\n", kRows);
    BenchTable table(kRows);
    g_table = &table;
    Register("Dao/OpenDynaset", DaoOpen);
    Register("Raw/OpenDynaset", RawOpen);
    Register("Dao/WalkAllFields", DaoWalk);
    Register("Raw/WalkAllFields", RawWalk);
    Register("Dao/Requery", DaoRequery);
    Register("Raw/Requery", RawRequery);
    Register("Dao/FindFirstUnindexed", DaoFindFirst);
    Register("Raw/FindFirstUnindexed", RawFindFirst);
    Register("Dao/Edit1000InTrans", DaoEditUpdate);
    Register("Raw/Edit1000InTrans", RawEditUpdate);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool met = reporter.PrintRatios();
    met = ReportKeysetMemory() && met;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
