// Entering and leaving the edit and add modes, opening the next blank row, deleting, and the save of a
// pending edit when the grid is destroyed.
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/CMessageTarget.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CellValidator.h"
#include "toolkit/GridMessages.h"

#include <algorithm>
#include <optional>

namespace {
const QString kCancelModeText = QStringLiteral("Cancel mode before continuing");
const QString kAddModeCaption = QStringLiteral("Table in Add Mode !!");
const QString kEditModeCaption = QStringLiteral("Table in Edit Mode !!");
} // namespace

void RecordGridCore::BeginEdit() {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (m_bEditMode) {
        FocusCell(row, col);
        return NotifyStateChanged();
    }
    if (m_bAddMode) {
        if (!IsEmptyTable())
            MessageBox(m_pBoxOwner, kCancelModeText, kAddModeCaption, MB_OK);
        FocusCell(row, col);
        return NotifyStateChanged();
    }
    if (IsEmptyTable()) { // browsing an empty table for want of the add right: there is nothing to edit
        FocusCell(row, col);
        return NotifyStateChanged();
    }
    if (!FindCurrentRecord())
        return NotifyStateChanged();
    ShowChangesBeforeEdit();
    m_bEditMode = true;
    m_bAddMode = false;
    TakeEditStartValues();
    if (m_layout.FirstField() > 0 && !m_bFormLayout)
        RefreshEditableFlags();
    UpdateTitle();
    FocusCell(row, col);
    UpdateHint();
    NotifyEdit(kNotifyField);
    NotifyStateChanged();
}

void RecordGridCore::BeginAdd() {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (m_bAddMode)
        return FocusCell(row, col);
    if (m_bEditMode) {
        MessageBox(m_pBoxOwner, kCancelModeText, kEditModeCaption, MB_OK);
        FocusCell(row, col);
        return NotifyStateChanged();
    }
    m_bQuietRequired = true;
    NewRecordRow(true);
}

void RecordGridCore::BackToFirstField(int row, int col) {
    if (m_bFormLayout || m_layout.FirstField() == 0)
        return;
    m_layout.ShiftTo(0);
    RelayoutColumns(row, col);
}

void RecordGridCore::NewRecordRow(bool enterAdd) {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (!CommitCell(row, col)) {
        RestoreCurrent(row, col);
        return NotifyStateChanged();
    }
    if (m_layout.FirstField() > 0 && !m_bFormLayout) {
        BackToFirstField(row, col);
        GetCurrentCell(&row, &col);
    }
    if (!CheckRequiredFields(row, true) && !enterAdd)
        return;
    if (!SaveRecord(row, false)) {
        ClearCurrent(row, col);
        MakeCurrent(row, 0);
        return NotifyStateChanged();
    }
    if (enterAdd) {
        m_bAddMode = true;
        m_bEditMode = false;
        UpdateTitle();
    }
    // The blank row goes after the last record, on the row below the one that shows it.
    SetHighlight(row, col, false);
    ClearCurrent(row, col);
    const std::int64_t last = LastRecordKey();
    int newRow = 0;
    if (last >= 0) {
        const int lastRow = ShowRecordNear(last, m_cursor.LastRow() - 1);
        newRow = lastRow < 0 ? m_cursor.LastRow() : lastRow + 1;
    }
    m_nLastIndex = GetLastIndex();
    m_nPosition = m_nLastIndex;
    UpdateScrollRange(kRecordBar);
    ClearRows(newRow);
    MakeCurrent(newRow, 0);
    UpdateHint();
    ApplyDefaults(newRow);
    NotifyEdit(kNotifyField);
    if (!IsEmptyTable())
        PositionRecordset(m_nLastIndex);
    MarkRow(newRow);
    UpdateScrollPos(kRecordBar);
    NotifyRecordChanged(1);
}

bool RecordGridCore::EndEdit(bool recount, int answer) {
    OperationScope scope(*this);
    m_bValidationFailed = false;
    m_bDaoError = false;
    int row, col;
    GetCurrentCell(&row, &col);
    if (!IsEditing()) {
        FocusCell(row, col);
        NotifyStateChanged();
        return true;
    }
    const bool modified = IsModified();
    const bool ownerPending = HasPendingData();
    bool discarded = !modified && !ownerPending;
    if (!discarded) {
        if (m_bEditMode) // the number asked about is the record's own, wherever it stands now
            try {
                PositionOnCurrentRecord();
            } catch (const CDaoException &) {
                // Gone: the save says so.
            }
        const QString number = QString::number(m_bAddMode ? m_nLastIndex + 2 : m_nPosition + 1);
        const QString question = (m_bAddMode ? QStringLiteral("Save Added New Rec.No: %1 ?")
                                             : QStringLiteral("Save Edited Rec.No: %1 ?"))
                                     .arg(number);
        const int choice = answer == 0 ? AfxMessageBox(question, MB_YESNOCANCEL) : answer == 1 ? IDNO : IDYES;
        bool failed = false;
        if (choice == IDYES) {
            failed = !CommitCell(row, col) || (m_bAddMode && !CheckRequiredFields(row, true)) ||
                     !SaveRecord(row, false);
            if (failed)
                RestoreCurrent(row, col);
        } else if (choice == IDNO) {
            DropPendingValues(row);
            // A failed update leaves its values in the recordset's buffer; they must not travel on.
            if (m_pSet->GetEditMode() != dbEditNone)
                m_pSet->CancelUpdate();
            discarded = true;
        } else {
            FocusCell(row, col);
            failed = true;
        }
        if (failed) {
            NotifyEdit(kNotifyCancel);
            NotifyStateChanged();
            return false;
        }
    }
    return FinishMode(row, discarded, recount);
}

bool RecordGridCore::FinishMode(int row, bool discarded, bool recount) {
    int currentRow, col;
    GetCurrentCell(&currentRow, &col);
    if (m_layout.HasMoreFields())
        BackToFirstField(row, col);
    if (m_bAddMode && recount) {
        m_nLastIndex = m_nPosition = GetLastIndex();
        UpdateScrollRange(kRecordBar);
        if (discarded)
            ClearRows(row); // the unsaved new row goes
    }
    if (IsEmptyTable()) {
        EnterAddModeOnEmptyTable(row);
        return true;
    }
    try {
        ReReadAfterMode(row, discarded);
    } catch (const CDaoException &error) {
        // What was to be saved is saved or dropped by now: the mode ends on the first record.
        m_bEditMode = m_bAddMode = false;
        RecoverToFirstRecord(error.GetDescription());
        UpdateTitle();
        NotifyEdit(kNotifyCancel);
        return true;
    }
    m_bEditMode = m_bAddMode = false;
    UpdateScrollPos(kRecordBar);
    UpdateScrollPos(kFieldBar);
    UpdateTitle();
    UpdateHint();
    NotifyEdit(kNotifyCancel);
    NotifyRecordChanged(0);
    return true;
}

void RecordGridCore::EnterAddModeOnEmptyTable(int row) {
    int currentRow, col;
    GetCurrentCell(&currentRow, &col);
    ClearCurrent(currentRow, col);
    MakeCurrent(row, 0);
    m_bAddMode = !OwnerRefusesAdd();
    m_bEditMode = false;
    UpdateScrollPos(kRecordBar);
    UpdateScrollPos(kFieldBar);
    UpdateTitle();
    UpdateHint();
    NotifyEdit(m_bAddMode ? kNotifyField : kNotifyCancel);
    ClearRows(row);
    if (m_bAddMode)
        ApplyDefaults(row);
    NotifyRecordChanged(0);
}

void RecordGridCore::ReReadAfterMode(int row, bool discarded) {
    const bool addMode = m_bAddMode;
    // A save through the grid's own recordset leaves its keyset right (an edited row stays in place, an
    // added one is appended), and taking the keyset again costs time in proportion to the table. Only a
    // record whose update the owner makes itself is re-queried.
    if (m_nLastIndex >= 1 && m_bSkipUpdate && !discarded)
        m_pSet->Requery();
    int newRow = row;
    if (!addMode) {
        // The record edited stays current, found by its key.
        newRow = ReloadPageWithRecordOnRow(PageAnchor::CurrentRecord, row);
    } else {
        // The add ends on the last record: the one just added, or the one above the blank row dropped.
        newRow = ReloadPageWithRecordOnRow(PageAnchor::LastRecord, m_cursor.LastRow());
        m_nLastIndex = m_nPosition = GetLastIndex();
    }
    int currentRow, col;
    GetCurrentCell(&currentRow, &col);
    ClearCurrent(currentRow, col);
    MakeCurrent(newRow, 0);
    // The record edited stays the current one, there or gone: the next command on it says so.
    if (addMode)
        MarkRow(newRow);
    else
        m_cursor.MarkRow(newRow);
}

void RecordGridCore::RecoverToFirstRecord(const QString &description) {
    AfxMessageBox(description, MB_OK);
    try {
        if (GetLastIndex() >= 0)
            m_pSet->MoveFirst();
    } catch (const CDaoException &) {
        // The failure was just told; the grid goes to its first row whether or not the recordset follows.
    }
    m_nPosition = 0;
    int row, col;
    GetCurrentCell(&row, &col);
    ClearCurrent(row, col);
    MakeCurrent(0, 0);
    MarkRow(0);
    UpdateScrollPos(kRecordBar);
    UpdateScrollPos(kFieldBar);
    NotifyRecordChanged(0);
}

void RecordGridCore::DeleteRecord() {
    OperationScope scope(*this);
    m_bValidationFailed = false;
    m_bDaoError = false;
    int row, col;
    GetCurrentCell(&row, &col);
    if (IsEmptyTable() || IsEditing()) {
        if (!IsEmptyTable())
            MessageBox(m_pBoxOwner, kCancelModeText, m_bAddMode ? kAddModeCaption : kEditModeCaption, MB_OK);
        FocusCell(row, col);
        return NotifyStateChanged();
    }
    if (!FindCurrentRecord())
        return NotifyStateChanged();
    // What the row showed before anything below reads the page again.
    const std::vector<COleVariant> shown = m_shown.Of(row);
    if (m_settings.IsLinked(0) && NotifyKeyChange(CurrentField(), GRID_KEY_DELETE))
        return;
    if (m_bSkipDeletePrompt)
        m_bSkipDeletePrompt = false;
    else if (AfxMessageBox(QStringLiteral("Are You Sure ?"), MB_YESNO) != IDYES)
        return;
    if (m_layout.HasMoreFields())
        BackToFirstField(row, col);
    // Where the grid goes once the record has gone: read before the write, outside its transaction.
    const Neighbours place = NeighboursOfCurrent();
    try {
        // The owner's cascade and the delete stand or fall together.
        BeginOwnersTransaction();
        CheckStoredBeforeDelete(row, shown);
        if (CMessageTarget *owner = Owner())
            owner->WindowProc(WM_GRID_BEFOREUPDATE, m_nID, 0);
        PositionOnCurrentRecord();
        m_pSet->Delete();
        CommitOwnersTransaction();
        m_pSet->Requery();
    } catch (const CDaoException &error) {
        m_pSaveTransaction.reset();
        m_bDaoError = true;
        if (error.GetErrorCode() == daoErrDataChanged)
            return RefuseChangedDelete(error.GetDescription());
        if (error.GetErrorCode() == daoErrRecordDeleted)
            return CurrentRecordGone(error.GetDescription());
        return RecoverToFirstRecord(error.GetDescription());
    } catch (const std::exception &error) {
        m_pSaveTransaction.reset();
        m_bDaoError = true;
        return RecoverToFirstRecord(QString::fromUtf8(error.what()));
    }
    GetCurrentCell(&row, &col);
    ShowRowsWithoutCurrentRecord(row, col, place);
}

RecordGridCore::Neighbours RecordGridCore::NeighboursOfCurrent() {
    Neighbours place;
    try {
        if (StepFromCurrentRecord(+1))
            place.after = m_pSet->GetBookmark();
        if (StepFromCurrentRecord(-1))
            place.before = m_pSet->GetBookmark();
        StandOnCurrentRecord();
    } catch (const CDaoException &) {
        // What could not be read is no place to go: the first record is.
    }
    return place;
}

void RecordGridCore::ShowRowsWithoutCurrentRecord(int row, int col, Neighbours place) {
    m_nLastIndex = GetLastIndex();
    UpdateScrollRange(kRecordBar);
    ClearCurrent(row, col);
    if (IsEmptyTable()) {
        MakeCurrent(0, 0);
        ClearRows(0);
        m_bAddMode = !OwnerRefusesAdd();
        m_bEditMode = false;
        UpdateTitle();
        UpdateHint();
        if (m_bAddMode)
            ApplyDefaults(0);
        NotifyEdit(m_bAddMode ? kNotifyField : kNotifyCancel);
        MarkRow(0);
        UpdateScrollPos(kRecordBar);
        return NotifyRecordChanged(0);
    }
    row = ShowFirstRecordOf(place, row);
    if (row < 0) {
        // Every record beside it went too: the first one, or the last row that shows a record.
        ClearRows(0);
        try {
            m_pSet->MoveFirst();
            row = ShowRecordNear(m_pSet->GetBookmark(), 0);
        } catch (const CDaoException &) {
        }
        row = row < 0 ? SettleCursorRow(0) : row;
    }
    MakeCurrent(row, 0);
    MarkRow(row);
    UpdateScrollPos(kRecordBar);
    UpdateHint();
    NotifyEdit(kNotifyField);
    NotifyRecordChanged(0);
}

int RecordGridCore::ShowFirstRecordOf(Neighbours place, int row) {
    int shownOn = place.after < 0 ? -1 : ShowRecordNear(place.after, row);
    // The record before keeps the page's top where it can: the last record went from under it.
    if (shownOn < 0 && place.before >= 0)
        shownOn = ShowRecordNear(place.before, std::max(row - 1, 0));
    return shownOn;
}

void RecordGridCore::CurrentRecordGone(const QString &description) {
    m_bDaoError = true;
    int row, col;
    GetCurrentCell(&row, &col);
    if (m_bEditMode) {
        DropPendingValues(row);
        if (m_pSet->GetEditMode() != dbEditNone)
            m_pSet->CancelUpdate();
        m_edits.DropEditStart();
        m_bEditMode = false;
        UpdateTitle();
        NotifyEdit(kNotifyCancel);
    }
    if (m_layout.HasMoreFields())
        BackToFirstField(row, col);
    GetCurrentCell(&row, &col);
    // Another user's record in its rowid stands at its place.
    Neighbours place = NeighboursOfCurrent();
    try {
        if (StandOnCurrentRecord())
            place.after = CurrentBookmark();
    } catch (const CDaoException &) {
        // Unreadable now: its neighbours are the place.
    }
    ShowRowsWithoutCurrentRecord(row, col, place);
    NotifyStateChanged();
    // Shown while it is read, not only once the operation is over.
    OnOperationEnd();
    AfxMessageBox(description, MB_OK);
    GetCurrentCell(&row, &col);
    FocusCell(row, col);
}

bool RecordGridCore::SaveBeforeClose() {
    OperationScope scope(*this);
    if (!IsEditing())
        return true;
    int row, col;
    GetCurrentCell(&row, &col);
    // With nothing to save, no cell is checked either: an added record left untouched just goes.
    if (IsBlankRowOfEmptyTable(row) || (!IsModified() && !HasPendingData()))
        return true;
    return CommitAndSave(row, col);
}

void RecordGridCore::OnDestroy() {
    OperationScope scope(*this);
    m_bClosing = true;
    if (!IsEditing())
        return;
    int row, col;
    GetCurrentCell(&row, &col);
    if (IsBlankRowOfEmptyTable(row))
        return;
    // Saving needs the owner's part of the save (its cascades); an owner already gone takes no message.
    if (!Owner()) {
        if (IsModified())
            AfxMessageBox(QStringLiteral("The window closed before the pending edit could be saved !!\n\n"
                                         "______RECORD NOT CHANGED !!______"),
                          MB_OK);
        return;
    }
    DropInvalidTyping(row, col);
    if (CommitCell(row, col))
        SaveRecord(row, true);
}

// Validation is off while the window goes, but typed text that fails it is still never written: it
// is left out of the save and the user is told which field was not saved.
void RecordGridCore::DropInvalidTyping(int row, int col) {
    GridCellState &cell = m_cells[row][col];
    const int field = m_layout.FirstField() + col;
    if (!cell.modified || field >= m_layout.FieldCount())
        return;
    const CellValidator validator(m_formats);
    const auto refusal =
        validator.Validate(m_fieldInfo[field], field, m_settings.IsUpperCase(field), cell.text);
    if (!refusal)
        return;
    cell.modified = false;
    AfxMessageBox(QStringLiteral("%1\n\nThe text typed into \"%2\" has not been saved.")
                      .arg(refusal->text, FieldCaption(field)),
                  MB_OK);
}
