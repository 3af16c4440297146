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

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <sqlite3.h>

namespace {

void SetSwitch(QRadioButton *radio, bool on) {
    if (radio->isChecked() != on)
        radio->click();
}

} // namespace

PrintFormsTest::PrintFormsTest() : m_app(std::make_unique<COrdersApp>()) {
    RegisterMasterForms();
    OrderForms::RegisterFactories();
    static int tests = 0;
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"),
                                    QStringLiteral("Print Forms Test %1").arg(++tests));
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(*m_app, &placement);
    m_frame = OpenReportFrame(*m_app);
    const QString path = m_dir.filePath(QStringLiteral("Sampledb.mdb"));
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
        m_app->Scheme().SetFormSize(slot, 800, 560);
    }
}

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
    return view && *m_app->Forms().OpenMark(slot) ? view : nullptr;
}

OrderView *PrintFormsTest::OpenOrderForm(int slot) {
    return dynamic_cast<OrderView *>(OpenForm(slot));
}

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
    return reports.isEmpty() ? QStringList() : ReportTest::Lines(reports.first());
}

QStringList PrintFormsTest::PrintInvoice(CView &view, std::initializer_list<int> answers) {
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("OK")); });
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
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return number;
}

QString SqlLineCents(const QString &price, const QString &discount, const QString &quantity) {
    // price and discount to 1/10000 as integers: p * (10^6 - d) * q / 10^8 cents, halves up.
    return QStringLiteral(
               "((CAST(ROUND(%1 * 10000) AS INTEGER) * (1000000 - CAST(ROUND(COALESCE(%2, 0) * 10000) "
               "AS INTEGER)) * %3 + 50000000) / 100000000)")
        .arg(price, discount, quantity);
}
