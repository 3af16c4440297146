/*
 * Carries a picture between the grid's current record, the picture window and a file or the
 * clipboard. Loading and deleting change the window and set m_bPictureChanged; the record itself
 * is untouched until the grid saves. During a save, OnGridRecordChanged puts the pending data into
 * the recordset's buffer and sets m_bWrittenInSave, and SettleSave drops the pending state on a
 * later notice, once the save has ended without a database error. FindFields has to run before
 * CreatePanels, because the panel's visibility depends on m_nPictureField.
 */
#include "forms/master/CPictureFormView.h"

#include "core/COrdersApp.h"
#include "forms/master/CMasterDoc.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/BitmapHelpers.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CLoadPictureDlg.h"
#include "toolkit/CPictureSaveDlg.h"
#include "toolkit/CPictureWnd.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

CPictureFormView::CPictureFormView(MasterForm form, UINT pictureWndId)
    : CMasterView(form), m_nPictureWndId(pictureWndId) {
    AddCommand(ID_LOAD_PICTURE, [this] { OnLoadPicture(); });
    AddCommand(ID_SAVE_PICTURE, [this] { OnSavePicture(); });
    AddCommand(ID_DELETE_PICTURE, [this] { OnDeletePicture(); });
    AddCommand(ID_ZOOM_PICTURE, [this] { OnZoomPicture(); });
}

LRESULT CPictureFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GRID_RECORDCHANGED:
        OnGridRecordChanged(wParam, lParam);
        return 0;
    case WM_GRID_HASPENDING:
        return OnGridHasPending();
    case WM_GRID_ACTIVATED:
        OnGridActivated();
        return 0;
    case WM_GRID_STATECHANGED:
        if (!m_pGrid)
            return 0;
        // Settled before the notice is passed on, so that handlers further along find the pending
        // flags already dropped if the save went through. SettleSave reads the grid, hence the
        // null test above it.
        SettleSave();
        // The picture window's own notice moves only the picture buttons: it is no grid state.
        if (wParam == m_nPictureWndId) {
            UpdatePanelButtons();
            return 0;
        }
        return CMasterView::WindowProc(message, wParam, lParam);
    default:
        return CMasterView::WindowProc(message, wParam, lParam);
    }
}

// Describes the recordset's fields in index order, so the indexes found can be used directly with
// GetFieldValue and SetFieldValue. A field without a source name is entered under its own name.
SpecialFields CPictureFormView::FindFields() {
    std::vector<ColumnField> fields;
    for (int i = 0; i < m_pSet->GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        m_pSet->GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        fields.push_back({info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField,
                          info.m_nType, info.m_lAttributes});
    }
    const std::vector<int> &trailing = GetDocument()->m_nTrailingFields;
    // The count is capped by the list's length: with trailing fields {7, 9, 12}, a count of 2
    // passes {7, 9} and a count of 5 passes all three.
    const SpecialFields found = SpecialFields::Find(
        fields,
        std::vector<int>(trailing.begin(),
                         trailing.begin() + std::min<size_t>(trailing.size(), size_t(m_nTrailingCount))));
    m_nPictureField = found.picture;
    m_strPictureCaption = found.pictureCaption;
    return found;
}

// The widgets are created even when there is no picture field, and then hidden. UpdatePanelButtons
// relies on this: it tests only the picture window before using the four buttons. The buttons are
// 23 high with gaps of 4, so each top lies 27 below the last: 62, 89, 116, 143.
void CPictureFormView::CreatePanels() {
    const ButtonBitmaps &bitmaps = AfxGetApp()->ButtonFaces();
    m_pLoadPictureBtn = new CBitmapCmdButton(this, ID_LOAD_PICTURE, {5, 62, 85, 85}, 14, 15, bitmaps);
    m_pSavePictureBtn = new CBitmapCmdButton(this, ID_SAVE_PICTURE, {5, 89, 85, 112}, 18, 19, bitmaps);
    m_pDeletePictureBtn = new CBitmapCmdButton(this, ID_DELETE_PICTURE, {5, 116, 85, 139}, 6, 7, bitmaps);
    m_pZoomPictureBtn = new CBitmapCmdButton(this, ID_ZOOM_PICTURE, {5, 143, 85, 166}, 33, 32, bitmaps);
    m_pPictureWnd = new CPictureWnd(this, m_nPictureWndId, m_nPictureX, m_nPictureY);
    ShowPicturePanel(HasPictureField());
}

// Widgets not created yet are skipped, so a call before CreatePanels does nothing.
void CPictureFormView::ShowPicturePanel(bool show) {
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_pPictureWnd, m_pLoadPictureBtn, m_pSavePictureBtn, m_pDeletePictureBtn, m_pZoomPictureBtn})
        if (widget)
            widget->setVisible(show);
}

// Needs an existing grid as soon as the picture window exists.
void CPictureFormView::UpdatePanelButtons() {
    if (!m_pPictureWnd)
        return;
    m_pPictureWnd->RestoreSize();
    const bool picture = !m_pPictureWnd->m_hDib.isEmpty();
    // Load needs a row (LastIndex is -1 in an empty grid) but no edit mode, so that a click
    // outside it reaches the explanation in OnLoadPicture. Delete is enabled only during an edit.
    m_pLoadPictureBtn->Enable(!m_pGrid->m_bAddMode && m_pGrid->LastIndex() != -1);
    m_pSavePictureBtn->Enable(picture);
    m_pZoomPictureBtn->Enable(picture);
    m_pDeletePictureBtn->Enable(picture && m_pGrid->IsEditing());
}

// Reuses the notice handler with the form's own grid id, which passes its id check, and 0 for an
// existing row. Pending changes are therefore kept or dropped by the same rules as on a real
// record change.
void CPictureFormView::RefreshPanels() {
    if (m_pPictureWnd)
        m_pPictureWnd->RestoreSize();
    OnGridRecordChanged(m_spec.gridId, 0);
}

// A zoomed picture would stay over the form's other controls and the dialogs the command opens.
void CPictureFormView::BeforeCommand(UINT commandId) {
    if (m_pPictureWnd && commandId != ID_ZOOM_PICTURE)
        m_pPictureWnd->RestoreSize();
}

void CPictureFormView::OnGridActivated() {
    if (m_pPictureWnd)
        m_pPictureWnd->RestoreSize();
    FocusBack();
    m_bResizeNoteArmed = true;
}

// Common start of the load, save and delete commands: false means there is no grid or panel to
// work on, and a zoomed picture is shrunk before a dialog opens.
bool CPictureFormView::StartPictureCommand() {
    if (!m_pGrid || !m_pPictureWnd)
        return false;
    m_pPictureWnd->RestoreSize();
    return true;
}

void CPictureFormView::OnLoadPicture() {
    if (!StartPictureCommand())
        return;
    if (!m_pGrid->m_bEditMode) {
        MessageBox(this, QStringLiteral("Table must be in Edit Mode for\nthis function to be operative !!"),
                   QStringLiteral("Table Not In Edit Mode !!"), MB_OK);
        return FocusBack();
    }
    PictureChoices &choices = AfxGetApp()->Pictures();
    // The dialog works on a local copy, so cancelling leaves the remembered choice as it was.
    bool fromFile = choices.LoadPictureFromFile();
    if (CLoadPictureDlg(this, fromFile).DoModal() == IDOK) {
        choices.SetLoadPictureFromFile(fromFile);
        if (fromFile)
            m_pPictureWnd->LoadFromFile();
        else
            m_pPictureWnd->PasteFromClipboard();
        // Taken from the window instead of being set to true, since the window knows whether the
        // load or paste really changed the picture.
        m_bPictureChanged = m_pPictureWnd->m_bChanged;
    }
    FocusBack();
}

// Exports the picture shown, pending or stored; it writes nothing to the record and so needs no
// edit mode.
void CPictureFormView::OnSavePicture() {
    if (!StartPictureCommand())
        return;
    PictureChoices &choices = AfxGetApp()->Pictures();
    bool toFile = choices.SavePictureToFile();
    if (CPictureSaveDlg(this, toFile).DoModal() == IDOK) {
        choices.SetSavePictureToFile(toFile);
        if (toFile) {
            m_pPictureWnd->SaveToFile();
        } else {
            m_pPictureWnd->CopyToClipboard();
            AfxMessageBox(
                QStringLiteral("TIP:\nIf you have a very large picture, and you intend\npasting into a "
                               "document, for the system to register\nit for LANDSCAPE print, first "
                               "set the document to\nLANDSCAPE print, using the \"Print Setup\" "
                               "menu\nprior to pasting the picture into the document !!"),
                MB_OK);
        }
        m_bPictureChanged = m_pPictureWnd->m_bChanged;
    }
    FocusBack();
}

// Empties the window only. The stored picture is replaced when WriteOwnData runs in the next save,
// and until then showing the record anew brings it back.
void CPictureFormView::OnDeletePicture() {
    if (!StartPictureCommand())
        return;
    m_pPictureWnd->DeletePicture();
    m_bPictureChanged = m_pPictureWnd->m_bChanged;
    FocusBack();
}

// Does not go through StartPictureCommand, whose RestoreSize would undo the current zoom before
// each step.
void CPictureFormView::OnZoomPicture() {
    if (!m_pGrid || !m_pPictureWnd)
        return;
    m_pPictureWnd->ZoomStep();
    FocusBack();
}

// Drops pending data only if it was handed to a save, that save has ended and no database error is
// set. Callers must have checked m_pGrid.
void CPictureFormView::SettleSave() {
    if (m_bWrittenInSave && !m_pGrid->IsSaving() && !m_pGrid->m_bDaoError) {
        m_bWrittenInSave = false;
        DropOwnChanges();
    }
}

// Serves two purposes: within a save it collects the pending data, otherwise it loads the panels
// from the record now current. The save case comes first and returns, because loading would
// overwrite the very picture being saved.
void CPictureFormView::OnGridRecordChanged(WPARAM gridId, LPARAM newRow) {
    if (m_nTrailingCount == 0 || !HasPanelFields() || !m_pGrid || !m_pPictureWnd || gridId != m_spec.gridId)
        return;
    if (m_pGrid->IsSaving()) {
        // A database error here fails the save, which shows it and keeps what was typed.
        if (newRow == 0 && m_pSet->CanUpdate())
            WriteOwnData();
        // Not reached if WriteOwnData throws, so a write that failed is not marked as handed over.
        m_bWrittenInSave = true;
        return;
    }
    // A failed save of the record the panels show: the picture and text stay pending as shown. The
    // flag outlives its command, so only an edit still on that record keeps them.
    if (m_pGrid->m_bDaoError && m_pGrid->IsEditing() && m_pGrid->CurrentBookmark() == m_nPanelRecord) {
        // Cleared so that SettleSave cannot take the failed save for a finished one after the
        // error flag goes away.
        m_bWrittenInSave = false;
        return;
    }
    SettleSave();
    // With newRow 1 the panels are emptied even in add mode; with newRow 0 in add mode the return
    // below keeps the picture already put in.
    const bool none = m_pGrid->LastIndex() == -1 || newRow == 1;
    if (m_pGrid->m_bAddMode && !none)
        return; // the new record keeps what was put in
    // A record shown anew, one whose edit was discarded or that a refusal shows as stored: what it
    // stores.
    DropOwnChanges();
    ShowStoredOwnData(none);
    m_nPanelRecord = none ? -1 : m_pGrid->CurrentBookmark();
}

// Settles first, so data that a finished save has already stored is not reported as pending.
LRESULT CPictureFormView::OnGridHasPending() {
    if (m_pGrid)
        SettleSave();
    return OwnDataPending() ? 1 : 0;
}

void CPictureFormView::ShowStoredOwnData(bool none) {
    // Reset once per record: after a failed read, further StoredValue calls for this record return
    // nothing without a second message.
    m_bReadFailed = false;
    if (HasPictureField()) {
        // Stays empty without a record or after a failed read, and is still handed to the window
        // so that the previous record's picture does not remain.
        QByteArray dib;
        if (const std::optional<COleVariant> value = none ? std::nullopt : StoredValue(m_nPictureField))
            dib = CreateDibFromFieldValue(*value);
        m_pPictureWnd->SetFromDatabase(dib);
    }
    ShowStoredMemo(none);
}

std::optional<COleVariant> CPictureFormView::StoredValue(int field) {
    if (m_bReadFailed)
        return std::nullopt;
    try {
        // The grid's page reads may have left the recordset on another row.
        AlignToGridRecord();
        return m_pSet->GetFieldValue(field);
    } catch (const CDaoException &error) {
        // The panel shows nothing, and says why, once for the record.
        m_bReadFailed = true;
        MessageBox(this, error.GetDescription(), QString(), MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
}

void CPictureFormView::WriteOwnData() {
    if (!OwnDataPending())
        return;
    // An edit or add already begun is joined, so the picture goes out with the values set there.
    // Update is not called here; it belongs to the save.
    if (m_pSet->GetEditMode() == dbEditNone) {
        if (m_pGrid->m_bAddMode)
            m_pSet->AddNew();
        else
            m_pSet->Edit();
    }
    // An unchanged picture is not written, so a change to the memo alone leaves the stored one
    // untouched.
    if (m_bPictureChanged && HasPictureField()) {
        m_lbPicture = CopyGlobalBlock(m_pPictureWnd->m_hDib);
        m_pSet->SetFieldValue(m_nPictureField, COleVariant::FromBytes(m_lbPicture));
    }
    WriteMemo();
}
