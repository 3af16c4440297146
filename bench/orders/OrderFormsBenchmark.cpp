// The Order Details form over the sample grown to 1,000,000 orders and 3,000,000 order lines: opening
// it to its first painted page with its dependency grids, 1,000 moves of the main record with the
// one-record Products grid following, and 1,000 order lines entered as a user does (the order and the
// product picked from their grids, the quantity typed) and saved with their stock bookings, each against
// raw SQLite reading the same rows and doing the same writes in the same transactions; and the peak
// resident memory of a process of its own that opens the form. Prints the median times of three runs
// of the open, of fifteen of the moves and of five of the saves (the moves' and the saves' ratios the
// median of those of pairs of blocks taken in turns) and each ratio and the memory beside its target;
// exits non-zero when one is missed.
#include "BenchTargets.h"
#include "FormTiming.h"
#include "OrderBenchSample.h"
#include "OrderFormWorld.h"
#include "RawOrders.h"
#include "StrictHost.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/COrdDetailsView.h"
#include "forms/orders/OrderDocument.h"
#include "toolkit/BitmapFaceButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/GridMessages.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kOrders = 1000000;
constexpr sqlite3_int64 kLines = 3000000;
// The small sample the cost of a save is compared with: it must not grow with the table.
constexpr int kSmallOrders = 3000;
constexpr sqlite3_int64 kSmallLines = 10000;
constexpr int kMoves = 1000;
constexpr int kSaves = 1000;
constexpr int kRepeats = 3;
// A block of 1,000 moves takes some 30 ms, which a moment's load elsewhere on the machine moves: form and
// raw side in turns, a block each, the side that goes first changing, the ratio the median of the pairs'.
constexpr int kMoveRounds = 15;
// The saves wait on the disk, whose speed drifts more than the processor's, over seconds: each round
// takes form and raw side in turns, a block of saves each, the side that goes first changing from block
// to block, so that both sides of a pair of blocks meet the disk alike. Blocks of a hundred, so that
// the other side's commits, which every connection must notice, come seldom.
constexpr int kSaveRounds = 5;
constexpr int kSaveBlock = 100;
constexpr int kPickedProducts = 10;

using OrderBenchSample::Fail;
using OrderBenchSample::kLineFields;

using FormTiming::Median;
using FormTiming::Millis;
using FormTiming::PrintRatios;
using FormTiming::Result;

// What a user's next key finds done: the events the last steps posted. Left waiting, they pile up
// over thousands of lines as they never do in the program, and every new one posted is compared with
// the whole pile.
void DeliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
}

// The Order Details form's world.
class World : public OrderFormWorld {
public:
    explicit World(const QString &path)
        : OrderFormWorld(path, SLOT_ORDER_DETAILS, IDR_ORDER_DETAILS_TEMPLATE,
                         QStringLiteral("Order Details")) {}
    COrdDetailsView *Open() { return dynamic_cast<COrdDetailsView *>(OrderFormWorld::Open()); }
};

// The statement that reads one row of a slot's table by rowid with the columns the form's grid reads.
std::string RowSql(COrdDetailsView &view, int slot) {
    return view.Document()->BuildSql(slot, QString(), false).trimmed().toStdString() + " WHERE rowid = ?";
}

// The rows of a page: every column of the first rows of the keyset. The first row's integer in
// keyColumn.
sqlite3_int64 ReadPage(RawOrders &raw, const std::string &rowSql, const std::vector<sqlite3_int64> &keyset,
                       int rows, int keyColumn = 0) {
    sqlite3_stmt *statement = raw.Prepare(rowSql);
    sqlite3_int64 key = 0;
    for (size_t r = 0; r < std::min(keyset.size(), size_t(rows)); ++r) {
        const sqlite3_int64 value = raw.ReadRow(statement, keyset[r], keyColumn);
        key = r == 0 ? value : key;
    }
    sqlite3_finalize(statement);
    return key;
}

// What the form reads to show its first page: the keysets of the lines and the tables beside them, the
// first page of each grid and the product the first line links to.
void RawOpen(RawOrders &raw, COrdDetailsView &view) {
    const auto lines = raw.Keyset("SELECT rowid FROM OrderDetails ORDER BY rowid");
    const auto products = raw.Keyset("SELECT rowid FROM Products ORDER BY rowid");
    const auto orders = raw.Keyset("SELECT rowid FROM OrdersReceived ORDER BY rowid");
    const auto customers = raw.Keyset("SELECT rowid FROM Customers ORDER BY rowid");
    const sqlite3_int64 product = ReadPage(raw, RowSql(view, SLOT_ORDER_DETAILS), lines, view.GridRows(),
                                           view.FindFieldByName(QStringLiteral("ProdID")));
    ReadPage(raw, RowSql(view, SLOT_ORDERS), orders, view.OrdersTable().rows);
    ReadPage(raw, RowSql(view, SLOT_PRODUCTS), products, view.ProductsTable().rows);
    ReadPage(raw, RowSql(view, SLOT_CUSTOMERS), customers, 1);
    ReadPage(raw, RowSql(view, SLOT_PRODUCTS),
             raw.KeysetLookup("SELECT rowid FROM Products WHERE ProdID = " + std::to_string(product) +
                              " ORDER BY rowid"),
             1);
}

// (1) From a new connection to the first painted page.
COrdDetailsView *OpenToFirstPage(World &world, RawOrders &raw, std::vector<Result> &results) {
    std::vector<double> formTimes, rawTimes;
    COrdDetailsView *view = nullptr;
    for (int i = 0; i < kRepeats; ++i) {
        world.Reopen();
        formTimes.push_back(Millis([&] { view = world.Open(); }));
        if (!view)
            return nullptr;
        rawTimes.push_back(Millis([&] { RawOpen(raw, *view); }));
    }
    std::printf("Order lines: %d, rows on the page: %d\n", view->Grid()->LastIndex() + 1, view->GridRows());
    results.push_back({"open to first page", Median(formTimes), Median(rawTimes), BenchTargets::kFormOpen});
    return view;
}

// (2) Moves with the navigation bar's Next arrow, against reading each line the move lands on and the
// product it links to, found by its key as the one-record grid finds it.
void Moves(COrdDetailsView &view, RawOrders &raw, std::vector<Result> &results) {
    const auto lines = raw.Keyset("SELECT rowid FROM OrderDetails ORDER BY rowid");
    const int keyColumn = view.FindFieldByName(QStringLiteral("ProdID"));
    sqlite3_stmt *line = raw.Prepare(RowSql(view, SLOT_ORDER_DETAILS));
    sqlite3_stmt *linked = raw.Prepare("SELECT rowid FROM Products WHERE ProdID = ? ORDER BY rowid");
    sqlite3_stmt *product = raw.Prepare(RowSql(view, SLOT_PRODUCTS));
    std::vector<double> formTimes, rawTimes;
    size_t next = size_t(view.Grid()->CurrentPosition()) + 1;
    const auto formMoves = [&] {
        DeliverPostedEvents();
        formTimes.push_back(Millis([&] {
            for (int m = 0; m < kMoves; ++m)
                view.NavBar()->m_pNext->click();
        }));
    };
    const auto rawMoves = [&] {
        rawTimes.push_back(Millis([&] {
            for (int m = 0; m < kMoves; ++m, ++next) {
                sqlite3_bind_int64(linked, 1, raw.ReadRow(line, lines[next], keyColumn));
                while (sqlite3_step(linked) == SQLITE_ROW)
                    raw.ReadRow(product, sqlite3_column_int64(linked, 0));
                sqlite3_reset(linked);
            }
        }));
    };
    for (int round = 0; round < kMoveRounds; ++round) {
        if (round % 2 == 0) {
            formMoves();
            rawMoves();
        } else {
            rawMoves();
            formMoves();
        }
    }
    for (sqlite3_stmt *statement : {line, linked, product})
        sqlite3_finalize(statement);
    if (size_t(view.Grid()->CurrentPosition()) + 1 != next)
        Fail("The form and the raw reads did not reach the same line.");
    const std::vector<double> ratios = FormTiming::PairRatios(formTimes, rawTimes);
    FormTiming::PrintQuartiles((std::to_string(kMoves) + " moves").c_str(), ratios);
    results.push_back(
        {"1,000 record moves", Median(formTimes), Median(rawTimes), BenchTargets::kFormWork, Median(ratios)});
}

// As when the user tabs into a cell of the main grid.
void GoToColumn(COrdDetailsView &view, int column) {
    view.Grid()->SetCurrentColumn(column);
    view.WindowProc(WM_GRID_EDITNOTIFY, view.Grid()->ID(), column);
}

// As when the user clicks the record at index of a dependency grid.
void Pick(COrdDetailsView &view, OrderView::RelatedTable &table, int index) {
    table.grid->MoveFirst();
    for (int i = 0; i < index; ++i)
        table.grid->MoveNext();
    view.WindowProc(WM_GRID_EDITNOTIFY, table.gridId, 0);
}

// One new line of the order the Orders grid shows, for the product at index of the Products grid;
// only the save is timed.
double FormLine(COrdDetailsView &view, int product) {
    DeliverPostedEvents();
    view.OnAddRec();
    if (!view.Grid()->m_bAddMode)
        Fail("The Order Details form did not add a line.");
    GoToColumn(view, 0);
    Pick(view, view.OrdersTable(), 0);
    GoToColumn(view, 3);
    Pick(view, view.ProductsTable(), product);
    GoToColumn(view, 6);
    view.Grid()->SetFieldTextAndCommit(QStringLiteral("2"), 6);
    DeliverPostedEvents();
    bool saved = false;
    const double time = Millis([&] { saved = view.Grid()->EndEdit(true, 2); });
    if (!saved || view.Grid()->IsEditing())
        Fail("An order line was not saved.");
    return time;
}

// The raw line saves: each line inserted with the values a line of the form got, and its product's
// stock booked and remembered as the form books and remembers it, in one transaction.
class RawLines {
public:
    explicit RawLines(RawOrders &raw) : m_raw(raw) {
        sqlite3_stmt *made =
            raw.Prepare(std::string("SELECT ") + kLineFields +
                        " FROM OrderDetails ORDER BY rowid DESC LIMIT " + std::to_string(kPickedProducts));
        while (sqlite3_step(made) == SQLITE_ROW) {
            std::vector<sqlite3_value *> values;
            for (int c = 0; c < sqlite3_column_count(made); ++c)
                values.push_back(sqlite3_value_dup(sqlite3_column_value(made, c)));
            m_lines.push_back(values);
        }
        sqlite3_finalize(made);
        m_insert = raw.Prepare(std::string("INSERT INTO OrderDetails (") + kLineFields +
                               ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        m_read = raw.Prepare("SELECT * FROM Products WHERE ProdID = ?");
        m_write = raw.Prepare("UPDATE Products SET UnitsInStock = ?, UnitsOnOrder = ? WHERE rowid = ?");
        // The form's first lines made the ledger.
        m_remember = raw.Prepare("INSERT OR REPLACE INTO MSysZarvoStockBookings (LineRowid, ProductKey, "
                                 "Quantity, FromStock, OnOrder) VALUES (last_insert_rowid(), ?, ?, ?, ?)");
    }
    ~RawLines() {
        for (sqlite3_stmt *statement : {m_insert, m_read, m_write, m_remember})
            sqlite3_finalize(statement);
        for (const auto &values : m_lines)
            for (sqlite3_value *value : values)
                sqlite3_value_free(value);
    }
    RawLines(const RawLines &) = delete;
    RawLines &operator=(const RawLines &) = delete;

    void Save(int index) {
        const std::vector<sqlite3_value *> &values = m_lines[size_t(index) % m_lines.size()];
        m_raw.Exec("BEGIN");
        for (size_t c = 0; c < values.size(); ++c)
            sqlite3_bind_value(m_insert, int(c) + 1, values[c]);
        Step(m_insert);
        sqlite3_bind_value(m_read, 1, values[8]);
        if (sqlite3_step(m_read) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_read); ++c)
                sqlite3_column_text(m_read, c);
            const sqlite3_int64 inStock = sqlite3_column_int64(m_read, 6);
            const sqlite3_int64 onOrderBefore = sqlite3_column_int64(m_read, 7);
            sqlite3_int64 stock = inStock - sqlite3_value_int64(values[6]);
            sqlite3_int64 onOrder = onOrderBefore;
            if (stock < 0) {
                onOrder -= stock;
                stock = 0;
            }
            sqlite3_bind_int64(m_write, 1, stock);
            sqlite3_bind_int64(m_write, 2, onOrder);
            sqlite3_bind_int64(m_write, 3, sqlite3_column_int64(m_read, 0));
            Step(m_write);
            sqlite3_bind_text(m_remember, 1, reinterpret_cast<const char *>(sqlite3_value_text(values[8])),
                              -1, SQLITE_TRANSIENT);
            sqlite3_bind_value(m_remember, 2, values[6]);
            sqlite3_bind_int64(m_remember, 3, inStock - stock);
            sqlite3_bind_int64(m_remember, 4, onOrder - onOrderBefore);
            Step(m_remember);
        }
        sqlite3_reset(m_read);
        m_raw.Exec("COMMIT");
    }
    size_t Kinds() const { return m_lines.size(); }

private:
    static void Step(sqlite3_stmt *statement) {
        if (sqlite3_step(statement) != SQLITE_DONE)
            Fail("A raw write failed.");
        sqlite3_reset(statement);
    }

    RawOrders &m_raw;
    std::vector<std::vector<sqlite3_value *>> m_lines;
    sqlite3_stmt *m_insert = nullptr, *m_read = nullptr, *m_write = nullptr, *m_remember = nullptr;
};

// A block of form saves, lines first to first + kSaveBlock - 1.
double FormBlock(COrdDetailsView &view, int first) {
    double time = 0;
    for (int line = first; line < first + kSaveBlock; ++line)
        time += FormLine(view, line % kPickedProducts);
    return time;
}

double RawBlock(RawLines &lines, int first) {
    return Millis([&] {
        for (int line = first; line < first + kSaveBlock; ++line)
            lines.Save(line);
    });
}

// (3) Lines of the last order, found with a search of the Orders grid as the user finds it, each with
// its stock booking. Gives the form's median time of the 1,000 saves. The ratio is the median of the
// pairs of blocks' own; their quartiles are printed, which tell how far the disk moved them.
double LineSaves(COrdDetailsView &view, RawOrders &raw, const char *name, std::vector<Result> &results) {
    const sqlite3_int64 order = raw.Value("SELECT Max(OrderID) FROM OrdersReceived");
    const sqlite3_int64 before = raw.Value("SELECT Count(*) FROM OrderDetails");
    view.OrdersTable().search.values[0] = QString::number(order);
    std::vector<double> formTimes, rawTimes, blockRatios;
    // The raw side writes the lines the form wrote: its first block comes after the form's.
    std::unique_ptr<RawLines> lines;
    for (int i = 0; i < kSaveRounds; ++i) {
        double form = 0, rawTime = 0;
        for (int first = 0; first < kSaves; first += kSaveBlock) {
            const bool formFirst = !lines || (first / kSaveBlock) % 2 == 0;
            double formBlock = formFirst ? FormBlock(view, first) : 0;
            if (!lines) {
                lines = std::make_unique<RawLines>(raw);
                if (lines->Kinds() != size_t(kPickedProducts))
                    Fail("The form's lines were not found.");
            }
            const double rawBlock = RawBlock(*lines, first);
            if (!formFirst)
                formBlock = FormBlock(view, first);
            form += formBlock;
            rawTime += rawBlock;
            blockRatios.push_back(formBlock / rawBlock);
        }
        formTimes.push_back(form);
        rawTimes.push_back(rawTime);
    }
    const sqlite3_int64 saved =
        raw.Value("SELECT Count(*) FROM OrderDetails WHERE OrderID = " + std::to_string(order));
    std::printf("Lines saved: %lld, of them for order %lld: %lld\n",
                raw.Value("SELECT Count(*) FROM OrderDetails") - before, order, saved);
    std::sort(blockRatios.begin(), blockRatios.end());
    FormTiming::PrintQuartiles((std::to_string(kSaveBlock) + " saves").c_str(), blockRatios);
    results.push_back(
        {name, Median(formTimes), Median(rawTimes), BenchTargets::kFormWork, Median(blockRatios)});
    return Median(formTimes);
}

// The same saves over the small sample, and the cost of one save there against the large one's.
bool FlatSaves(World &world, const QString &path, double largeSaves, std::vector<Result> &results) {
    world.Use(path);
    world.Reopen();
    COrdDetailsView *view = world.Open();
    if (!view)
        Fail("The Order Details form did not open over the small sample.");
    RawOrders raw(path);
    std::printf("Order lines of the small sample: %d\n", view->Grid()->LastIndex() + 1);
    const double smallSaves = LineSaves(*view, raw, "1,000 saves, 10k lines", results);
    const double growth = largeSaves / smallSaves;
    std::printf(
        "One line save: %.2f ms at %lld lines, %.2f ms at %lld lines: %.2f times (target <= %.1f) %s\n",
        smallSaves / kSaves, kSmallLines, largeSaves / kSaves, kLines, growth, BenchTargets::kFlatSaves,
        BenchTargets::Verdict(growth, BenchTargets::kFlatSaves));
    return BenchTargets::Met(growth, BenchTargets::kFlatSaves);
}

// The peak resident memory of a process that only opens the form over the sample, as the program does
// at the user's command: nothing the benchmark writes or reads for itself counts.
constexpr const char *kOpenOnly = "--open-only";

int OpenOnly(const QString &path) {
    World world(path);
    world.Reopen();
    if (!world.Open())
        Fail("The Order Details form did not open.");
    std::printf("%.1f\n", BenchTargets::PeakResidentMb());
    return 0;
}

bool OpenPeakMet(const QString &path) {
    QProcess open;
    open.start(QCoreApplication::applicationFilePath(), {QLatin1String(kOpenOnly), path});
    open.waitForFinished(-1);
    const QList<QByteArray> lines = open.readAllStandardOutput().trimmed().split('\n');
    bool read = false;
    const double peakMb = lines.last().toDouble(&read);
    if (open.exitCode() != 0 || !read)
        Fail("The Order Details form did not open in a process of its own.");
    std::printf("Peak resident memory of a process with the form open: %.1f MB (target <= %.0f MB) %s\n",
                peakMb, BenchTargets::kOrderDetailsPeakRssMb,
                BenchTargets::Verdict(peakMb, BenchTargets::kOrderDetailsPeakRssMb));
    return BenchTargets::Met(peakMb, BenchTargets::kOrderDetailsPeakRssMb);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication application(argc, argv);
    StrictHost host;
    InstallUiHost(&host);
    if (argc == 3 && qstrcmp(argv[1], kOpenOnly) == 0)
        return OpenOnly(QString::fromLocal8Bit(argv[2]));
    const QString path = OrderBenchSample::Database("zarvo_order_forms_sample", kOrders, kLines);
    const QString smallPath =
        OrderBenchSample::Database("zarvo_order_forms_small_sample", kSmallOrders, kSmallLines);
    bool met = false;
    {
        World world(path);
        std::vector<Result> results;
        bool flat = false;
        const bool memoryMet = OpenPeakMet(path);
        {
            RawOrders raw(path);
            COrdDetailsView *view = OpenToFirstPage(world, raw, results);
            if (!view)
                Fail("The Order Details form did not open.");
            Moves(*view, raw, results);
            const double largeSaves = LineSaves(*view, raw, "1,000 saves, 3M lines", results);
            flat = FlatSaves(world, smallPath, largeSaves, results);
        }
        met = PrintRatios(results) && flat && memoryMet;
    }
    QFile::remove(path);
    QFile::remove(smallPath);
    return met ? 0 : 1;
}
