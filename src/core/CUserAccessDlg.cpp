/*
 * Lets an administrator edit the ACCESSCONTROL table in a grid, behind the base class's password
 * prompt. The constructor builds both phases' controls, opens the table and creates the grid;
 * OnInitDialog hides the second phase. The first accepted OK sets m_bGridPhase and lays out the
 * grid window, the next one ends the edit and closes. m_bGridPhase and m_bClosedByBox together
 * tell DestroyWindow whether to ask about a pending edit.
 */
#include "core/CUserAccessDlg.h"

#include "platform/dao/CDaoRecordset.h"
#include "platform/os/Help.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/DrawingHelpers.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kSecondPhaseX = 200;
constexpr int kSecondPhaseY = 85;
// Leaves room above the buttons for the rights legend that PaintGridPhase draws at y 5.
constexpr int kButtonRowTop = 24;
constexpr int kButtonGap = 6;

} // namespace

CUserAccessDlg::CUserAccessDlg(QWidget *parent)
    : CSecurityGridDlg(parent, QStringLiteral("Setup User Access Control"), QSize(328, 58)) {
    m_pEditRecord = AddButton(QStringLiteral("Edit Record."), kEditRecordId, QRect(7, 4, 50, 14),
                              [this] { OnEditRecord(); });
    m_pCancelEdits = AddButton(QStringLiteral("Cancel Edits"), kCancelEditsId, QRect(60, 4, 50, 14),
                               [this] { OnCancelEdits(); });
    m_pAddRecord = AddButton(QStringLiteral("Add Record"), kAddRecordId, QRect(113, 4, 50, 14),
                             [this] { OnAddRecord(); });
    m_pDeleteRecord = AddButton(QStringLiteral("Delete Record"), kDeleteRecordId, QRect(166, 4, 56, 14),
                                [this] { OnDeleteRecord(); });
    m_pHelp = AddButton(QStringLiteral("Help"), kHelpButtonId, QRect(225, 4, 40, 14), [this] { OnHelp(); });
    DialogTextFit::FitRow({m_pEditRecord, m_pCancelEdits, m_pAddRecord, m_pDeleteRecord, m_pHelp});
    CreatePasswordControls(QRect(117, 14, 80, 13), QRect(60, 36, 50, 14), QRect(117, 36, 50, 14));

    m_bOpenFailed = !OpenAccessTable();
    if (!m_bOpenFailed)
        CreateGrid();
    // Measured after the grid exists, because EnterGridPhase adds its height to the window's; when
    // the table failed to open the grid height stays 0.
    RecordSizes();
}

CUserAccessDlg::~CUserAccessDlg() {
    // Done here while this class is still whole; the base destructor repeats both calls and finds
    // no grid left.
    DiscardPendingEdit();
    DestroyGrid();
}

bool CUserAccessDlg::OpenAccessTable() {
    if (OpenSecurityTable(QStringLiteral("SELECT * FROM ACCESSCONTROL")))
        return true;
    m_pRecordset.reset();
    return false;
}

// Rights are kept in capitals; the first column, the logon name, keeps the case typed.
void CUserAccessDlg::CreateGrid() {
    FillGridSettings();
    for (int field = 1; field < GridGeometry::kMaxFields; ++field)
        m_GridSettings[GridSettings::kUpperCase + field] = 1;
    m_pGrid = std::make_unique<CRecordGrid>(this, kGridId, 11, 54, m_pRecordset.get(), kGridRows,
                                            m_GridSettings, 0, -1, nullptr, false, 120, 5, 0);
}

bool CUserAccessDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_bOpenFailed) {
        ReportOpenFailure();
        return true;
    }
    for (QWidget *widget : {static_cast<QWidget *>(m_pGrid.get()), static_cast<QWidget *>(m_pEditRecord),
                            static_cast<QWidget *>(m_pAddRecord), static_cast<QWidget *>(m_pCancelEdits),
                            static_cast<QWidget *>(m_pDeleteRecord), static_cast<QWidget *>(m_pHelp)})
        widget->hide();
    // The prompt uses the width less this step; EnterGridPhase adds it back, so the two must
    // change together.
    m_nWindowWidth -= kWidthStep;
    StartFirstPhase();
    return true;
}

void CUserAccessDlg::OnOK() {
    if (m_bAskingAdmin && !AdministratorPasswordAccepted())
        return;
    if (m_bGridPhase) {
        // An edit still pending keeps the dialog open on it, as a form's grid does.
        if (EndGridEdit())
            EndDialog(IDOK);
        return;
    }
    m_bGridPhase = true;
    EnterGridPhase();
}

void CUserAccessDlg::EnterGridPhase() {
    // The window grows by the grid's height: 100 pixels plus a 150-pixel grid gives 250, and the
    // OK and Cancel row then lies at 250 - 31 = 219.
    PlaceWindow(kSecondPhaseX, kSecondPhaseY, m_nWindowWidth + kWidthStep, m_nWindowHeight + m_nGridHeight);
    m_pPasswordEdit->hide();
    m_pGrid->show();
    int x = 12;
    for (QPushButton *button : {m_pAddRecord, m_pEditRecord, m_pCancelEdits, m_pDeleteRecord, m_pHelp}) {
        button->show();
        PlaceButton(button, x, kButtonRowTop, button->size());
        // With a first button 80 wide, the second starts at 12 + 80 + 6 = 98.
        x += button->width() + kButtonGap;
    }
    const int buttonTop = height() - 31;
    PlaceButton(m_pOK, 168, buttonTop, m_pOK->size());
    PlaceButton(m_pCancel, width() - 242, buttonTop, m_pOK->size());
    FocusGrid();
}

template <typename Command> void CUserAccessDlg::RunGridCommand(Command command) {
    if (m_pGrid && m_pRecordset && m_pRecordset->IsOpen())
        command(*m_pGrid);
    FocusGrid();
}

void CUserAccessDlg::OnEditRecord() {
    RunGridCommand([](CRecordGrid &grid) { grid.BeginEdit(); });
}

void CUserAccessDlg::OnAddRecord() {
    RunGridCommand([](CRecordGrid &grid) { grid.BeginAdd(); });
}

void CUserAccessDlg::OnCancelEdits() {
    // The same call as EndGridEdit makes, so the user is asked about saving; a refused save leaves
    // the edit pending.
    RunGridCommand([](CRecordGrid &grid) { grid.EndEdit(true, 0); });
}

void CUserAccessDlg::OnDeleteRecord() {
    RunGridCommand([](CRecordGrid &grid) { grid.DeleteRecord(); });
}

void CUserAccessDlg::OnHelp() {
    WinHelp(kHelpContext);
    FocusGrid();
}

void CUserAccessDlg::OnCancel() {
    // Clearing the phase makes DestroyWindow skip the question about a pending edit.
    m_bGridPhase = false;
    EndDialog(IDCANCEL);
}

void CUserAccessDlg::OnClose() {
    // Set before OnCancel, which clears m_bGridPhase and ends the dialog; DestroyWindow would
    // otherwise treat the close box like Cancel.
    m_bClosedByBox = true;
    OnCancel();
}

void CUserAccessDlg::PaintGridPhase(QPainter &painter) {
    DrawTextAt(&painter, 13, 5, QStringLiteral("[R=Read. E=Edit. C=Capture. D=Delete. NONE=No Access]"),
               nullptr, RGB(120, 0, 0));
}

// OK and the close box ask about a pending edit; after Cancel the grid saves it as it goes.
void CUserAccessDlg::DestroyWindow() {
    // This must come before the base call, which destroys the grid and closes the dynaset.
    if (m_bGridPhase || m_bClosedByBox)
        EndGridEdit();
    CSecurityGridDlg::DestroyWindow();
    AfxMessageBox(
        QStringLiteral("You must restart the application before these changes\nwill come into effect,"));
}
