// The database layer side by side with the raw sqlite3 C API doing the same work on tables of ten
// columns and 10,000, 100,000 and 1,000,000 rows, then the memory a 1,000,000-row dynaset's keyset takes
// while it opens and after.
#include "BenchTable.h"
#include "BenchTargets.h"
#include "HeapPeakSampler.h"
#include "RatioReporter.h"
#include "RawKeyset.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kSizes[] = {10000, 100000, 1000000};
constexpr long kKeysetRows = 1000000;
constexpr int kEdits = 1000;
// Layer and raw side run in turns, a pair a round, so that a machine whose speed drifts over seconds
// slows both sides of a pair alike; the ratio is the median of the rounds' ratios.
constexpr int kRounds = 5;
constexpr double kSecondsPerRun = 0.2;
// Row 9990 has Qty 990, so it meets the dynaset's own condition, and it exists in the smallest
// table too: the search has a match at every size.
const char *kFindCriteria = "Name = 'Name 9990'";

// The table of the size being measured.
std::unique_ptr<BenchTable> g_table;

// Gives the table for the benchmark's row count and builds it only when the size changes. The
// benchmarks call this ahead of their timed loop, so the build is not measured. The raw ones need
// the call even where they drop its result, because Prepare works on g_table.
BenchTable &TableOf(const benchmark::State &state) {
    const long rows = long(state.range(0));
    if (!g_table || g_table->Rows() != rows) {
        // Without this the new table would be built while the old one still took up disk space.
        g_table.reset();
        std::printf("building a %ld-row table of 10 columns...\n", rows);
        std::fflush(stdout);
        g_table = std::make_unique<BenchTable>(rows);
    }
    return *g_table;
}

QString DynasetSql() {
    return QStringLiteral("SELECT * FROM Bench %1 %2")
        .arg(QLatin1String(BenchTable::kWhere), QLatin1String(BenchTable::kOrder));
}

// The brackets keep an OR inside extraCondition from reaching past the AND. ORDER BY comes last,
// so a caller can append a LIMIT to the result.
std::string RawSql(const char *select, const char *extraCondition = nullptr) {
    std::string sql = std::string("SELECT ") + select + " FROM Bench " + BenchTable::kWhere;
    if (extraCondition)
        sql += std::string(" AND (") + extraCondition + ")";
    return sql + " " + BenchTable::kOrder;
}

// The caller finalizes the statement. g_table must be set; SQL that does not compile gives null.
sqlite3_stmt *Prepare(const std::string &sql) {
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(g_table->Raw(), sql.c_str(), -1, &statement, nullptr);
    return statement;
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
        // Text ends up here, and so does NULL. The text is fetched before its length, because
        // sqlite3_column_text may convert the value and the byte count must be that of the
        // converted form.
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
        }
    }
}

void DaoOpen(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(TableOf(state).Path());
    for (auto _ : state) {
        // A new recordset each time: its construction and destruction are timed along with Open,
        // as the raw side times its prepare and finalize.
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, DynasetSql());
        benchmark::DoNotOptimize(rs.GetRecordCount());
    }
}

void RawOpen(benchmark::State &state) {
    TableOf(state);
    for (auto _ : state) {
        sqlite3_stmt *statement = Prepare(RawSql("rowid"));
        benchmark::DoNotOptimize(RawKeyset(statement).size());
        sqlite3_finalize(statement);
    }
}

// The dynaset's Open, its sorted keyset, is part of the walk, as the raw side's ORDER BY is of its own.
void DaoWalk(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(TableOf(state).Path());
    for (auto _ : state) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, DynasetSql());
        const int fields = rs.GetFieldCount();
        for (; !rs.IsEOF(); rs.MoveNext())
            for (int i = 0; i < fields; ++i)
                benchmark::DoNotOptimize(rs.GetFieldValue(i));
    }
}

void RawWalk(benchmark::State &state) {
    TableOf(state);
    for (auto _ : state) {
        sqlite3_stmt *statement = Prepare(RawSql("*"));
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            ReadColumns(statement, columns);
        sqlite3_finalize(statement);
    }
}

void DaoRequery(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(TableOf(state).Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    for (auto _ : state) {
        rs.Requery();
        benchmark::DoNotOptimize(rs.GetRecordCount());
    }
}

void RawRequery(benchmark::State &state) {
    TableOf(state);
    // Prepared once, outside the loop, as the dynaset is opened once. RawKeyset resets the
    // statement after the last row, so each iteration can step it from the start again.
    sqlite3_stmt *statement = Prepare(RawSql("rowid"));
    for (auto _ : state)
        benchmark::DoNotOptimize(RawKeyset(statement).size());
    sqlite3_finalize(statement);
}

void DaoFindFirst(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(TableOf(state).Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    for (auto _ : state)
        benchmark::DoNotOptimize(rs.FindFirst(QLatin1String(kFindCriteria)));
}

void RawFindFirst(benchmark::State &state) {
    TableOf(state);
    for (auto _ : state) {
        // ORDER BY stands ahead of LIMIT 1, so the row found is the first match in the dynaset's
        // order. Preparing is part of the timed work, because the layer too is handed its criteria
        // as text on each call.
        sqlite3_stmt *statement = Prepare(RawSql("rowid", kFindCriteria) + " LIMIT 1");
        benchmark::DoNotOptimize(sqlite3_step(statement));
        sqlite3_finalize(statement);
    }
}

void DaoEditUpdate(benchmark::State &state) {
    CDaoDatabase db;
    db.Open(TableOf(state).Path());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, DynasetSql());
    const long count = rs.GetRecordCount();
    for (auto _ : state) {
        db.BeginTrans();
        for (int k = 0; k < kEdits; ++k) {
            // Steps of 37 spread the edits over the keyset and wrap at its end: with 9,000 records
            // k = 243 gives 8991 and k = 244 gives 28. As 37 and 9,000 share no factor, the 1,000
            // edits of one pass fall on different records.
            rs.SetAbsolutePosition(long(k) * 37 % count);
            rs.Edit();
            // Qty stays between 100 and 999, so an edited row still meets Qty >= 100 and the
            // keyset keeps its size for later runs. Fields count from ID as 0, which makes Price 4
            // and Qty 5.
            rs.SetFieldValue(5, COleVariant::FromLong(100 + k % 900));
            rs.SetFieldValue(4, QStringLiteral("12.5"));
            rs.Update();
        }
        db.CommitTrans();
    }
}

void RawEditUpdate(benchmark::State &state) {
    TableOf(state);
    // The keyset is read ahead of the timed loop, as the dynaset is opened ahead of its own, so
    // that both sides time the edits alone.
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

// The row count becomes state.range(0), which TableOf reads, and is also part of the key under
// which RatioReporter files the times. The library repeats the loop until it has run for about
// kSecondsPerRun.
void Register(const char *name, void (*function)(benchmark::State &), long rows) {
    benchmark::RegisterBenchmark(name, function)
        ->Arg(rows)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(kSecondsPerRun);
}

void RegisterPair(const char *operation, void (*dao)(benchmark::State &), void (*raw)(benchmark::State &),
                  long rows) {
    // The runs go Dao, Raw, Dao, Raw and so on, ten registrations for five rounds. RatioReporter
    // matches the runs of the two sides by their place, so each round must add one of both.
    for (int round = 0; round < kRounds; ++round) {
        Register((std::string("Dao/") + operation).c_str(), dao, rows);
        Register((std::string("Raw/") + operation).c_str(), raw, rows);
    }
}

// Heap taken by a dynaset over a million rows: its peak while Open runs, and what it keeps after.
bool ReportKeysetMemory(const BenchTable &big) {
    CDaoDatabase db;
    db.Open(big.Path());
    CDaoRecordset rs(&db);
    // The base is taken with the database open and the recordset made, so that neither counts
    // towards the keyset.
    const size_t before = HeapPeakSampler::HeapInUse();
    const auto start = std::chrono::steady_clock::now();
    HeapPeakSampler sampler;
    // There is no WHERE here, so all 1,000,000 rows enter the keyset; the target of 12 MB comes to
    // about 12.6 bytes a row.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Bench %1").arg(QLatin1String(BenchTable::kOrder)));
    const size_t peak = sampler.Stop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto megabytes = [before](size_t bytes) { return double(bytes - before) / (1024.0 * 1024.0); };
    const double peakMb = megabytes(peak);
    std::printf("\nkeyset of %ld rows, opened in %.2f s: peak %.1f MB of heap above the base during Open "
                "(target <= %.0f MB) %s; %.1f MB kept after Open\n",
                rs.GetRecordCount(), seconds, peakMb, BenchTargets::kKeysetPeakMb,
                BenchTargets::Verdict(peakMb, BenchTargets::kKeysetPeakMb),
                megabytes(HeapPeakSampler::HeapInUse()));
    return BenchTargets::Met(peakMb, BenchTargets::kKeysetPeakMb);
}

} // namespace

int main(int argc, char *argv[]) {
    benchmark::Initialize(&argc, argv);
    // Size by size, in the order they run, so that each table is built once.
    for (const long rows : kSizes) {
        RegisterPair("OpenDynaset", DaoOpen, RawOpen, rows);
        RegisterPair("WalkAllFields", DaoWalk, RawWalk, rows);
        RegisterPair("Requery", DaoRequery, RawRequery, rows);
        RegisterPair("FindFirstUnindexed", DaoFindFirst, RawFindFirst, rows);
        RegisterPair("Edit1000InTrans", DaoEditUpdate, RawEditUpdate, rows);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool met = reporter.PrintRatios();
    // A full run ends on the table of 1,000,000 rows, which is then used again. A filter on the
    // command line can leave a table of another size, or none.
    if (!g_table || g_table->Rows() != kKeysetRows) {
        g_table.reset();
        std::printf("building a %ld-row table for the keyset...\n", kKeysetRows);
        g_table = std::make_unique<BenchTable>(kKeysetRows);
    }
    // The call stands first, so the memory is measured and printed even when a ratio has missed
    // its target.
    met = ReportKeysetMemory(*g_table) && met;
    g_table.reset();
    benchmark::Shutdown();
    return met ? 0 : 1;
}
