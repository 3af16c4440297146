// The Customers form over a sample grown to 1,000,000 customers and 1,000,000 orders, one customer
// owning 100,000 of them: opening the form to its first painted page, a search with a Like criterion,
// and a customer key change carried into its orders and order lines, each against raw SQLite doing the
// same reads and writes. Prints the median times of three runs and their ratios.
#include "AutoAnswerHost.h"
#include "BenchTargets.h"
#include "DatabaseBuilder.h"
#include "FormTiming.h"
#include "RawKeyset.h"
#include "SampleData.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "forms/master/CMasterDoc.h"
#include "forms/master/CMasterView.h"
#include "forms/master/MasterForms.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoConnection.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCustomers = 1000000;
constexpr int kOrders = 1000000;
constexpr int kRepeats = 3;
// Matches "Bulk Customer 4242", 42420 to 42429 and 424200 to 424299.
const char *const kSearchText = "Bulk Customer 4242";

using FormTiming::Median;
using FormTiming::Millis;
using FormTiming::PrintRatios;
using FormTiming::Result;

// Yes to every question, so that a key change is carried; OK to everything else.
class YesAnswerHost : public AutoAnswerHost {
public:
    int messageBox(const MessageBoxRequest &request) override {
        return (request.type & MB_TYPEMASK) == MB_YESNO ? IDYES : AutoAnswerHost::messageBox(request);
    }
};

class Raw {
public:
    explicit Raw(const QString &path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | DaoConnection::kOpenThreading, nullptr);
        // The program's connection settings, so that only the work differs.
        sqlite3_exec(m_db, DaoConnection::kDynasetSettings, nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close(m_db); }
    Raw(const Raw &) = delete;
    Raw &operator=(const Raw &) = delete;

    std::vector<sqlite3_int64> Keyset(const std::string &sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
        std::vector<sqlite3_int64> rowids = RawKeyset(statement);
        sqlite3_finalize(statement);
        return rowids;
    }
    // Reads every column of the first rows of the keyset as text, as a painted page does.
    void ReadPage(const std::vector<sqlite3_int64> &rowids, int rows) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT * FROM Customers WHERE rowid = ?", -1, &statement, nullptr);
        for (size_t r = 0; r < std::min(rowids.size(), size_t(rows)); ++r) {
            sqlite3_bind_int64(statement, 1, rowids[r]);
            if (sqlite3_step(statement) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(statement); ++c)
                    sqlite3_column_text(statement, c);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    void Exec(const std::string &sql) {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            std::printf("raw: %s\n", message ? message : "failed");
        sqlite3_free(message);
    }
    int Count(const std::string &sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

private:
    sqlite3 *m_db = nullptr;
};

QString BenchDatabase() {
    const QString path = QDir::temp().filePath(QStringLiteral("zarvo_master_forms_bench.mdb"));
    if (!QFile::exists(path)) {
        std::printf("Writing the sample with %d customers and %d more orders...\n", kCustomers, kOrders);
        DatabaseBuilder::WriteSample(path, kOrders, kCustomers - int(SampleData::Customers().size()));
    }
    return path;
}

// The program's objects around the Customers form: the application, its main frame and the database.
class World {
public:
    explicit World(const QString &path) : m_path(path) {
        RegisterMasterForms();
        m_app.Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
        m_app.Forms().SetTemplateOfSlot(
            SLOT_CUSTOMERS,
            m_app.Forms().AddDocTemplate(UINT(IDR_CUSTOMERS_TEMPLATE), QStringLiteral("Customers")));
        m_frame = std::make_unique<CMainFrame>(m_app);
        m_frame->LoadFrame(IDR_MAINFRAME);
        m_frame->resize(1024, 768);
        m_app.m_pMainWnd = m_frame.get();
        m_app.Scheme().SetFormSize(SLOT_CUSTOMERS, 780, 480);
        m_app.Session().SetDbPath(path);
    }
    ~World() {
        CloseForms();
        m_app.m_pMainWnd = nullptr;
        m_app.Session().UseDatabase(nullptr);
    }

    // A new connection, as when the user has just opened the database.
    void Reopen() {
        CloseForms();
        m_database.Close();
        m_database.Open(m_path);
        m_app.Session().UseDatabase(&m_database);
    }
    CMasterView *Open() {
        m_frame->OpenTableForm(SLOT_CUSTOMERS);
        QMdiSubWindow *child = m_frame->MdiArea()->activeSubWindow();
        auto *view = child ? dynamic_cast<CMasterView *>(child->widget()) : nullptr;
        if (view)
            view->GetParentFrame()->grab();
        return view;
    }
    void CloseForms() {
        m_frame->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QString m_path;
    COrdersApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
    CDaoDatabase m_database;
};

std::string CountOf(const char *table, const std::string &key) {
    return std::string("SELECT Count(*) FROM ") + table + " WHERE CustomerID = '" + key + "'";
}

// Quoted as QString: prepending to a std::string temporary draws a false -Wrestrict from GCC 12 at -O3.
std::string Quoted(const QString &text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return (QLatin1Char('\'') + doubled + QLatin1Char('\'')).toStdString();
}

// The SET list of the cascade into related table r as the view builds it: each linked column of the
// record with its value, the key given.
std::string CascadeAssignments(CMasterView &view, int related, const std::string &key) {
    CMasterDoc &document = *view.GetDocument();
    std::string set;
    for (int i = 0; i < view.m_nFieldCount; ++i) {
        if (document.LinkOf(i, related) == -1 || view.m_pGrid->GetLinkedColumn(i) == -1)
            continue;
        set += (set.empty() ? "" : ", ") + document.LinkedFieldName(i, related).toStdString() + " = " +
               (i == 0 ? "'" + key + "'" : Quoted(view.m_pGrid->GetFieldValueText(i, true, false)));
    }
    return set;
}

// (1) From a new connection to the first painted page, against a new raw connection reading the keyset
// and the rows of that page.
CMasterView *OpenToFirstPage(World &world, const QString &path, std::vector<Result> &results) {
    std::vector<double> formTimes, rawTimes;
    CMasterView *view = nullptr;
    for (int i = 0; i < kRepeats; ++i) {
        world.Reopen();
        formTimes.push_back(Millis([&] { view = world.Open(); }));
        if (!view)
            return nullptr;
        const int rows = view->m_pGrid->Cursor().Rows();
        Raw raw(path);
        rawTimes.push_back(
            Millis([&] { raw.ReadPage(raw.Keyset("SELECT rowid FROM Customers ORDER BY rowid"), rows); }));
    }
    std::printf("Customers: %d, rows on the page: %d\n", view->m_pGrid->LastIndex() + 1,
                view->m_pGrid->Cursor().Rows());
    results.push_back({"open to first page", Median(formTimes), Median(rawTimes), BenchTargets::kFormOpen});
    return view;
}

// (2) A Like search on the name, against the SELECT with the same WHERE and the page it shows.
void LikeSearch(CMasterView &view, Raw &raw, std::vector<Result> &results) {
    size_t nameColumn = 0;
    while (int(nameColumn) < view.m_nFieldCount &&
           view.m_SearchSort.names[nameColumn] != QLatin1String("CustomerName"))
        ++nameColumn;
    std::vector<double> formTimes, rawTimes;
    size_t rawFound = 0;
    for (int i = 0; i < kRepeats; ++i) {
        view.ResetSearch();
        view.m_SearchSort.values[nameColumn] = QString::fromLatin1(kSearchText);
        formTimes.push_back(Millis([&] {
            view.Requery(true, false);
            view.GetParentFrame()->grab();
        }));
        rawTimes.push_back(Millis([&] {
            const auto found =
                raw.Keyset(std::string("SELECT rowid FROM Customers WHERE CustomerName LIKE '") +
                           kSearchText + "%' ORDER BY rowid");
            raw.ReadPage(found, view.m_pGrid->Cursor().Rows());
            rawFound = found.size();
        }));
    }
    std::printf("Found by the search: form %d, raw %zu\n", view.m_pGrid->LastIndex() + 1, rawFound);
    results.push_back({"Like search", Median(formTimes), Median(rawTimes), BenchTargets::kFormWork});
}

// A customer's key changed with raw UPDATEs in one transaction, carried as the view carries it.
void RawRename(Raw &raw, CMasterView &view, const std::string &from, const std::string &to) {
    const std::string orders = CascadeAssignments(view, 0, to), lines = CascadeAssignments(view, 1, to);
    const std::string where = " WHERE CustomerID = '" + from + "'";
    raw.Exec("BEGIN");
    raw.Exec("UPDATE Customers SET CustomerID = '" + to + "'" + where);
    raw.Exec("UPDATE OrdersReceived SET " + orders + where);
    raw.Exec("UPDATE OrderDetails SET " + lines + where);
    raw.Exec("COMMIT");
}

bool ShowCustomer(CMasterView &view, const std::string &key) {
    view.ResetSearch();
    view.m_SearchSort.values[0] = QString::fromStdString(key);
    view.Requery(true, false);
    return view.m_pGrid->LastIndex() == 0 &&
           view.m_pGrid->GetFieldValueText(0, true, false).toStdString() == key;
}

// (3) The sample's first customer, found by a search on its key, renamed and the new key carried into
// its orders and order lines, against the same UPDATEs in one transaction. The two take turns renaming
// the same customer, who gets the first key back at the end.
bool KeyChange(CMasterView &view, Raw &raw, std::vector<Result> &results) {
    const std::string first = SampleData::Customers().front().id;
    std::string key = first;
    std::vector<double> formTimes, rawTimes;
    CRecordGrid &grid = *view.m_pGrid;
    for (int i = 0; i < kRepeats; ++i) {
        if (!ShowCustomer(view, key)) {
            std::printf("Customer %s is missing: remove the benchmark's database to build it anew.\n",
                        key.c_str());
            return false;
        }
        const std::string formKey = "ZF00" + std::to_string(i), rawKey = "ZR00" + std::to_string(i);
        bool saved = false;
        formTimes.push_back(Millis([&] {
            grid.BeginEdit();
            grid.SetFieldTextAndCommit(QString::fromStdString(formKey), 0);
            saved = grid.SaveRecord(0, false);
        }));
        std::printf("%s -> %s: %s; orders %d, lines %d\n", key.c_str(), formKey.c_str(),
                    saved ? "saved" : "NOT SAVED", raw.Count(CountOf("OrdersReceived", formKey)),
                    raw.Count(CountOf("OrderDetails", formKey)));
        rawTimes.push_back(Millis([&] { RawRename(raw, view, formKey, rawKey); }));
        key = rawKey;
        std::printf("%s -> %s: orders %d, lines %d\n", formKey.c_str(), rawKey.c_str(),
                    raw.Count(CountOf("OrdersReceived", rawKey)), raw.Count(CountOf("OrderDetails", rawKey)));
    }
    RawRename(raw, view, key, first);
    results.push_back({"key change carried", Median(formTimes), Median(rawTimes), BenchTargets::kFormWork});
    return ShowCustomer(view, first);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication application(argc, argv);
    YesAnswerHost host;
    InstallUiHost(&host);
    const QString path = BenchDatabase();
    World world(path);
    std::vector<Result> results;
    CMasterView *view = OpenToFirstPage(world, path, results);
    if (!view) {
        std::printf("The Customers form did not open.\n");
        return 1;
    }
    Raw raw(path);
    LikeSearch(*view, raw, results);
    const bool changed = KeyChange(*view, raw, results);
    return PrintRatios(results) && changed ? 0 : 1;
}
