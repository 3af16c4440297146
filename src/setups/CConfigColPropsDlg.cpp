#include "setups/CConfigColPropsDlg.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/ConfigTableLayout.h"
#include "core/LoginRules.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "setups/ConfigPrintRequest.h"
#include "toolkit/ButtonBitmaps.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/SaveRefused.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kColumnWidths[] = {45, 95, 60, 75, 68, 55, 88, 50, 60};
constexpr int kGapBelowGrid = 8;
// The "Start Here" picture (button face 0) stands this far right of the Help button, as in the layout.
constexpr int kStartHereFace = 0;
constexpr int kStartHereGap = 5;
constexpr int kStartHereTop = 9;
constexpr int kDialogMargin = 7;
// The rights each structure change takes: a new column is added to every row, an edited one rewrites
// every row, a deleted one takes its data out of every row.
constexpr AccessRight kAddColumnRights[] = {AccessRight::Edit, AccessRight::Add};
constexpr AccessRight kEditColumnRights[] = {AccessRight::Edit};
constexpr AccessRight kDeleteColumnRights[] = {AccessRight::Edit, AccessRight::Delete};
// EndEdit's answer for "save it" without the question.
constexpr int kSaveWithoutAsking = 2;

} // namespace

CConfigColPropsDlg::CConfigColPropsDlg(QWidget *parent, CDaoDatabase *database, const QString &tableName)
    : CDialog(parent), m_editor(database, tableName, this) {
    setWindowTitle(QStringLiteral("Reconfigure Table Column Properties"));
    setFixedSize(DialogUnitsToPixelsX(442), DialogUnitsToPixelsY(170));
    // The top row was laid out for a narrower font: each button takes its label's width and pushes the
    // ones after it right.
    DialogTextFit::FitRow({
        AddButton(QStringLiteral("Print Settings"), kPrintSettingsId, QRect(40, 6, 57, 14),
                  &CConfigColPropsDlg::OnPrintSettings),
        AddButton(QStringLiteral("Add Column"), kAddColumnId, QRect(101, 6, 50, 14),
                  &CConfigColPropsDlg::OnAddColumn),
        AddButton(QStringLiteral("Edit Column"), kEditColumnId, QRect(155, 6, 50, 14),
                  &CConfigColPropsDlg::OnEditColumn),
        AddButton(QStringLiteral("Delete Col."), kDeleteColumnId, QRect(209, 6, 50, 14),
                  &CConfigColPropsDlg::OnDeleteColumn),
        AddButton(QStringLiteral("Cancel Edits"), kCancelEditsId, QRect(263, 6, 50, 14),
                  &CConfigColPropsDlg::OnCancelEdits),
        m_pHelpBtn =
            AddButton(QStringLiteral("Help"), kHelpId, QRect(318, 6, 50, 14), &CConfigColPropsDlg::OnHelp),
    });
    // No default button: Return belongs to the grid's cells and never ends the editor.
    m_pExitBtn = AddButton(QStringLiteral("Exit"), IDOK, QRect(168, 150, 50, 14), &CConfigColPropsDlg::OnOK);
    m_pMenuBtn =
        AddButton(QStringLiteral("Menu"), IDCANCEL, QRect(224, 150, 50, 14), &CConfigColPropsDlg::OnCancel);
    DialogTextFit::GrowToChildren(this);
    // The painted picture is no child the fit sees: the dialog is widened to hold it too.
    const int startHereRight = StartHereRect().right() + 1 + kDialogMargin;
    if (width() < startHereRight)
        setFixedSize(startHereRight, height());
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

CConfigColPropsDlg::~CConfigColPropsDlg() {
    DestroyGrid();
}

QPushButton *CConfigColPropsDlg::AddButton(const QString &text, int id, const QRect &units,
                                           void (CConfigColPropsDlg::*handler)()) {
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    button->setGeometry(MapDialogRect(units));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

bool CConfigColPropsDlg::OpenConfigTable() {
    CDaoDatabase *database = m_editor.m_pDatabase;
    if (!database || !database->IsOpen())
        return false;
    if (!m_pConfigSet)
        m_pConfigSet = std::make_unique<CDaoRecordset>(database);
    try {
        if (!m_pConfigSet->IsOpen())
            m_pConfigSet->Open(dbOpenDynaset,
                               QStringLiteral("SELECT * FROM ") + ConfigTableLayout::kTableName);
        return true;
    } catch (const CDaoException &error) {
        MessageBox(this, error.GetDescription(), QString(), MB_OK);
        return false;
    }
}

bool CConfigColPropsDlg::OnInitDialog() {
    if (!m_editor.LoadConfigRows() || !OpenConfigTable()) {
        EndDialog(IDCANCEL);
        return true;
    }
    CreateGrid();
    PlaceButtonsBelowGrid();
    move(2, 40);
    if (m_editor.RowCount() == 0)
        OfferFirstColumn();
    return true;
}

void CConfigColPropsDlg::CreateGrid() {
    std::fill(std::begin(m_GridSettings), std::end(m_GridSettings), 0);
    m_GridSettings[0] = -1;
    m_GridSettings[GridSettings::kHintLine] = 1;
    for (int field = 0; field < GridGeometry::kMaxFields; ++field)
        m_GridSettings[GridSettings::kEditable + field] = 1;
    for (size_t i = 0; i < std::size(kColumnWidths); ++i)
        m_GridSettings[GridSettings::kWidth + int(i)] = kColumnWidths[i];
    if (const COrdersApp *app = AfxGetApp()) {
        m_pNavBar = new CRecordNavBar(this, kNavBarId, m_nNavX, m_nNavY, app->ButtonFaces());
        m_pNavBar->show();
    }
    m_pGrid = std::make_unique<CRecordGrid>(this, kGridId, m_nGridX, m_nGridY, m_pConfigSet.get(),
                                            m_nGridRows, m_GridSettings, 0, -1, nullptr, false, 120, 5, 0);
    m_pGrid->m_bSkipUpdate = true;
    m_pGrid->show();
    m_nGridWidth = m_pGrid->width();
    m_nGridHeight = m_pGrid->height();
    if (m_pNavBar)
        m_pNavBar->SetPosition(m_pGrid->CurrentPosition(), m_pGrid->LastIndex());
}

// The grid is as high as its rows need in the fonts installed here; Exit and Menu stay below it.
void CConfigColPropsDlg::PlaceButtonsBelowGrid() {
    if (!m_pGrid)
        return;
    const int top = std::max(m_pExitBtn->y(), m_pGrid->geometry().bottom() + 1 + kGapBelowGrid);
    for (QPushButton *button : {m_pExitBtn, m_pMenuBtn})
        button->move(button->x(), top);
    DialogTextFit::GrowToChildren(this);
}

LRESULT CConfigColPropsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GRID_NAVIGATE:
        if (!m_pGrid)
            return 0;
        if (wParam == ID_REC_FIRST)
            m_pGrid->MoveFirst();
        else if (wParam == ID_REC_NEXT)
            m_pGrid->MoveNext();
        else if (wParam == ID_REC_PREV)
            m_pGrid->MovePrev();
        else if (wParam == ID_REC_LAST)
            m_pGrid->MoveLast();
        return 0;
    case WM_GRID_STATECHANGED:
        if (m_pNavBar && m_pGrid)
            m_pNavBar->SetPosition(m_pGrid->CurrentPosition(), m_pGrid->LastIndex());
        return 0;
    case WM_GRID_BEFOREUPDATE:
        if (wParam == kGridId && m_pGrid && m_pGrid->IsEditing())
            CommitColumnRow();
        return 0;
    case WM_GRID_RECORDCHANGED:
        if (wParam == kGridId)
            OnGridRecordChanged(lParam);
        return 0;
    default:
        return 0;
    }
}

// The grid never writes "Config" itself: its buffer is dropped and the change goes to the table.
void CConfigColPropsDlg::CommitColumnRow() {
    ConfigRow texts;
    for (int column = 0; column < kConfigColumnCount; ++column)
        texts[size_t(column)] = m_pGrid->GetFieldText(column, false);
    const ColumnEditor::Mode mode = m_pGrid->m_bAddMode ? ColumnEditor::Mode::Add : ColumnEditor::Mode::Edit;
    const int row = m_pGrid->CurrentPosition();
    const int last = m_pGrid->LastIndex();
    if (m_pConfigSet->GetEditMode() != dbEditNone)
        m_pConfigSet->CancelUpdate();
    // The change has transactions of its own: a failure there must not leave the grid's save one to
    // end (the engine may have rolled it back already).
    if (std::unique_ptr<DaoTransaction> save = m_pGrid->TakeSaveTransaction())
        save->Commit();
    const long position = m_pConfigSet->GetAbsolutePosition();
    if (m_editor.CommitColumnRow(mode, row, last, texts))
        m_bChanged = true;
    // The grid stays on the row as typed for the user to put right; the editor has said why.
    if (m_editor.RowRefused())
        throw SaveRefused(QStringLiteral("Field not updated !!"), {});
    m_pConfigSet->Requery();
    // The grid finishes its save from the record it stood on.
    const long count = m_pConfigSet->GetRecordCount();
    if (position >= 0 && position < count)
        m_pConfigSet->SetAbsolutePosition(position);
    else if (count > 0)
        m_pConfigSet->MoveLast();
    ScheduleGridRefresh();
}

void CConfigColPropsDlg::OnGridRecordChanged(LPARAM lParam) {
    if (!m_pGrid || !m_pGrid->m_bAddMode)
        return;
    if (lParam == 1 && m_editor.IsFull(m_pGrid->LastIndex())) {
        MessageBox(this,
                   QStringLiteral("Max fields allowed for this table reached\nField cannot be added !!"),
                   QString(), MB_OK | MB_ICONEXCLAMATION);
        m_bDropNewRow = true;
        ScheduleGridRefresh();
    } else if (m_editor.m_bEndAddPending) {
        m_editor.m_bEndAddPending = false;
        m_bDropNewRow = true;
        ScheduleGridRefresh();
    }
}

void CConfigColPropsDlg::ScheduleGridRefresh() {
    if (m_bRefreshScheduled)
        return;
    m_bRefreshScheduled = true;
    QTimer::singleShot(0, this, [this] { RefreshGrid(); });
}

void CConfigColPropsDlg::RefreshGrid() {
    m_bRefreshScheduled = false;
    if (!m_pGrid)
        return;
    const bool dropNewRow = m_bDropNewRow || m_editor.m_bEndAddPending;
    // The refused row is ended here or has been already: nothing is left for a later Add Column.
    m_bDropNewRow = m_editor.m_bEndAddPending = false;
    if (dropNewRow && m_pGrid->m_bAddMode)
        m_pGrid->EndEdit(true, 1);
    if (!m_pGrid->IsEditing())
        m_pGrid->ResetToFirst(false);
    else if (m_pGrid->m_bEditMode)
        ShowPageAsStored();
    else
        ShowStoredRowsAboveNewRow();
    if (m_editor.RowCount() == 0 && !m_pGrid->IsEditing())
        OfferFirstColumn();
    update();
    FocusGrid();
}

// Editing goes on from row to row; the rows on screen are read again, so a text the table did not take
// (a rename on a table with records, a change that failed) gives way to what the table has.
void CConfigColPropsDlg::ShowPageAsStored() {
    int row = 0, col = 0;
    m_pGrid->GetCurrentCell(&row, &col);
    const long top = m_pGrid->CurrentPosition() - row;
    if (top < 0 || top >= m_pConfigSet->GetRecordCount())
        return;
    m_pConfigSet->SetAbsolutePosition(top);
    m_pGrid->LoadPage();
}

// In add mode the rows above the new one are read again (a column just added shows the position the
// table gave it); the new row keeps its defaults and whatever the user has typed into it.
void CConfigColPropsDlg::ShowStoredRowsAboveNewRow() {
    int newRow = 0, col = 0;
    m_pGrid->GetCurrentCell(&newRow, &col);
    const long top = m_pGrid->LastIndex() + 1 - newRow;
    if (newRow == 0 || top < 0 || m_pGrid->LastIndex() >= m_pConfigSet->GetRecordCount())
        return;
    for (int row = 0; row < newRow; ++row) {
        m_pConfigSet->SetAbsolutePosition(top + row);
        for (int column = 0; column < m_pGrid->Layout().VisibleCols(); ++column)
            m_pGrid->LoadCell(row, column);
    }
    // Where the grid keeps the recordset while it adds.
    m_pConfigSet->MoveLast();
}

void CConfigColPropsDlg::FocusGrid() {
    if (m_pGrid && m_pGrid->isVisible())
        m_pGrid->SetCurrentColumn(-1);
}

bool CConfigColPropsDlg::IsCleared(std::span<const AccessRight> rights) const {
    COrdersApp *app = AfxGetApp();
    for (const AccessRight right : rights)
        if (app && !app->CheckAccess(m_strRights, right))
            return false;
    return true;
}

void CConfigColPropsDlg::OnEditColumn() {
    if (!m_pGrid)
        return;
    if (!IsCleared(kEditColumnRights))
        return FocusGrid();
    if (m_editor.HasRecords() && !m_pGrid->IsEditing())
        MessageBox(this, ColumnEditor::ActiveRecordsNote(m_editor.m_strTableName), QString(), MB_OK);
    m_pGrid->BeginEdit();
    m_bModeEntered = m_bModeEntered || m_pGrid->IsEditing();
}

void CConfigColPropsDlg::OnAddColumn() {
    if (!m_pGrid)
        return;
    if (!IsCleared(kAddColumnRights))
        return FocusGrid();
    StartAddColumn();
}

void CConfigColPropsDlg::OfferFirstColumn() {
    const COrdersApp *app = AfxGetApp();
    for (const AccessRight right : kAddColumnRights)
        if (app && !app->Security().Grants(m_strRights, right))
            return;
    StartAddColumn();
}

void CConfigColPropsDlg::StartAddColumn() {
    m_editor.m_bEndAddPending = false;
    m_pGrid->BeginAdd();
    m_bModeEntered = m_bModeEntered || m_pGrid->IsEditing();
}

void CConfigColPropsDlg::OnDeleteColumn() {
    if (!m_pGrid)
        return;
    if (m_pGrid->LastIndex() < 0 || !IsCleared(kDeleteColumnRights))
        return FocusGrid();
    const int row = m_pGrid->CurrentPosition();
    if (row < m_editor.m_nIndexedCount) {
        MessageBox(this, QStringLiteral("This is an indexed field !!\nDeleting this field is not allowed !!"),
                   QString(), MB_OK);
        return FocusGrid();
    }
    const int before = m_pGrid->LastIndex();
    m_pGrid->DeleteRecord();
    if (m_pGrid->LastIndex() < 0)
        m_pGrid->m_bAddMode = false;
    if (m_pGrid->LastIndex() != before) {
        if (m_editor.DeleteColumn(row))
            m_bChanged = true;
        m_pConfigSet->Requery();
        m_pGrid->ResetToFirst(false);
    }
    if (m_editor.RowCount() == 0)
        OfferFirstColumn();
    FocusGrid();
}

void CConfigColPropsDlg::OnCancelEdits() {
    if (m_pGrid && m_pGrid->IsEditing())
        m_pGrid->EndEdit(true, 0);
    FocusGrid();
}

void CConfigColPropsDlg::OnHelp() {
    if (COrdersApp *app = AfxGetApp())
        app->WinHelp(kHelpContext);
    FocusGrid();
}

void CConfigColPropsDlg::OnPrintSettings() {
    if (!m_pGrid || m_pGrid->LastIndex() < 0)
        return;
    if (m_pGrid->IsEditing()) {
        MessageBox(this,
                   m_pGrid->m_bAddMode
                       ? QStringLiteral("Table in Add Mode !!\nCancel first before continuing !!")
                       : QStringLiteral("Table in Edit Mode !!\nCancel first before continuing !!"),
                   QStringLiteral("WARNING"), MB_OK);
        return FocusGrid();
    }
    const COrdersApp *app = AfxGetApp();
    auto *frame = app ? dynamic_cast<CMainFrame *>(app->m_pMainWnd) : nullptr;
    if (!OpenConfigTable() || !frame)
        return;
    const PrintListRequest request = ConfigPrintRequest::Make(m_pConfigSet.get());
    if (frame->m_bPrintSolidLines) {
        frame->m_bPrintSolidLines = false;
        frame->m_bPrintDottedLines = true;
    }
    frame->m_nRequestedReportKind = RK_COLUMN_CONFIG;
    frame->PrintList(&request, nullptr);
    m_bPrinted = true;
    OnCancel();
}

bool CConfigColPropsDlg::EndPendingEdit() {
    if (!m_pGrid || !m_pGrid->IsEditing())
        return true;
    return m_pGrid->EndEdit(true, 0);
}

void CConfigColPropsDlg::OnOK() {
    if (EndPendingEdit())
        EndDialog(IDOK);
}

void CConfigColPropsDlg::OnCancel() {
    if (EndPendingEdit())
        EndDialog(IDCANCEL);
}

void CConfigColPropsDlg::done(int result) {
    DestroyGrid();
    CDialog::done(result);
}

void CConfigColPropsDlg::DestroyGrid() {
    // A row still being edited is saved as the grid saves one it leaves; a failure says so itself.
    if (m_pGrid && m_pGrid->IsEditing())
        m_pGrid->EndEdit(false, kSaveWithoutAsking);
    m_pGrid.reset();
    if (m_pConfigSet)
        CloseRecordset(m_pConfigSet.get());
}

void CConfigColPropsDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 110, 41,
               m_editor.HasRecords() ? QStringLiteral("This table is NOT empty !!")
                                     : QStringLiteral("This table is empty !!"),
               nullptr, RGB(120, 0, 0));
    if (const COrdersApp *app = AfxGetApp()) {
        if (const QPixmap *setup = app->ButtonFaces().Bitmap(1))
            painter.drawPixmap(4, 6, *setup);
        if (const QPixmap *startHere = app->ButtonFaces().Bitmap(kStartHereFace))
            painter.drawPixmap(StartHereRect().topLeft(), *startHere);
    }
}

QRect CConfigColPropsDlg::StartHereRect() const {
    const QRect help = m_pHelpBtn->geometry();
    return {QPoint(help.right() + 1 + kStartHereGap, kStartHereTop), ButtonBitmaps::SizeOf(kStartHereFace)};
}

void CConfigColPropsDlg::closeEvent(QCloseEvent *event) {
    m_bClosing = true;
    OnCancel();
    event->setAccepted(!isVisible());
}
