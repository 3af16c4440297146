/*
 * Runs a dialog in two phases that share one window: first a password prompt, then a record grid
 * over a dynaset. A derived constructor such as CUserAccessDlg's builds the controls, opens the
 * table and records the sizes; StartFirstPhase then shows the prompt, and the derived OnOK calls
 * AdministratorPasswordAccepted, which clears m_bAskingAdmin and so switches what paintEvent
 * draws. When the dialog ends, done() runs DestroyWindow once before the base class finishes. The
 * grid works on m_pRecordset, so it is destroyed before the dynaset is closed.
 */
#include "core/CSecurityGridDlg.h"

#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/RecordsetHelpers.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

const QString kLostPasswordText =
    QStringLiteral("If you have LOST your password then return a copy\nof the security file in this "
                   "application's HOME\ndirectory to Velquorant for decoding !!");

} // namespace

CSecurityGridDlg::CSecurityGridDlg(QWidget *parent, const QString &title, const QSize &templateUnits)
    : CDialog(parent) {
    setWindowTitle(title);
    setFixedSize(DialogUnitsToPixelsX(templateUnits.width()), DialogUnitsToPixelsY(templateUnits.height()));
}

// A dialog destroyed without ending never saves: its own handlers, which a save needs, are gone by now.
CSecurityGridDlg::~CSecurityGridDlg() {
    DiscardPendingEdit();
    DestroyGrid();
}

LRESULT CSecurityGridDlg::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

COrdersApp *CSecurityGridDlg::App() {
    return AfxGetApp();
}

bool CSecurityGridDlg::DatabaseUsable() {
    COrdersApp *app = App();
    // OpenDatabase is tried only when the database object exists but is closed, so a call can
    // reopen it as a side effect.
    return app && app->Session().Database() && (app->Session().Database()->IsOpen() || app->OpenDatabase());
}

bool CSecurityGridDlg::OpenSecurityTable(const QString &sql) {
    if (!DatabaseUsable())
        return false;
    // The recordset object is kept between calls, so a second call closes the old dynaset and
    // opens the new SQL on the same object; pointers to it stay valid.
    if (!m_pRecordset)
        m_pRecordset = std::make_unique<CDaoRecordset>(App()->Session().Database());
    try {
        if (m_pRecordset->IsOpen())
            m_pRecordset->Close();
        m_pRecordset->Open(dbOpenDynaset, sql);
        return true;
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        CloseRecordset(m_pRecordset.get());
        return false;
    }
}

QPushButton *CSecurityGridDlg::AddButton(const QString &text, int id, const QRect &units,
                                         std::function<void()> handler) {
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    button->setGeometry(MapDialogRect(units));
    // Qt makes a dialog's buttons auto-default, and one with the focus would then take Enter away
    // from OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(handler));
    return button;
}

void CSecurityGridDlg::CreatePasswordControls(const QRect &fieldUnits, const QRect &okUnits,
                                              const QRect &cancelUnits) {
    m_pPasswordEdit = new QLineEdit(this);
    m_pPasswordEdit->setObjectName(QString::number(kPasswordEditId));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pPasswordEdit->setGeometry(MapDialogRect(fieldUnits));
    connect(m_pPasswordEdit, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_strTypedPassword = text; });
    m_pOK = AddButton(QStringLiteral("OK"), IDOK, okUnits, [this] { OnOK(); });
    m_pOK->setDefault(true);
    m_pCancel = AddButton(QStringLiteral("Cancel"), IDCANCEL, cancelUnits, [this] { OnCancel(); });
}

bool CSecurityGridDlg::AdministratorPasswordAccepted() {
    const COrdersApp *app = App();
    if (app && m_strTypedPassword == app->Security().AdminPassword()) {
        m_bAskingAdmin = false;
        return true;
    }
    MessageBox(this, QStringLiteral("Invalid Password !!"), QStringLiteral("WARNING"),
               MB_OK | MB_ICONEXCLAMATION);
    // The count runs over the dialog's whole life and is not reset: the first two wrong entries
    // return with m_nFailures at 1 and 2, the third makes it 3 and ends the dialog. The caller
    // gets false in both cases and must do nothing more.
    if (++m_nFailures >= kAllowedFailures) {
        MessageBox(this, kLostPasswordText, QStringLiteral("FATAL ERROR !!"), MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
    }
    return false;
}

void CSecurityGridDlg::StartFirstPhase() {
    const COrdersApp *app = App();
    if (app && !app->Security().AdminPassword().isEmpty()) {
        PlaceWindow(2, 73, m_nWindowWidth, m_nWindowHeight);
        m_pPasswordEdit->setFocus();
    } else {
        // With an empty administrator password the typed text, also empty, matches, so OnOK passes
        // the check without a prompt.
        OnOK();
    }
}

void CSecurityGridDlg::ReportOpenFailure() {
    MessageBox(this, QStringLiteral("Unable to open database table !!"), QStringLiteral("WARNING"),
               MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
}

void CSecurityGridDlg::FillGridSettings() {
    // Clearing comes first, so callers must set their own column options after this call or lose
    // them.
    std::fill(std::begin(m_GridSettings), std::end(m_GridSettings), 0);
    m_GridSettings[0] = -1;
    m_GridSettings[GridSettings::kHintLine] = 1;
    for (int field = 0; field < GridGeometry::kMaxFields; ++field) {
        m_GridSettings[GridSettings::kEditable + field] = 1;
        m_GridSettings[GridSettings::kLinked + field] = 1;
    }
}

void CSecurityGridDlg::RecordSizes() {
    if (m_pGrid) {
        m_nGridWidth = m_pGrid->width();
        m_nGridHeight = m_pGrid->height();
    }
    m_nWindowWidth = width();
    m_nWindowHeight = height();
}

void CSecurityGridDlg::PlaceWindow(int x, int y, int width, int height) {
    setFixedSize(width, height);
    move(x, y);
}

void CSecurityGridDlg::PlaceButton(QPushButton *button, int x, int y, const QSize &size) {
    button->setGeometry(x, y, size.width(), size.height());
}

void CSecurityGridDlg::FocusGrid() {
    if (m_pGrid && m_pGrid->isVisible())
        m_pGrid->SetCurrentColumn(-1);
}

bool CSecurityGridDlg::EndGridEdit() {
    // Nothing to end counts as success, and the tests before EndEdit keep it from being called on
    // a closed dynaset.
    if (!m_pGrid || !m_pRecordset || !m_pRecordset->IsOpen() || m_pGrid->EndEdit(true, 0))
        return true;
    FocusGrid();
    return false;
}

void CSecurityGridDlg::DiscardPendingEdit() {
    if (!m_pGrid || !m_pGrid->IsEditing())
        return;
    try {
        m_pGrid->EndEdit(false, 1);
    } catch (const CDaoException &) {
        // The dynaset went with its database: nothing is left to discard.
    }
}

void CSecurityGridDlg::DestroyGrid() {
    m_pGrid.reset();
    if (m_pRecordset)
        CloseRecordset(m_pRecordset.get());
}

void CSecurityGridDlg::DestroyWindow() {
    DestroyGrid();
}

void CSecurityGridDlg::OnClose() {
    OnCancel();
}

void CSecurityGridDlg::PaintGridPhase(QPainter &) {}

void CSecurityGridDlg::done(int result) {
    if (!m_bDestroyed) {
        // Set before the call, so that a done() reached again from inside DestroyWindow does not
        // run the cleanup twice.
        m_bDestroyed = true;
        DestroyWindow();
    }
    CDialog::done(result);
}

void CSecurityGridDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (m_bAskingAdmin)
        DrawTextAt(&painter, 13, 26, QStringLiteral("Enter Administrator Password : "), nullptr,
                   RGB(0, 0, 0));
    else
        PaintGridPhase(painter);
}

void CSecurityGridDlg::closeEvent(QCloseEvent *event) {
    OnClose();
    // OnClose may have left the dialog open; accepting only when it is no longer visible keeps Qt
    // from closing a dialog that stayed up.
    event->setAccepted(!isVisible());
}
