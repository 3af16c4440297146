// The record grid over dynasets of 10,000, 100,000 and 1,000,000 rows: the time to show its first page
// against raw SQLite taking the keyset and reading that page, and each move (next record, page down,
// last record, a thumb drag) against raw SQLite reading the rows that the grid reads for it. A move is
// timed twice: from a cold read-ahead window (the recordset last read a row far away), and amortised over
// 1,000 moves in a row, as a user holding the key down goes. Thumb drags never go to the same place
// twice. Prints the times, each ratio beside its target, and exits non-zero when one is missed.
#include "BenchTable.h"
#include "BenchTargets.h"
#include "FormTiming.h"
#include "RawKeyset.h"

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
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kSizes[] = {10000, 100000, 1000000};
constexpr int kPageRows = 20;
constexpr int kRepeats = 15;
// The first page is timed in pairs with its baseline; the first pairs warm both sides' caches.
constexpr int kPairedWarmUps = 2;
constexpr int kPairedRounds = 31;
constexpr int kAmortisedMoves = 1000;
constexpr int kAmortisedRounds = 7;

class SilentOwner : public QWidget, public CMessageTarget {
public:
    SilentOwner() { resize(2000, 1000); }
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
};

using Clock = std::chrono::steady_clock;
using FormTiming::Median;

double Micros(const std::function<void()> &work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The median of the repeats, in microseconds; setup runs untimed before each.
double MedianMicros(const std::function<void()> &setup, const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        setup();
        times.push_back(Micros(work));
    }
    return Median(times);
}

struct Paired {
    double grid;
    double raw;
    double ratio;
};

// Grid and raw side in turns, a pair a round, the side that goes first changing from round to round:
// a machine whose load moves over a second slows both sides of a pair alike. The median times, and
// the median of the pairs' own ratios. Setup runs untimed before the grid side.
Paired PairedMicros(const std::function<void()> &setup, const std::function<void()> &grid,
                    const std::function<void()> &raw) {
    std::vector<double> gridTimes, rawTimes, ratios;
    for (int i = 0; i < kPairedWarmUps + kPairedRounds; ++i) {
        double gridTime = 0, rawTime = 0;
        const auto timeGrid = [&] {
            setup();
            gridTime = Micros(grid);
        };
        if (i % 2 == 0) {
            timeGrid();
            rawTime = Micros(raw);
        } else {
            rawTime = Micros(raw);
            timeGrid();
        }
        if (i < kPairedWarmUps)
            continue;
        gridTimes.push_back(gridTime);
        rawTimes.push_back(rawTime);
        ratios.push_back(gridTime / rawTime);
    }
    return {Median(gridTimes), Median(rawTimes), Median(ratios)};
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
    void TakeKeyset() { m_rowids = RawKeyset(m_keyset); }
    // Reads every column of the rows at positions first to first + count - 1 as text.
    size_t ReadPage(long first, int count) { return ReadNewRows(first, count, -1); }
    // The rows of the page at first that the page at shownFirst did not show: what a grid moving from
    // one to the other has to read.
    size_t ReadNewRows(long first, int count, long shownFirst) {
        size_t bytes = 0;
        for (long position = first; position < first + count && position < long(m_rowids.size());
             ++position) {
            if (shownFirst >= 0 && position >= shownFirst && position < shownFirst + count)
                continue;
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
    std::string name;
    double grid;
    double raw;
    double target;
    // The median of the pairs' ratios where both sides ran in turns; 0 takes grid / raw.
    double pairedRatio = 0;
};

bool Print(long rows, const std::vector<Result> &results) {
    bool met = true;
    std::printf("\n%ld rows\n%-32s %12s %12s %8s %8s\n", rows, "operation", "grid (us)", "raw (us)", "ratio",
                "target");
    for (const Result &r : results) {
        const double ratio = r.pairedRatio > 0 ? r.pairedRatio : r.grid / r.raw;
        met = met && BenchTargets::Met(ratio, r.target);
        std::printf("%-32s %12.1f %12.1f %8.2f %8.1f  %s\n", r.name.c_str(), r.grid, r.raw, ratio, r.target,
                    BenchTargets::Verdict(ratio, r.target));
    }
    std::fflush(stdout);
    return met;
}

// One kind of move: where it starts from, whether it can go on from where the last one left the grid,
// and the move itself.
struct Move {
    const char *name;
    std::function<void()> start;
    std::function<bool()> canGoOn;
    std::function<void(int)> move;
};

// The grid over one table, with the raw reader beside it.
class GridBench {
public:
    GridBench(CDaoDatabase &db, RawReader &raw, QWidget *owner) : m_db(db), m_raw(raw), m_owner(owner) {}

    // The dynaset takes its keyset and the grid reads its first page, against raw SQLite taking the
    // keyset and reading the same page; and the dynaset's Open alone against the raw keyset, which tells
    // the grid's own share.
    std::vector<Result> FirstPage() {
        const Paired page = PairedMicros([this] { Drop(); }, [this] { Show(); },
                                         [this] {
                                             m_raw.TakeKeyset();
                                             m_raw.ReadPage(0, kPageRows);
                                         });
        const Paired open =
            PairedMicros([this] { Drop(); }, [this] { OpenSet(); }, [this] { m_raw.TakeKeyset(); });
        Drop();
        Show();
        return {{"first page", page.grid, page.raw, BenchTargets::kGridFirstPage, page.ratio},
                {"  of which the dynaset's Open", open.grid, open.raw, BenchTargets::kDaoOther, open.ratio}};
    }

    // A move from a cold read-ahead window, against raw SQLite reading the page each run left on screen.
    Result Cold(const Move &move) {
        std::vector<long> tops;
        const double moved = MedianMicros(
            [&] {
                move.start();
                ChillReadAhead();
            },
            [&] {
                move.move(int(tops.size()));
                tops.push_back(Top());
            });
        size_t run = 0;
        const double raw = MedianMicros([] {}, [&] { m_raw.ReadPage(tops[run++ % tops.size()], kPageRows); });
        return {std::string(move.name) + ", cold", moved, raw, BenchTargets::kGridMove};
    }

    // The mean of 1,000 moves in a row, starting over (untimed) where the grid can go no further, against
    // raw SQLite reading the rows each move brought onto the screen; in rounds, each grid side followed
    // by its raw side, so that a moment's load elsewhere slows one round's pair, not one side. The median
    // times, and the median of the rounds' own ratios.
    Result Amortised(const Move &move) {
        std::vector<double> gridTimes, rawTimes, ratios;
        for (int round = 0; round < kAmortisedRounds; ++round) {
            const auto [grid, raw] = AmortisedRound(move, kRepeats + round * kAmortisedMoves);
            gridTimes.push_back(grid);
            rawTimes.push_back(raw);
            ratios.push_back(grid / raw);
        }
        return {std::string(move.name) + ", 1000 in a row", Median(gridTimes), Median(rawTimes),
                BenchTargets::kGridMove, Median(ratios)};
    }

    // One round of moves, the i-th given first + i, each side's mean in microseconds.
    std::pair<double, double> AmortisedRound(const Move &move, int first) {
        std::vector<std::pair<long, long>> pages; // the top shown before the move, and after
        double moved = 0;
        move.start();
        for (int i = 0; i < kAmortisedMoves; ++i) {
            if (!move.canGoOn())
                move.start();
            const long before = Top();
            const auto start = Clock::now();
            move.move(first + i);
            moved += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            pages.emplace_back(before, Top());
        }
        const auto start = Clock::now();
        for (const auto &[before, after] : pages)
            m_raw.ReadNewRows(after, kPageRows, before);
        const double raw = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        return {moved / kAmortisedMoves, raw / kAmortisedMoves};
    }

    CRecordGrid &Grid() { return *m_grid; }
    long Count() const { return m_grid->LastIndex() + 1; }

    void Drop() {
        m_grid.reset();
        m_set.reset();
    }

private:
    void OpenSet() {
        m_set = std::make_unique<CDaoRecordset>(&m_db);
        m_set->Open(dbOpenDynaset, DynasetSql());
    }

    void Show() {
        OpenSet();
        m_grid = std::make_unique<CRecordGrid>(m_owner, 0x800F, 0, 0, m_set.get(), kPageRows, m_settings, 0,
                                               -1, nullptr, true, 120, 5, 0);
    }

    // The recordset reads one row far from the grid's page and lands back on its current row, so that
    // the rows the next move needs are no longer read ahead.
    void ChillReadAhead() {
        const long current = m_set->GetAbsolutePosition();
        m_set->SetAbsolutePosition(current < Count() / 2 ? Count() - 1 : 0);
        m_set->SetAbsolutePosition(current);
    }

    long Top() {
        int row, col;
        m_grid->GetCurrentCell(&row, &col);
        return m_grid->CurrentPosition() - row;
    }

    CDaoDatabase &m_db;
    RawReader &m_raw;
    QWidget *m_owner;
    int m_settings[GridSettings::kSize] = {-1};
    std::unique_ptr<CDaoRecordset> m_set;
    std::unique_ptr<CRecordGrid> m_grid;
};

// The i-th of a sequence of thumb places spread over 0 to range that does not repeat (a golden-ratio
// walk), so that no drag finds its page read already.
int ThumbPlace(int i, int range) {
    const double goldenStep = 0.6180339887498949;
    const double place = (i + 1) * goldenStep;
    return int((place - double(long(place))) * range);
}

bool RunSize(long rows, QWidget *owner) {
    std::printf("\nBuilding a table of %ld rows...\n", rows);
    std::fflush(stdout);
    BenchTable table(rows);
    CDaoDatabase db;
    db.Open(table.Path());
    RawReader raw(table.Raw());
    GridBench bench(db, raw, owner);
    std::vector<Result> results = bench.FirstPage();
    CRecordGrid &grid = bench.Grid();
    const long count = bench.Count();
    const auto toFirstPage = [&] { grid.ResetToFirst(false); };
    // From the bottom row the next record scrolls the page by one, and page down brings the next page.
    const auto toBottomRow = [&] { grid.ResetToFirst(false), grid.MovePageDown(); };
    const auto roomFor = [&](long records) {
        return [&grid, count, records] { return grid.CurrentPosition() + records < count; };
    };
    const int thumbRange = grid.RecordBar().maximum;
    const std::vector<Move> moves = {
        {"next record", toBottomRow, roomFor(1), [&](int) { grid.MoveNext(); }},
        {"page down", toBottomRow, roomFor(2 * kPageRows), [&](int) { grid.MovePageDown(); }},
        {"last record", toFirstPage, [] { return false; }, [&](int) { grid.MoveLast(); }},
        // A thumb drag from the bottom row to places all over the bar, never the same one twice.
        {"thumb drag", toBottomRow, [] { return true; },
         [&](int i) { grid.OnVScroll(SB_THUMBTRACK, ThumbPlace(i, thumbRange)); }},
    };
    for (const Move &move : moves) {
        results.push_back(bench.Cold(move));
        results.push_back(bench.Amortised(move));
    }
    const bool met = Print(rows, results);
    bench.Drop();
    return met;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentOwner owner;
    // bench_grid [rows...]: the sizes given, or all three.
    std::vector<long> sizes(std::begin(kSizes), std::end(kSizes));
    if (argc > 1)
        sizes.clear();
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atol(argv[i]));
    bool met = true;
    for (const long rows : sizes)
        met = RunSize(rows, &owner) && met;
    return met ? 0 : 1;
}
