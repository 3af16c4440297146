/*
 * Sets up an application with its frame, form templates and a private copy of the sample database,
 * then drives searches, sorts and print commands as a user would. Answers are queued on
 * ScriptedUiHost first; the command then goes to the form's WindowProc and uses them up while it
 * runs. The printed result is read back as the lines of the open report. SqlNumber and SqlExecute
 * reach the same database file through connections of their own, and the two free functions at the
 * end pick a column out of printed lines and build the SQL for an amount in cents.
 */
#include "PrintFormsFixture.h"

#include "DatabaseBuilder.h"
#include "InvoiceCommandFixture.h"
#include "ReportFixture.h"
#include "ScriptedUiHost.h"
#include "core/AppSettings.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CView.h"
#include "core/WindowPlacement.h"
#include "forms/master/MasterForms.h"
#include "forms/orders/OrderForms.h"
#include "forms/orders/OrderView.h"
#include "platform/ui/MessageBox.h"
#include "reports/CPrintOrderDlg.h"
#include "reports/CReportDoc.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <sqlite3.h>

namespace {

void SetSwitch(QRadioButton *radio, bool on) {
    // Clicks only on a difference, since a click on a button already in the wanted state could
    // undo it. Unlike setChecked(), click() also emits clicked, so the dialog's handlers run.
    if (radio->isChecked() != on)
        radio->click();
}

// The header cell of the name, or else the first one the name begins with: a header cut to its width.
int HeaderColumn(const QStringList &cells, const QString &name) {
    // Exact matches are tried over the whole row before any shortened one. With the cells "",
    // "Order" and "Order Date", the name "Order Date" gives 2; a single pass would stop at "Order"
    // and give 1.
    for (int i = 0; i < cells.size(); ++i)
        if (cells[i].trimmed() == name)
            return i;
    for (int i = 0; i < cells.size(); ++i)
        if (!cells[i].trimmed().isEmpty() && name.startsWith(cells[i].trimmed()))
            return i;
    return -1;
}

} // namespace

// The order matters: the frame needs the settings read before it, and the roles and links of the
// tables are worked out from the database, so it must be in use by then. The templates come last
// and give each slot the form that OpenForm() asks for.
PrintFormsTest::PrintFormsTest() : m_app(std::make_unique<COrdersApp>()) {
    RegisterMasterForms();
    OrderForms::RegisterFactories();
    // The counter gives each test in a run a settings key of its own, so what one test stores is
    // not read by the next.
    static int tests = 0;
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"),
                                    QStringLiteral("Print Forms Test %1").arg(++tests));
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(*m_app, &placement);
    m_frame = OpenReportFrame(*m_app);
    const QString path = m_dir.filePath(QStringLiteral("Sampledb.mdb"));
    // Tests may change data through SqlExecute(), so they work on a copy and the shared sample
    // stays as it is.
    EXPECT_TRUE(QFile::copy(DatabaseBuilder::SharedSamplePath(), path));
    m_database.Open(path, false, false, QString());
    m_app->Session().UseDatabase(&m_database);
    m_app->Session().SetDbPath(path);
    EXPECT_TRUE(m_app->Scheme().Roles().MapTableRoles(*m_app, nullptr));
    m_app->Scheme().Roles().DiscoverTableLinks(*m_app, 10, nullptr);
    AppSettings::LoadColumnWidths(*m_app);
    const auto make = [this](UINT id, const char *name) {
        return m_app->Forms().AddDocTemplate(id, QString::fromLatin1(name));
    };
    m_app->Forms().SetTemplateOfSlot(SLOT_SUPPLIERS, make(IDR_SUPPLIERS_TEMPLATE, "Suppliers form"));
    m_app->Forms().SetTemplateOfSlot(SLOT_CUSTOMERS, make(IDR_CUSTOMERS_TEMPLATE, "Customers form"));
    m_app->Forms().SetTemplateOfSlot(SLOT_ORDER_DETAILS,
                                     make(IDR_ORDER_DETAILS_TEMPLATE, "Order Details form"));
    m_app->Forms().SetTemplateOfSlot(SLOT_PRODUCTS, make(IDR_PRODUCTS_TEMPLATE, "Products form"));
    m_app->Forms().SetTemplateOfSlot(SLOT_ORDERS, make(IDR_ORDERS_TEMPLATE, "Orders Received form"));
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        // A fixed size for every form keeps the layout independent of stored sizes.
        m_app->Scheme().SetFormSize(slot, 800, 560);
    }
}

// Reports and forms close while the database is still open. Their posted deletions run before the
// frame goes, the application drops its pointer to the frame before it is deleted, and the session
// lets go of the database before it is closed.
PrintFormsTest::~PrintFormsTest() {
    CloseReports();
    m_frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app->m_pMainWnd = nullptr;
    delete m_frame;
    m_app->Session().UseDatabase(nullptr);
    m_database.Close();
}

CView *PrintFormsTest::OpenForm(int slot) {
    m_frame->OpenTableForm(slot);
    QMdiSubWindow *active = m_frame->MdiArea()->activeSubWindow();
    auto *view = active ? dynamic_cast<CView *>(active->widget()) : nullptr;
    // If the form did not open, another may still be the active window. The slot's open mark rules
    // that out, so the caller gets null and not the wrong form.
    return view && *m_app->Forms().OpenMark(slot) ? view : nullptr;
}

OrderView *PrintFormsTest::OpenOrderForm(int slot) {
    return dynamic_cast<OrderView *>(OpenForm(slot));
}

void PrintFormsTest::Search(CView &view, int column, const QString &value, bool ok) {
    ScriptedUiHost::Instance().DriveDialog([=](QDialog &dialog) {
        QLineEdit *edit = dynamic_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(column);
        edit->setText(value);
        // setText() does not emit textEdited, so the signal is sent by hand for the dialog to take
        // the value as typed.
        emit edit->textEdited(value);
        ScriptedUiHost::PressButton(dialog, ok ? "OK" : "Cancel");
    });
    // Only OK leads to the final check. An answer queued for Cancel would stay behind and be given
    // to a later box.
    if (ok)
        ScriptedUiHost::Instance().AnswerBox(IDYES); // the final check
    view.WindowProc(ID_SEARCH, 0, 0);
}

void PrintFormsTest::SortBy(CView &view, int column) {
    ScriptedUiHost::Instance().DriveDialog([column](QDialog &dialog) {
        dynamic_cast<CSortOptionsDlg &>(dialog).GetTickBox(column)->click();
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    ScriptedUiHost::Instance().AnswerBox(IDYES); // the final check
    view.WindowProc(ID_SORT_RECS, 0, 0);
}

// This only queues the answers. It has to come before the call that opens the dialog, such as
// PrintListing().
void PrintFormsTest::AnswerPrintOrder(int combination, bool listFormat, bool smallFonts) {
    ScriptedUiHost::Instance().DriveDialog([=](QDialog &dialog) {
        auto &order = dynamic_cast<CPrintOrderDlg &>(dialog);
        order.m_btnBoxes[combination]->click();
        SetSwitch(order.m_btnListRadio, listFormat);
        SetSwitch(order.m_btnFontRadio, smallFonts);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    ScriptedUiHost::Instance().AnswerBox(IDYES);
}

QStringList PrintFormsTest::PrintListing(CView &view) {
    view.WindowProc(ID_PRINT_LISTING, 0, 0);
    const QList<CReportDoc *> reports = Reports();
    // Reads the first open report, so earlier ones should be closed before the next listing. An
    // empty list means that no report came up.
    return reports.isEmpty() ? QStringList() : ReportTest::Lines(reports.first());
}

QStringList PrintFormsTest::PrintInvoice(CView &view, std::initializer_list<int> answers) {
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("OK")); });
    // The answers are given in this order, one to each box that follows the dialog.
    for (const int answer : answers)
        ScriptedUiHost::Instance().AnswerBox(answer);
    view.WindowProc(ID_PRINT_INVOICE, 0, 0);
    const QList<CReportDoc *> reports = Reports();
    return reports.isEmpty() ? QStringList() : ReportTest::Lines(reports.first());
}

QList<CReportDoc *> PrintFormsTest::Reports() const {
    return OpenReports(*m_app);
}

void PrintFormsTest::CloseReports() {
    CloseAllReports(*m_frame, *m_app);
}

// Returns the first column of the first row. The result is also 0 when there is no row or the
// value is null, and a statement that does not compile is reported as a test failure as well.
std::int64_t PrintFormsTest::SqlNumber(const QString &sql) const {
    sqlite3 *db = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(m_app->Session().DbPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    std::int64_t number = 0;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        number = sqlite3_column_int64(statement, 0);
    // The statement is released first, because sqlite3_close() refuses to close a connection that
    // still has one. Finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return number;
}

void PrintFormsTest::SqlExecute(const QString &sql) const {
    sqlite3 *db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(m_app->Session().DbPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // The application has the same file open, so a write waits up to five seconds for a lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql.toStdString();
    sqlite3_free(error);
    sqlite3_close(db);
}

// Barred lines are searched until one holds the header. After that, each rule line starts a record
// and only the line right after it gives a value; further lines of the same record are passed
// over. From "|Id|Name|", "|--|----|", "|1|Ann|", "||Lee|", "|..|....|", "|2|Bob|" the name "Name"
// finds column 2 and yields Ann and Bob.
QStringList PrintedColumn(const QStringList &lines, const QString &name) {
    QStringList values;
    int column = -1;
    bool recordStarts = false;
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (column < 0) {
            column = HeaderColumn(cells, name);
        } else if (line.startsWith(QStringLiteral("|-")) || line.startsWith(QStringLiteral("|."))) {
            recordStarts = true;
        } else if (recordStarts && column < cells.size()) {
            values << cells[column].trimmed();
            recordStarts = false;
        }
    }
    return values;
}

// The discount is a percentage and a null one counts as 0. For 14.00, 15 and 3 this gives 140000 *
// 850000 * 3 / 10^8 = 3570 cents. A price of 0.05 less 10 comes to 4.5 cents and is rounded to 5.
// The arguments are pasted in as SQL, so a compound price or quantity needs its own brackets.
QString SqlLineCents(const QString &price, const QString &discount, const QString &quantity) {
    // price and discount to 1/10000 as integers: p * (10^6 - d) * q / 10^8 cents, halves up.
    return QStringLiteral(
               "((CAST(ROUND(%1 * 10000) AS INTEGER) * (1000000 - CAST(ROUND(COALESCE(%2, 0) * 10000) "
               "AS INTEGER)) * %3 + 50000000) / 100000000)")
        .arg(price, discount, quantity);
}
