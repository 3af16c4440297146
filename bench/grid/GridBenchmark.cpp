// The record grid over a 1,000,000-row dynaset: the time to show its first page against taking the
// keyset, and each move (next record, page down, last record, a thumb drag to the middle) against raw
// SQLite reading the rows that the grid then shows. Prints the times and their ratios.
#include "BenchTable.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/CMessageTarget.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QApplication>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kRows = 1000000;
constexpr int kPageRows = 20;
constexpr int kRepeats = 15;
constexpr double kFirstPageTarget = 2.0;
constexpr double kMoveTarget = 3.0;

class SilentOwner : public QWidget, public CMessageTarget {
public:
    SilentOwner() { resize(2000, 1000); }
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
};

using Clock = std::chrono::steady_clock;

// The median of the repeats, in microseconds; setup runs untimed before each.
double MedianMicros(const std::function<void()> &setup, const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        setup();
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString DynasetSql() {
    return QStringLiteral("SELECT * FROM Bench %1 %2")
        .arg(QLatin1String(BenchTable::kWhere), QLatin1String(BenchTable::kOrder));
}

class RawReader {
public:
    explicit RawReader(sqlite3 *db) : m_db(db) {
        const std::string keyset =
            std::string("SELECT rowid FROM Bench ") + BenchTable::kWhere + " " + BenchTable::kOrder;
        sqlite3_prepare_v2(m_db, keyset.c_str(), -1, &m_keyset, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT * FROM Bench WHERE rowid = ?", -1, &m_row, nullptr);
    }
    ~RawReader() {
        sqlite3_finalize(m_keyset);
        sqlite3_finalize(m_row);
    }
    void TakeKeyset() {
        m_rowids.clear();
        while (sqlite3_step(m_keyset) == SQLITE_ROW)
            m_rowids.push_back(sqlite3_column_int64(m_keyset, 0));
        sqlite3_reset(m_keyset);
    }
    // Reads every column of the rows at positions first to first + count - 1 as text.
    size_t ReadPage(long first, int count) {
        size_t bytes = 0;
        for (long position = first; position < first + count && position < long(m_rowids.size());
             ++position) {
            sqlite3_bind_int64(m_row, 1, m_rowids[size_t(position)]);
            if (sqlite3_step(m_row) == SQLITE_ROW)
                for (int col = 0; col < sqlite3_column_count(m_row); ++col)
                    bytes +=
                        size_t(sqlite3_column_bytes(m_row, col)) + (sqlite3_column_text(m_row, col) ? 1 : 0);
            sqlite3_reset(m_row);
        }
        return bytes;
    }
    long Count() const { return long(m_rowids.size()); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_keyset = nullptr;
    sqlite3_stmt *m_row = nullptr;
    std::vector<sqlite3_int64> m_rowids;
};

struct Result {
    const char *name;
    double grid;
    double raw;
    double target;
};

bool Print(const std::vector<Result> &results) {
    bool met = true;
    std::printf("\n%-22s %14s %14s %8s %8s\n", "operation", "grid (us)", "raw (us)", "ratio", "target");
    for (const Result &r : results) {
        const double ratio = r.grid / r.raw;
        met = met && ratio <= r.target;
        std::printf("%-22s %14.1f %14.1f %8.2f %8.1f%s\n", r.name, r.grid, r.raw, ratio, r.target,
                    ratio <= r.target ? "" : "  MISSED");
    }
    return met;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Building a table of %ld rows...\n", kRows);
    BenchTable table(kRows);
    CDaoDatabase db;
    db.Open(table.Path());
    RawReader raw(table.Raw());
    SilentOwner owner;
    int settings[GridSettings::kSize] = {-1};
    std::vector<Result> results;

    // First page: the dynaset takes its keyset and the grid reads one page, against the raw keyset.
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<CRecordGrid> grid;
    auto dropGrid = [&] {
        grid.reset();
        set.reset();
    };
    auto showFirstPage = [&] {
        set = std::make_unique<CDaoRecordset>(&db);
        set->Open(dbOpenDynaset, DynasetSql());
        grid = std::make_unique<CRecordGrid>(&owner, 0x800F, 0, 0, set.get(), kPageRows, settings, 0, -1,
                                             nullptr, true, 120, 5, 0);
    };
    const double firstPage = MedianMicros(dropGrid, showFirstPage);
    const double keyset = MedianMicros([] {}, [&] { raw.TakeKeyset(); });
    results.push_back({"first page / keyset", firstPage, keyset, kFirstPageTarget});
    if (!grid)
        showFirstPage();
    // A move's time against raw SQLite reading the page the move leaves on the screen.
    auto measure = [&](const char *name, const std::function<void()> &setup,
                       const std::function<void()> &move) {
        const double moved = MedianMicros(setup, move);
        int row, col;
        grid->GetCurrentCell(&row, &col);
        const long top = grid->m_nPosition - row;
        results.push_back(
            {name, moved, MedianMicros([] {}, [&] { raw.ReadPage(top, kPageRows); }), kMoveTarget});
    };
    auto toFirstPage = [&] { grid->ResetToFirst(false); };
    auto toBottomRow = [&] { grid->ResetToFirst(false), grid->MovePageDown(); };
    // From the bottom row the next record scrolls the page by one, and page down brings the next page.
    measure("next record", toBottomRow, [&] { grid->MoveNext(); });
    measure("page down", toBottomRow, [&] { grid->MovePageDown(); });
    measure("last record", toFirstPage, [&] { grid->MoveLast(); });
    // A thumb drag from the bottom row to the middle of the bar jumps there.
    const int middle = grid->RecordBar().maximum / 2;
    measure("thumb to the middle", toBottomRow, [&] { grid->OnVScroll(SB_THUMBTRACK, middle); });
    std::printf("grid at record %d of %d after the thumb drag\n", grid->m_nPosition + 1,
                grid->m_nLastIndex + 1);
    const bool met = Print(results);
    dropGrid();
    return met ? 0 : 1;
}
