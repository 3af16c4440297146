/*
 * Opens the Order Details form over a freshly built invoice database and works it as a user would,
 * through its dialogs, message boxes and menu command. Reports open in a real main frame that
 * outlives them and the view. Answers are queued on the scripted host before a search or a print,
 * because the dialogs come up inside that call.
 */
#include "InvoiceCommandFixture.h"

#include "ReportFixture.h"
#include "ScriptedUiHost.h"
#include "core/AppSettings.h"
#include "core/CMainFrame.h"
#include "core/WindowPlacement.h"
#include "forms/orders/COrdDetailsDoc.h"
#include "forms/orders/COrdDetailsView.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSearchOptionsDlg.h"

#include <QLineEdit>
#include <QTest>

InvoiceCommandFixture::InvoiceCommandFixture() {
    // Each fixture object gets a settings key of its own, ending in 1, 2 and so on, so what one
    // test saves is not read by the next. The key must be set before the settings are read.
    static int tests = 0;
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"),
                                    QStringLiteral("Invoice Command Test %1").arg(++tests));
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(*m_app, &placement);
    m_frame = OpenReportFrame(*m_app);
}

InvoiceCommandFixture::~InvoiceCommandFixture() {
    // Reports go first because closing them needs the frame. The view is still null when SetUp
    // stopped early, which delete accepts.
    CloseReports();
    delete m_view;
    m_app->m_pMainWnd = nullptr;
    delete m_frame;
}

void InvoiceCommandFixture::SetUp() {
    // Comes first because it opens the database and names the tables that the role mapping works
    // from.
    BuildDatabase();
    AppSettings::LoadColumnWidths(*m_app);
    ASSERT_TRUE(m_app->Scheme().Roles().MapTableRoles(*m_app, nullptr));
    m_app->Scheme().Roles().DiscoverTableLinks(*m_app, 10, nullptr);
    m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, true);
    auto *document = new COrdDetailsDoc;
    m_view = new COrdDetailsView;
    document->AddView(m_view);
    ASSERT_TRUE(document->OnNewDocument());
    m_view->resize(800, 600);
    m_view->OnInitialUpdate();
    ASSERT_TRUE(m_view->HasAllGrids());
}

int OrderFormColumn(OrderView &view, const QString &name) {
    for (int i = 0; i < view.Grid()->Layout().FieldCount(); ++i)
        if (view.MainSearch().names[i] == name)
            return i;
    return -1;
}

int InvoiceCommandFixture::Column(const QString &name) const {
    return OrderFormColumn(*m_view, name);
}

void SearchOrderForm(OrderView &view, const QString &column, const QString &value) {
    const int index = OrderFormColumn(view, column);
    // A failed assertion leaves only this function, so the caller carries on without a search.
    ASSERT_GE(index, 0) << column.toStdString();
    ScriptedUiHost::Instance().DriveDialog([index, value](QDialog &dialog) {
        QLineEdit *edit = dynamic_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(index);
        edit->selectAll();
        QTest::keyClicks(edit, value);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    ScriptedUiHost::Instance().AnswerBox(IDYES);
    view.OnSearch();
}

void InvoiceCommandFixture::Search(const QString &column, const QString &value) {
    SearchOrderForm(*m_view, column, value);
}

void InvoiceCommandFixture::AnswerSetup(bool ok) {
    ScriptedUiHost::Instance().DriveDialog([ok](QDialog &dialog) {
        ScriptedUiHost::PressButton(dialog, ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    });
}

void InvoiceCommandFixture::PrintInvoice() {
    m_view->WindowProc(ID_PRINT_INVOICE, 0, 0);
}

QList<CReportDoc *> InvoiceCommandFixture::Reports() const {
    return OpenReports(*m_app);
}

void InvoiceCommandFixture::CloseReports() {
    CloseAllReports(*m_frame, *m_app);
}
