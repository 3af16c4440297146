// The Orders Received form's block delete over the sample grown to 1,000,000 orders and 3,000,000 order
// lines: a search shows 100 orders without lines, and the user deletes them all with Delete Rec.,
// answering Yes to both questions. Timed as the user waits for it, from the command to the whole table
// shown again: the link check of every order shown, the delete's transaction with the link checks again
// and the delete, and the table read again. Against raw SQLite doing the same look-ups (each order's
// lines by the index, before and inside the transaction), the same delete in one BEGIN IMMEDIATE
// transaction and the same keyset and page read after it. Also the time the form's connection holds the
// write lock, against the raw transaction's, both clocked alike from their connections' statements.
// Form and raw side run in turns, the side that goes first changing from round to round; prints the
// median times of the rounds and each ratio, the median of the rounds' own, beside its target, and exits
// non-zero when one is missed.
#include "BenchTargets.h"
#include "FormTiming.h"
#include "OrderBenchSample.h"
#include "OrderFormWorld.h"
#include "RawKeyset.h"
#include "RawOrders.h"
#include "StrictHost.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/OrderDocument.h"
#include "forms/orders/OrderView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/WriteLockWatch.h"
#include "toolkit/CRecordGrid.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kOrders = 1000000;
constexpr sqlite3_int64 kLines = 3000000;
constexpr int kDeleted = 100;
// The write lock is held a few milliseconds, most of them the commit's writes to the disk, which other
// work on the machine stretches many times over in some rounds: enough rounds that the median of their
// ratios holds still from run to run. The first rounds warm both sides' caches and are not counted.
constexpr int kWarmUpRounds = 2;
constexpr int kRounds = 101;
// The search column of the Orders grid (CustomerID) and the customers whose orders go.
constexpr int kCustomerColumn = 1;
const char *const kFormCustomer = "BLKFM";
const char *const kRawCustomer = "BLKRW";
const char *const kOrderFields = "CustomerName, EmployeeName, OrderDate, ShipperName, Freight, EmployeeID, "
                                 "TableID";

using FormTiming::Median;
using FormTiming::Millis;
using FormTiming::PairRatios;
using FormTiming::PrintQuartiles;
using FormTiming::PrintRatios;
using FormTiming::Result;
using OrderBenchSample::Fail;

// The two questions of the block delete are answered Yes; any other box stops the benchmark, and so
// does any box shown while the write lock is held.
class BlockDeleteHost : public StrictHost {
public:
    int messageBox(const MessageBoxRequest &request) override {
        if (WriteLockWatch::HeldOnThisThread())
            Fail("A box was shown while the write lock was held.");
        if (request.caption == QLatin1String("Block Delete") ||
            request.text == QLatin1String("Are You Sure ?"))
            return IDYES;
        return StrictHost::messageBox(request);
    }
};

// How long a connection holds the file's write lock: from the end of its BEGIN IMMEDIATE, when it has
// the lock, to the end of the COMMIT or ROLLBACK that gives it back.
class WriteLockClock {
public:
    explicit WriteLockClock(sqlite3 *db) : m_db(db) {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_PROFILE, &WriteLockClock::Trace, this);
    }
    ~WriteLockClock() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    WriteLockClock(const WriteLockClock &) = delete;
    WriteLockClock &operator=(const WriteLockClock &) = delete;

    // Milliseconds held since the last call.
    double Take() {
        const double held = m_held;
        m_held = 0;
        return held;
    }

private:
    using Clock = std::chrono::steady_clock;
    static int Trace(unsigned, void *context, void *statement, void *) {
        auto *clock = static_cast<WriteLockClock *>(context);
        const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (sql == "BEGIN IMMEDIATE") {
            clock->m_taken = Clock::now();
        } else if (sql == "COMMIT" || sql == "ROLLBACK") {
            clock->m_held += std::chrono::duration<double, std::milli>(Clock::now() - clock->m_taken).count();
        }
        return 0;
    }

    sqlite3 *m_db;
    Clock::time_point m_taken;
    double m_held = 0;
};

// kDeleted orders of customer, copies of the last orders, without lines.
void AddOrders(RawOrders &raw, const char *customer) {
    raw.Exec(std::string("INSERT INTO OrdersReceived (CustomerID, ") + kOrderFields + ") SELECT '" +
             customer + "', " + kOrderFields + " FROM OrdersReceived ORDER BY rowid DESC LIMIT " +
             std::to_string(kDeleted));
}

sqlite3_int64 OrdersOf(RawOrders &raw, const char *customer) {
    return raw.Value(std::string("SELECT Count(*) FROM OrdersReceived WHERE CustomerID = '") + customer +
                     "'");
}

// The raw block delete of a customer's orders, as the form's does it.
class RawBlockDelete {
public:
    RawBlockDelete(RawOrders &raw, const OrderView &view) : m_raw(raw), m_pageRows(view.GridRows()) {
        m_row = raw.Prepare("SELECT OrderID, * FROM OrdersReceived WHERE rowid = ?");
        m_rows = raw.Prepare("SELECT OrderID, * FROM OrdersReceived WHERE CustomerID = ?1 AND rowid IN "
                             "(SELECT value FROM json_each(?2))");
        m_lines = raw.Prepare("SELECT rowid FROM OrderDetails WHERE OrderID = ?");
        m_delete = raw.Prepare("DELETE FROM OrdersReceived WHERE CustomerID = ?1 AND rowid IN (SELECT value "
                               "FROM json_each(?2))");
        m_left =
            raw.Prepare("SELECT rowid FROM OrdersReceived WHERE rowid IN (SELECT value FROM json_each(?1))");
        // The grid's keyset, in its order: without ORDER BY the engine scans a smaller index instead.
        m_keyset = raw.Prepare("SELECT rowid FROM OrdersReceived ORDER BY rowid");
        m_page =
            raw.Prepare(view.Document()->BuildSql(SLOT_ORDERS, QString(), false).trimmed().toStdString() +
                        " WHERE rowid = ?");
    }
    ~RawBlockDelete() {
        for (sqlite3_stmt *statement : {m_row, m_rows, m_lines, m_delete, m_left, m_keyset, m_page})
            sqlite3_finalize(statement);
    }
    RawBlockDelete(const RawBlockDelete &) = delete;
    RawBlockDelete &operator=(const RawBlockDelete &) = delete;

    // The orders the search shows, as the grid holds them before the delete.
    void Show(const char *customer) {
        m_customer = customer;
        const std::vector<sqlite3_int64> rowids = m_raw.KeysetLookup(
            "SELECT rowid FROM OrdersReceived WHERE CustomerID = '" + m_customer + "' ORDER BY rowid");
        QStringList places;
        for (const sqlite3_int64 rowid : rowids)
            places << QString::number(rowid);
        m_list = (QLatin1Char('[') + places.join(QLatin1Char(',')) + QLatin1Char(']')).toStdString();
        m_shown = rowids;
    }

    // The whole delete.
    void Run() {
        std::vector<sqlite3_int64> orders;
        for (const sqlite3_int64 rowid : m_shown)
            orders.push_back(m_raw.ReadRow(m_row, rowid));
        if (AnyLinked(orders))
            Fail("A raw order shown has lines.");
        Transaction();
        const std::vector<sqlite3_int64> all = RawKeyset(m_keyset);
        for (int r = 0; r < m_pageRows && r < int(all.size()); ++r)
            m_raw.ReadRow(m_page, all[size_t(r)]);
    }

private:
    bool AnyLinked(const std::vector<sqlite3_int64> &orders) {
        bool linked = false;
        for (const sqlite3_int64 order : orders) {
            sqlite3_bind_int64(m_lines, 1, order);
            linked = !RawKeysetLookup(m_lines).empty() || linked;
        }
        return linked;
    }
    void Bind(sqlite3_stmt *statement) {
        sqlite3_bind_text(statement, 1, m_customer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, m_list.c_str(), -1, SQLITE_TRANSIENT);
    }
    void Transaction() {
        m_raw.Exec("BEGIN IMMEDIATE");
        Bind(m_rows);
        std::vector<sqlite3_int64> orders;
        while (sqlite3_step(m_rows) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_rows); ++c)
                sqlite3_column_text(m_rows, c);
            orders.push_back(sqlite3_column_int64(m_rows, 0));
        }
        sqlite3_reset(m_rows);
        if (AnyLinked(orders))
            Fail("A raw order about to go has lines.");
        Bind(m_delete);
        if (sqlite3_step(m_delete) != SQLITE_DONE)
            Fail("The raw delete failed.");
        sqlite3_reset(m_delete);
        sqlite3_bind_text(m_left, 1, m_list.c_str(), -1, SQLITE_TRANSIENT);
        if (!RawKeysetLookup(m_left).empty())
            Fail("The raw delete left orders.");
        m_raw.Exec("COMMIT");
    }

    RawOrders &m_raw;
    int m_pageRows;
    std::string m_customer, m_list;
    std::vector<sqlite3_int64> m_shown;
    sqlite3_stmt *m_row, *m_rows, *m_lines, *m_delete, *m_left, *m_keyset, *m_page;
};

// The search typed and run, as its dialog leaves it, untimed: the user sees the orders before deleting.
void ShowOrdersOf(OrderView &view, const char *customer) {
    view.MainSearch().values[kCustomerColumn] = QString::fromLatin1(customer);
    if (!view.RefreshTable(SLOT_ORDERS, {.resetColumns = true}) || view.Grid()->LastIndex() + 1 != kDeleted)
        Fail("The search did not show the orders to delete.");
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication application(argc, argv);
    BlockDeleteHost host;
    InstallUiHost(&host);
    const QString path = OrderBenchSample::Database("zarvo_order_forms_sample", kOrders, kLines);
    bool met = false;
    {
        OrderFormWorld world(path, SLOT_ORDERS, IDR_ORDERS_TEMPLATE, QStringLiteral("Orders Received"));
        world.Reopen();
        OrderView *view = world.Open();
        if (!view)
            Fail("The Orders Received form did not open.");
        RawOrders raw(path);
        RawBlockDelete rawDelete(raw, *view);
        WriteLockClock formLock(world.App().Session().Database()->Connection().Handle());
        WriteLockClock rawLock(raw.Handle());
        std::vector<double> formTimes, rawTimes, formHeld, rawHeld;
        for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
            AddOrders(raw, kFormCustomer);
            AddOrders(raw, kRawCustomer);
            ShowOrdersOf(*view, kFormCustomer);
            rawDelete.Show(kRawCustomer);
            formLock.Take();
            rawLock.Take();
            const bool formFirst = round % 2 == 0;
            double rawTime = 0;
            const auto runRaw = [&] { rawTime = Millis([&] { rawDelete.Run(); }); };
            if (!formFirst)
                runRaw();
            const double formTime = Millis([&] { view->OnDeleteRec(); });
            if (formFirst)
                runRaw();
            if (OrdersOf(raw, kFormCustomer) != 0 || OrdersOf(raw, kRawCustomer) != 0)
                Fail("Not every order shown was deleted.");
            if (round < kWarmUpRounds)
                continue;
            formTimes.push_back(formTime);
            rawTimes.push_back(rawTime);
            formHeld.push_back(formLock.Take());
            rawHeld.push_back(rawLock.Take());
        }
        std::printf("Orders: %d, lines: %lld, orders deleted a round: %d, rounds: %d\n",
                    view->Grid()->LastIndex() + 1, raw.Value("SELECT Count(*) FROM OrderDetails"), kDeleted,
                    kRounds);
        const std::vector<double> deleteRatios = PairRatios(formTimes, rawTimes);
        const std::vector<double> lockRatios = PairRatios(formHeld, rawHeld);
        PrintQuartiles("block delete", deleteRatios);
        PrintQuartiles("write lock held", lockRatios);
        met = PrintRatios({{"block delete of 100", Median(formTimes), Median(rawTimes),
                            BenchTargets::kBlockDelete, Median(deleteRatios)},
                           {"write lock held", Median(formHeld), Median(rawHeld),
                            BenchTargets::kWriteLockHeld, Median(lockRatios)}});
    }
    QFile::remove(path);
    return met ? 0 : 1;
}
