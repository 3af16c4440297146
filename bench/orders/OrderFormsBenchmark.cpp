// The Order Details form over the sample grown to 1,000,000 orders: opening it to its first painted
// page with its dependency grids, 1,000 moves of the main record with the one-record Products grid
// following, and 1,000 order lines saved with their stock bookings, each against raw SQLite doing the
// same reads and writes. Prints the times and their ratios.
#include "BulkOrders.h"
#include "DatabaseBuilder.h"
#include "core/AppSettings.h"
#include "core/COrdersApp.h"
#include "core/WindowPlacement.h"
#include "forms/orders/COrdDetailsDoc.h"
#include "forms/orders/COrdDetailsView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/GridMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kOrders = 1000000;
constexpr int kMoves = 1000;
constexpr int kLines = 1000;
constexpr int kRepeats = 3;

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

class Raw {
public:
    explicit Raw(const QString &path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Raw() { sqlite3_close(m_db); }
    sqlite3_stmt *Prepare(const char *sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        return statement;
    }
    std::vector<sqlite3_int64> Keyset(const char *sql) {
        std::vector<sqlite3_int64> rowids;
        sqlite3_stmt *statement = Prepare(sql);
        while (sqlite3_step(statement) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        return rowids;
    }
    // Reads every column of one row as text; the row's ProdID when it has one in column 8.
    sqlite3_int64 ReadRow(sqlite3_stmt *statement, sqlite3_int64 rowid) {
        sqlite3_bind_int64(statement, 1, rowid);
        sqlite3_int64 product = 0;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                sqlite3_column_text(statement, c);
            product = sqlite3_column_int64(statement, 8);
        }
        sqlite3_reset(statement);
        return product;
    }
    void Exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
};

struct Result {
    const char *name;
    double form;
    double raw;
    double target;
};

QString BenchDatabase() {
    const QString path = QDir::temp().filePath(QStringLiteral("zarvo_order_forms_bench.mdb"));
    if (!QFile::exists(path)) {
        std::printf("Writing the sample with %d more orders...\n", kOrders);
        DatabaseBuilder::WriteSample(path, kOrders);
    }
    return path;
}

COrdDetailsView *OpenForm(COrdersApp &app) {
    app.m_bOrdDetailsOpen = true;
    auto *doc = new COrdDetailsDoc;
    auto *view = new COrdDetailsView;
    doc->AddView(view);
    if (!doc->OnNewDocument())
        return nullptr;
    view->resize(800, 600);
    view->OnInitialUpdate();
    view->grab();
    return view;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString path = BenchDatabase();
    COrdersApp app;
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(app, &placement);
    CDaoDatabase database;
    database.Open(path);
    app.m_pDatabase = &database;
    app.m_TableRoles.MapTableRoles(app, nullptr);
    app.m_TableRoles.DiscoverTableLinks(app, 10, nullptr);
    Raw raw(path);
    std::vector<Result> results;

    // (1) The form to its first painted page, against the keysets of its four tables and the rows shown.
    std::vector<double> formTimes, rawTimes;
    COrdDetailsView *view = nullptr;
    for (int i = 0; i < kRepeats; ++i) {
        delete view;
        auto start = Clock::now();
        view = OpenForm(app);
        formTimes.push_back(Millis(start));
        start = Clock::now();
        const auto lines = raw.Keyset("SELECT rowid FROM OrderDetails");
        raw.Keyset("SELECT rowid FROM Products");
        raw.Keyset("SELECT rowid FROM OrdersReceived");
        raw.Keyset("SELECT rowid FROM Customers");
        sqlite3_stmt *row = raw.Prepare("SELECT * FROM OrderDetails WHERE rowid = ?");
        sqlite3_int64 product = 0;
        for (int r = 0; r < 8; ++r)
            product = r == 0 ? raw.ReadRow(row, lines[r]) : (raw.ReadRow(row, lines[r]), product);
        sqlite3_finalize(row);
        const std::string one = "SELECT * FROM Products WHERE ProdID = " + std::to_string(product);
        raw.Keyset(one.c_str());
        rawTimes.push_back(Millis(start));
    }
    if (!view) {
        std::printf("The Order Details form did not open.\n");
        return 1;
    }
    std::printf("Order lines: %d\n", view->m_pGrid->m_nLastRecord + 1);
    results.push_back({"open to first page", Median(formTimes), Median(rawTimes), 2.0});

    // (2) Moves of the main record with the one-record grid following, against reading the same rows.
    auto start = Clock::now();
    for (int i = 0; i < kMoves; ++i)
        view->WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 32816);
    const double moves = Millis(start);
    {
        const auto lines = raw.Keyset("SELECT rowid FROM OrderDetails");
        sqlite3_stmt *row = raw.Prepare("SELECT * FROM OrderDetails WHERE rowid = ?");
        sqlite3_stmt *product = raw.Prepare("SELECT rowid FROM Products WHERE ProdID = ?");
        sqlite3_stmt *productRow = raw.Prepare("SELECT * FROM Products WHERE rowid = ?");
        start = Clock::now();
        for (int i = 1; i <= kMoves; ++i) {
            sqlite3_bind_int64(product, 1, raw.ReadRow(row, lines[i]));
            while (sqlite3_step(product) == SQLITE_ROW)
                raw.ReadRow(productRow, sqlite3_column_int64(product, 0));
            sqlite3_reset(product);
        }
        const double rawMoves = Millis(start);
        sqlite3_finalize(row);
        sqlite3_finalize(product);
        sqlite3_finalize(productRow);
        results.push_back({"1,000 record moves", moves, rawMoves, 2.0});
    }

    // (3) Order lines saved through the grid with their stock booking, against the same inserts and
    // updates in one transaction each.
    double saving = 0;
    for (int i = 0; i < kLines; ++i) {
        CRecordGrid *grid = view->m_pGrid;
        grid->BeginAdd();
        grid->SetFieldText(QStringLiteral("1"), 0);
        grid->SetFieldText(QStringLiteral("ALFKI"), 1);
        grid->SetFieldText(QStringLiteral("Bench line"), 3);
        grid->SetFieldText(QStringLiteral("2"), 6);
        grid->SetFieldText(QString::number(1 + i % 10), 8);
        start = Clock::now();
        grid->EndEdit(true, 2);
        saving += Millis(start);
    }
    {
        sqlite3_stmt *insert =
            raw.Prepare("INSERT INTO OrderDetails (OrderID, CustomerID, ProductName, UnitPrice, "
                        "Quantity, LineDiscount, ProdID, TableID) VALUES (1, 'ALFKI', 'Raw line', "
                        "0, 2, 0, ?, 14)");
        sqlite3_stmt *read = raw.Prepare("SELECT UnitsInStock, UnitsOnOrder FROM Products WHERE ProdID = ?");
        sqlite3_stmt *write =
            raw.Prepare("UPDATE Products SET UnitsInStock = ?, UnitsOnOrder = ? WHERE ProdID = ?");
        start = Clock::now();
        for (int i = 0; i < kLines; ++i) {
            const int product = 1 + i % 10;
            raw.Exec("BEGIN");
            sqlite3_bind_int(insert, 1, product);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_bind_int(read, 1, product);
            sqlite3_int64 stock = 0, onOrder = 0;
            if (sqlite3_step(read) == SQLITE_ROW) {
                stock = sqlite3_column_int64(read, 0) - 2;
                onOrder = sqlite3_column_int64(read, 1);
            }
            sqlite3_reset(read);
            if (stock < 0) {
                onOrder -= stock;
                stock = 0;
            }
            sqlite3_bind_int64(write, 1, stock);
            sqlite3_bind_int64(write, 2, onOrder);
            sqlite3_bind_int(write, 3, product);
            sqlite3_step(write);
            sqlite3_reset(write);
            raw.Exec("COMMIT");
        }
        const double rawSaving = Millis(start);
        sqlite3_finalize(insert);
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        results.push_back({"1,000 line saves", saving, rawSaving, 2.5});
    }
    delete view;

    bool met = true;
    std::printf("\n%-22s %12s %12s %8s %8s\n", "operation", "form (ms)", "raw (ms)", "ratio", "target");
    for (const Result &r : results) {
        const double ratio = r.form / r.raw;
        met = met && ratio <= r.target;
        std::printf("%-22s %12.1f %12.1f %8.2f %8.1f%s\n", r.name, r.form, r.raw, ratio, r.target,
                    ratio <= r.target ? "" : "  MISSED");
    }
    return met ? 0 : 1;
}
