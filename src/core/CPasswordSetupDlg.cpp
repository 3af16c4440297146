/*
 * Runs the password dialog in two phases: the first OK, after the administrator's password where
 * it is asked for, opens a grid on the PASSWORD table, and a later OK saves and closes. While the
 * grid saves a row, ProtectPasswordFields replaces the typed application password by a verifier
 * and takes the administrator's aside. OnSaveEdits then changes the database password, after which
 * the row gets the new verifier, or RollBackRow restores its old date. The administrator's
 * password is thus in the row only as the value stored before until the database has accepted the
 * new one.
 */
#include "core/CPasswordSetupDlg.h"

#include "core/CMaskedRecordGrid.h"
#include "core/COrdersApp.h"
#include "core/DatabaseSelection.h"
#include "core/LoginRules.h"
#include "core/LoginService.h"
#include "core/SecurityFile.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/os/Help.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/DateFormats.h"
#include "toolkit/GridMessages.h"
#include "toolkit/ValueText.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

constexpr int kSecondPhaseX = 200;
constexpr int kSecondPhaseY = 85;
constexpr int kSideMargin = 90;

const QString kDirectPasswordWarning = QStringLiteral(
    "Never attempt to set the database password directly from\nwithin  an  SQLite  tool !!!   Use  the  "
    "Application's\n\"Passwords\" option at all  times !!  Ignoring  this  warning\ncould result in "
    "permanent "
    "disablement of the database !!\n\nIf the Database password was set independently,   first exit\nthis "
    "Application, then reset the password to nothing, before\ncontinuing. The password MUST be set here "
    "!!\n\nNOTE: The Administrator's password is also the\n             Database password !!");

const QString kTakeNoteText =
    QStringLiteral("Take Note of the Administrator's password since\nwithout it you will be unable to access "
                   "the database\nor this Security option !!");

// An empty table stands at both its beginning and its end; reading or editing a field there would
// fail, so callers ask this first.
bool HasCurrentRecord(const CDaoRecordset &recordset) {
    return recordset.IsOpen() && !recordset.IsBOF() && !recordset.IsEOF();
}

void WriteValue(CDaoRecordset &recordset, int column, const COleVariant &value) {
    if (value.IsNull())
        recordset.SetFieldValueNull(column);
    else
        recordset.SetFieldValue(column, value);
}

} // namespace

CPasswordSetupDlg::CPasswordSetupDlg(QWidget *parent)
    : CSecurityGridDlg(parent, QStringLiteral("Setup System & Application Passwords"), QSize(206, 57)) {
    m_pEditRecord = AddButton(QStringLiteral("Edit Record."), kEditRecordId, QRect(7, 4, 50, 14),
                              [this] { OnEditRecord(); });
    m_pCancelEdits = AddButton(QStringLiteral("Cancel Edits"), kCancelEditsId, QRect(62, 4, 50, 14),
                               [this] { OnSaveEdits(); });
    m_pHelp = AddButton(QStringLiteral("Help"), kHelpButtonId, QRect(117, 4, 40, 14), [this] { OnHelp(); });
    DialogTextFit::FitRow({m_pEditRecord, m_pCancelEdits, m_pHelp});
    CreatePasswordControls(QRect(110, 14, 89, 13), QRect(90, 36, 50, 14), QRect(149, 36, 50, 14));

    // A failed opening is only remembered here and is reported by OnInitDialog. There is no grid
    // then, which is why other methods test m_pGrid.
    m_bOpenFailed = !OpenPasswordTable();
    if (!m_bOpenFailed)
        CreateGrid();
    RecordSizes();
}

CPasswordSetupDlg::~CPasswordSetupDlg() {
    // The grid goes while this dialog can still answer its messages.
    DiscardPendingEdit();
    DestroyGrid();
}

void CPasswordSetupDlg::CreateGrid() {
    // The settings have to be filled first, as the grid is built on this array; TypedText later
    // reads the changed flags from it.
    FillGridSettings();
    QList<int> masked;
    // A column of -1 is one the table lacks, so it is left out of the masks.
    for (const int column : {m_nAppCol, m_nAdminCol})
        if (column >= 0)
            masked.append(column);
    m_pGrid = std::make_unique<CMaskedRecordGrid>(masked, this, kGridId, 10, 45, m_pRecordset.get(), 1,
                                                  m_GridSettings, 0, 1, nullptr, false, 126, 5, 0);
}

LRESULT CPasswordSetupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam != kGridId)
        return 0;
    switch (message) {
    case WM_GRID_EDITNOTIFY:
        if (lParam == reinterpret_cast<LPARAM>(RecordGridCore::kCancelText))
            OnGridEditNotify();
        return 0;
    // Sent while the record is being written, so the fields can still be replaced. A refusal
    // leaves ProtectPasswordFields as an exception, not through the value returned here.
    case WM_GRID_BEFOREUPDATE:
        ProtectPasswordFields();
        return 1;
    case WM_GRID_RECORDCHANGED:
        // A save that failed after the passwords were taken aside changed nothing.
        if (m_pGrid && m_pGrid->m_bDaoError)
            m_typedAdminPassword.reset();
        return 0;
    default:
        return 0;
    }
}

bool CPasswordSetupDlg::OpenPasswordTable() {
    // Each opening looks the columns up afresh. After a failure, or for a column not found, -1
    // remains, and the users of these indexes test for it.
    m_nAdminCol = m_nDateCol = m_nAclCol = m_nAppCol = -1;
    if (!OpenSecurityTable(QStringLiteral("SELECT * FROM PASSWORD")))
        return false;
    try {
        const QStringList names = LoginService::FieldNames(*m_pRecordset);
        const PasswordColumns columns = LoginRules::ClassifyPasswordColumns(names);
        m_nAppCol = columns.appPassword;
        m_nAdminCol = columns.adminPassword;
        m_nAclCol = columns.accessSwitch;
        // The loop does not stop at a match, so the last name containing DATE wins: with ENTRYDATE
        // at 1 and EXPIRYDATE at 4, the column is 4.
        for (int i = 0; i < names.size(); ++i)
            if (names[i].toUpper().contains(QLatin1String("DATE")))
                m_nDateCol = i;
        // This is the value put back into the row for as long as a new administrator's password is
        // not yet in force; it is null for an empty table.
        m_varStoredAdmin = m_nAdminCol >= 0 && HasCurrentRecord(*m_pRecordset)
                               ? m_pRecordset->GetFieldValue(m_nAdminCol)
                               : COleVariant::Null();
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        return false;
    }
    return true;
}

bool CPasswordSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without the table there is no grid to hide, so the method ends after the report.
    if (m_bOpenFailed) {
        ReportOpenFailure();
        return true;
    }
    m_pGrid->hide();
    m_pEditRecord->hide();
    m_pCancelEdits->hide();
    m_pHelp->hide();
    StartFirstPhase();
    return true;
}

void CPasswordSetupDlg::OnOK() {
    if (m_bAskingAdmin && !AdministratorPasswordAccepted())
        return;
    // The first accepted OK only opens the grid; the dialog stays, and the next OK takes the path
    // below.
    if (!m_bGridPhase) {
        MessageBox(this, kDirectPasswordWarning, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        m_bGridPhase = true;
        EnterGridPhase();
        return;
    }
    // An edit still pending keeps the dialog open on it, as a form's grid does.
    if (!OnSaveEdits())
        return;
    // The reminder compares with the password held when the grid phase began: "a" changed to "b"
    // shows it. A change that was refused does not, as the new password has then been set back to
    // the one in force.
    if (m_bEdited && !m_bRolledBack && !m_strNewAdminPassword.isEmpty() &&
        m_strNewAdminPassword != m_strOldAdminPassword)
        MessageBox(this, kTakeNoteText, QStringLiteral("IMPORTANT !!"), MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}

void CPasswordSetupDlg::EnterGridPhase() {
    PlaceWindow(kSecondPhaseX, kSecondPhaseY, m_nWindowWidth + kSideMargin, m_nWindowHeight + m_nGridHeight);
    m_pPasswordEdit->hide();
    m_pGrid->show();
    m_pEditRecord->show();
    m_pCancelEdits->show();
    m_pHelp->show();
    // The grid may already be in an edit when it appears, without OnEditRecord having run; that
    // edit has to count too.
    if (m_pGrid->IsEditing())
        m_bEdited = true;
    // Taken after PlaceWindow, because the buttons are placed from the enlarged window's height
    // and width.
    const int buttonTop = height() - 36;
    PlaceButton(m_pOK, kSideMargin + 34, buttonTop, m_pOK->size());
    PlaceButton(m_pCancel, width() - (kSideMargin + 103), buttonTop, m_pOK->size());
    const QString current = App()->Security().AdminPassword();
    // Both start from the password in force, so later comparisons find a difference only after a
    // new one has been typed and saved.
    m_strOldAdminPassword = current;
    m_strNewAdminPassword = current;
    // Kept for RollBackRow, which puts this date back when the password change is refused.
    if (m_strOldDate.isEmpty())
        m_strOldDate = RowText(m_nDateCol);
    FocusGrid();
}

void CPasswordSetupDlg::OnEditRecord() {
    if (TableReady()) {
        // An index below 0 means a table without a record, so the first one is added instead of
        // edited.
        if (m_pGrid->LastIndex() < 0)
            m_pGrid->BeginAdd();
        else
            m_pGrid->BeginEdit();
        if (m_pGrid->IsEditing())
            m_bEdited = true;
        if (m_bEdited && m_pGrid->IsEditing()) {
            // The date is stamped as soon as the edit starts, so it is saved together with
            // whatever the user changes.
            if (m_nDateCol >= 0)
                m_pGrid->SetFieldText(GetTodayString(), m_nDateCol);
            m_bRolledBack = false;
        }
    }
    FocusGrid();
}

bool CPasswordSetupDlg::OnSaveEdits() {
    // Without a usable table there is nothing to save, and true lets OnOK close the dialog.
    if (!TableReady())
        return true;
    if (!EndGridEdit())
        return false;
    // Has to follow EndGridEdit, because the password is taken aside during that save.
    KeepTypedAdminPassword();
    // False comes only from an edit the grid could not end. A refused change of the database
    // password still gives true, since the method has dealt with the row by then.
    if (m_bEdited && m_nAdminCol >= 0 && m_strNewAdminPassword != App()->Security().AdminPassword()) {
        ChangeAdministratorPassword();
        return true;
    }
    FocusGrid();
    return true;
}

void CPasswordSetupDlg::OnHelp() {
    WinHelp(kHelpContext);
    FocusGrid();
}

void CPasswordSetupDlg::OnGridEditNotify() {
    // A missing or unknown switch word leaves m_bAclValue as it was.
    if (const std::optional<bool> value = RowSwitchValue())
        m_bAclValue = *value;
}

// No value means that the field was not changed, so ProtectPasswordFields leaves its stored
// password alone. A changed field gives its text, even an empty one.
std::optional<QString> CPasswordSetupDlg::TypedText(int field) const {
    if (field < 0 || !m_pGrid || m_GridSettings[GridSettings::kChanged + field] == 0)
        return std::nullopt;
    return m_pGrid->Edits().PendingValue(field);
}

void CPasswordSetupDlg::ProtectPasswordFields() {
    // A delete sends the same message with no record being written.
    if (m_pRecordset->GetEditMode() == dbEditNone)
        return;
    // This password concerns the row alone, so its verifier, or null when there is none to store,
    // can be written at once.
    if (const std::optional<QString> typed = TypedText(m_nAppCol)) {
        if (const std::optional<QString> password = LoginRules::StoredText(*typed))
            m_pRecordset->SetFieldValue(m_nAppCol, COleVariant(PasswordVerifier::Make(*password)));
        else
            m_pRecordset->SetFieldValueNull(m_nAppCol);
    }
    if (const std::optional<QString> typed = TypedText(m_nAdminCol)) {
        // Refused before the row or the database password changes: the security file could not hold it.
        if (!SecurityFile::FitsPassword(LoginRules::StoredText(*typed).value_or(QString())))
            throw CDaoException(DatabaseSelection::PasswordTooLongText(), daoErrValidationRule);
        // A password still held from an earlier successful save is moved on before the next line
        // overwrites it.
        KeepTypedAdminPassword();
        m_typedAdminPassword = LoginRules::StoredText(*typed).value_or(QString());
        // The row keeps the old value during this save, because the database still has its old
        // password; StoreAdministratorVerifier writes the new one.
        WriteValue(*m_pRecordset, m_nAdminCol, m_varStoredAdmin);
    }
}

// A failed save drops what it took aside (WM_GRID_RECORDCHANGED with the grid's database error), so
// whatever is still held belongs to a save that went through.
void CPasswordSetupDlg::KeepTypedAdminPassword() {
    // The exchange empties the holder, so a second call without a new save leaves
    // m_strNewAdminPassword alone.
    if (m_typedAdminPassword)
        m_strNewAdminPassword = *std::exchange(m_typedAdminPassword, std::nullopt);
}

bool CPasswordSetupDlg::ChangeAdministratorPassword() {
    COrdersApp *app = App();
    const QString path = app->Session().DbPath();
    const QString oldPassword = app->Security().AdminPassword();
    if (!app->ChangeSystemPassword(path, oldPassword, m_strNewAdminPassword)) {
        // Set back to the password in force, so that the next OnSaveEdits does not see a
        // difference and try the refused change again.
        m_strNewAdminPassword = app->Security().AdminPassword();
        RollBackRow();
        return false;
    }
    StoreAdministratorVerifier();
    return true;
}

// The database and the security file hold the new password now; the row gets its verifier.
void CPasswordSetupDlg::StoreAdministratorVerifier() {
    COrdersApp *app = App();
    if (!OpenPasswordTable())
        return;
    try {
        // An empty password is stored as null, not as the verifier of an empty text.
        const COleVariant verifier = m_strNewAdminPassword.isEmpty()
                                         ? COleVariant::Null()
                                         : COleVariant(PasswordVerifier::Make(m_strNewAdminPassword));
        if (HasCurrentRecord(*m_pRecordset))
            m_pRecordset->Edit();
        else
            m_pRecordset->AddNew();
        WriteValue(*m_pRecordset, m_nAdminCol, verifier);
        m_pRecordset->Update();
        // The two copies in memory follow only after Update has gone through, so they match what
        // the row holds.
        m_varStoredAdmin = verifier;
        app->Security().SetAdminVerifier(verifier.IsNull() ? QString() : verifier.ToString());
    } catch (const CDaoException &error) {
        // The exception may have come before Edit or AddNew took effect, and then there is no
        // update to cancel.
        if (m_pRecordset->GetEditMode() != dbEditNone)
            m_pRecordset->CancelUpdate();
        AfxMessageBox(error.GetDescription());
    }
    // The date just saved belongs to a password now in force, so it becomes the one a later
    // rollback returns to.
    m_strOldDate = RowText(m_nDateCol);
    ShowTable();
}

// The grid has already saved the row when the database password is refused, so this is a second
// write. It restores the date and the administrator's value only; a new application password or
// access switch stays saved.
void CPasswordSetupDlg::RollBackRow() {
    if (!OpenPasswordTable())
        return;
    try {
        if (m_pRecordset->GetEditMode() == dbEditNone) {
            if (HasCurrentRecord(*m_pRecordset))
                m_pRecordset->Edit();
            else
                m_pRecordset->AddNew();
        }
        if (m_nDateCol >= 0) {
            if (m_strOldDate.isEmpty())
                m_pRecordset->SetFieldValueNull(m_nDateCol);
            else
                m_pRecordset->SetFieldValue(m_nDateCol, m_strOldDate);
        }
        if (m_nAdminCol >= 0)
            WriteValue(*m_pRecordset, m_nAdminCol, m_varStoredAdmin);
        m_pRecordset->Update();
        m_bRolledBack = true;
    } catch (const CDaoException &) {
        if (m_pRecordset->GetEditMode() != dbEditNone)
            m_pRecordset->CancelUpdate();
    }
    ShowTable();
}

bool CPasswordSetupDlg::TableReady() {
    if (!m_pGrid)
        return false;
    if (m_pRecordset->IsOpen())
        return true;
    // A recordset found closed is opened again here, and the grid goes back to its first record to
    // show it.
    if (!OpenPasswordTable())
        return false;
    ShowTable();
    return true;
}

void CPasswordSetupDlg::ShowTable() {
    if (m_pGrid && m_pRecordset->IsOpen())
        m_pGrid->ResetToFirst(false);
}

// A missing column, no current record and a failed read all give an empty text, so callers may
// pass -1. An empty old date therefore makes RollBackRow write null.
QString CPasswordSetupDlg::RowText(int column) const {
    if (column < 0 || !m_pRecordset || !HasCurrentRecord(*m_pRecordset))
        return {};
    try {
        return FormatVariant(m_pRecordset->GetFieldValue(column));
    } catch (const CDaoException &) {
        return {};
    }
}

// There are three outcomes: on, off, or no value when the column is missing or its word is not
// recognised.
std::optional<bool> CPasswordSetupDlg::RowSwitchValue() const {
    const std::optional<QString> word = LoginRules::StoredText(RowText(m_nAclCol));
    return word ? LoginRules::SwitchWord(*word) : std::nullopt;
}

void CPasswordSetupDlg::DestroyWindow() {
    // The pending edit is dropped before the row is read, so only a saved access switch takes
    // effect for the running application.
    DiscardPendingEdit();
    if (m_bEdited && m_nAclCol >= 0)
        if (const std::optional<bool> value = RowSwitchValue())
            App()->Security().SetAccessControl(*value);
    CSecurityGridDlg::DestroyWindow();
}
