// Committing typed cells into the edit buffer, saving the current record, and the field texts the
// owners read and put while editing.
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/os/LocaleService.h"
#include "platform/ui/CMessageTarget.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CellValidator.h"
#include "toolkit/GridMessages.h"
#include "toolkit/SaveRefused.h"
#include "toolkit/UntouchedText.h"
#include "toolkit/ValueText.h"

#include <QScopedValueRollback>

#include <optional>

namespace {
// The owner's part of a save (its own data, its cascades) runs inside the save's transaction: a failure
// there must reach the save, so these messages go to the handler directly.
LRESULT SendWithinSave(CMessageTarget *owner, UINT message, WPARAM wParam, LPARAM lParam) {
    return owner ? owner->WindowProc(message, wParam, lParam) : 0;
}
} // namespace

bool RecordGridCore::ValidateCell(int row, int col) {
    OperationScope scope(*this);
    if (m_bClosing)
        return true;
    m_bValidationFailed = false;
    const int field = col + m_layout.FirstField();
    if (field >= m_layout.FieldCount())
        return true;
    // An edited record's cell left as read holds what is stored, or nothing where the record has gone.
    const GridCellState &cell = m_cells[row][col];
    if (m_bEditMode && !cell.modified && cell.text == cell.loadedText && !HasPendingValue(field))
        return true;
    const CellValidator validator(m_formats);
    if (const auto refusal = validator.Validate(m_fieldInfo[field], field, m_settings.IsUpperCase(field),
                                                m_cells[row][col].text)) {
        ShowMessage(*refusal);
        m_bValidationFailed = true;
        return false;
    }
    return true;
}

bool RecordGridCore::CommitCell(int row, int col) {
    OperationScope scope(*this);
    if (IsEditing() && !ValidateCell(row, col))
        return false;
    GridCellState &cell = m_cells[row][col];
    if (!cell.modified)
        return true;
    if (!IsEditing()) {
        cell.modified = false;
        LoadCell(row, col);
        return true;
    }
    const int field = col + m_layout.FirstField();
    if (field >= m_layout.FieldCount())
        return true;
    // Keys that moved the caret without changing the text are no edit: nothing is to be written.
    if (m_bEditMode && cell.text == cell.loadedText && !HasPendingValue(field)) {
        cell.modified = false;
        return true;
    }
    // Committed already, its warning answered: a move off the cell asks nothing again.
    if (HasPendingValue(field) && m_edits.PendingValue(field) == cell.text)
        return true;
    if (m_settings.IsLinked(field) && !m_bAddMode && NotifyKeyChange(field, GRID_KEY_LINKED_CHANGE)) {
        cell.modified = false;
        if (m_bEditMode)
            LoadCell(row, col);
        return false;
    }
    const QString text =
        FormatCurrency(CellValidator::PrepareText(cell.text, m_settings.IsUpperCase(field)), field);
    cell.text = text;
    m_edits.SetPendingValue(field, text);
    return true;
}

bool RecordGridCore::IsModified() {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    for (int i = 0; i < m_layout.VisibleCols(); ++i)
        if (m_cells[row][i].modified)
            return true;
    return m_edits.HasAnyPending(m_layout.FieldCount());
}

bool RecordGridCore::CheckRequiredFields(int row, bool showMessage) {
    Q_UNUSED(row);
    if (m_bBrowseOnly || m_layout.FieldCount() == 0)
        return true;
    for (int field = 0; field < m_layout.FieldCount(); ++field) {
        if (m_fieldInfo[field].m_bRequired && m_edits.PendingValue(field).isEmpty()) {
            if (showMessage && !m_bQuietRequired)
                AfxMessageBox(QStringLiteral("\"Required\" fields detected with no data !!"), MB_OK);
            m_bQuietRequired = false;
            m_bValidationFailed = true;
            return false;
        }
    }
    return true;
}

bool RecordGridCore::SaveRecord(int row, bool appendNotChanged) {
    OperationScope scope(*this);
    if (!IsEditing())
        return true;
    m_bDaoError = false;
    NotifyKeyChange(CurrentField(), GRID_KEY_NOTICE);
    const bool ownerHadPending = HasPendingData();
    // The owner found the record gone while it heard of the save: the grid has left it.
    if (!IsEditing())
        return false;
    if (!IsModified() && !ownerHadPending)
        return true;
    if (!m_pSet->CanUpdate()) {
        ReportSaveFailure(QStringLiteral("The table cannot be updated. The changes have not been saved."),
                          appendNotChanged);
        return false;
    }
    try {
        const QScopedValueRollback<bool> saving(m_bSaving, true);
        // One transaction with the owner's cascades: a failed update leaves the related rows as they were.
        BeginOwnersTransaction();
        if (m_bEditMode) {
            PositionOnCurrentRecord();
            CheckStoredRecord(row);
        }
        if (IsModified())
            WriteChangedFields();
        if (HasPendingData())
            SendWithinSave(Owner(), WM_GRID_RECORDCHANGED, m_nID, 0);
        StartEdit();
        SendWithinSave(Owner(), WM_GRID_BEFOREUPDATE, m_nID, 0);
        if (!m_bSkipUpdate) {
            m_pSet->Update();
            // What the owner keeps of the written record (a new one has its key now) goes with it.
            SendWithinSave(Owner(), WM_GRID_AFTERUPDATE, m_nID, 0);
        }
        CommitOwnersTransaction();
    } catch (const SaveRefused &refusal) {
        RollBackSave();
        RefuseSave(refusal, appendNotChanged);
        return false;
    } catch (const CDaoException &error) {
        RollBackSave();
        if (error.GetErrorCode() == daoErrRecordDeleted && m_bEditMode && !m_bClosing) {
            CurrentRecordGone(error.GetDescription());
            return false;
        }
        ReportSaveFailure(error.GetDescription(), appendNotChanged);
        return false;
    } catch (const std::exception &error) {
        RollBackSave();
        ReportSaveFailure(QString::fromUtf8(error.what()), appendNotChanged);
        return false;
    }
    const int typedOn = row;
    row = ReloadAroundRecord(row);
    // A key this save changed is the record's own key from now on.
    if (m_bEditMode && m_shown.BookmarkOf(row) == CurrentBookmark())
        m_cursor.TakeCurrentRecord(CurrentBookmark(), OwnKeyOf(m_shown.Of(row)));
    // What was typed is saved, also where the record now shows on another row than it was typed on.
    DropPendingValues(typedOn);
    DropPendingValues(row);
    // An edit that goes on starts again from what this save stored.
    if (m_bEditMode)
        TakeEditStartValues();
    return true;
}

void RecordGridCore::BeginOwnersTransaction() {
    m_pSaveTransaction.reset();
    if (m_pSet->m_pDatabase)
        m_pSaveTransaction = std::make_unique<DaoTransaction>(*m_pSet->m_pDatabase);
}

// The write is undone, and the recordset's copy of the record, which took what was written, is the
// stored one again: the next save checks the file against what was read, not against its own failed
// write. The edit and the values it began from stay.
void RecordGridCore::RollBackSave() {
    m_pSaveTransaction.reset();
    if (!m_bEditMode)
        return;
    try {
        if (m_pSet->GetEditMode() != dbEditNone)
            m_pSet->CancelUpdate();
        m_pSet->RereadRow();
    } catch (const CDaoException &) {
        // Gone or unreadable: the next save's own read tells.
    }
}

void RecordGridCore::CommitOwnersTransaction() {
    if (std::unique_ptr<DaoTransaction> transaction = std::move(m_pSaveTransaction))
        transaction->Commit();
}

std::unique_ptr<DaoTransaction> RecordGridCore::TakeSaveTransaction() {
    return std::move(m_pSaveTransaction);
}

void RecordGridCore::StartEdit() {
    if (m_pSet->GetEditMode() != dbEditNone)
        return;
    if (m_bAddMode)
        m_pSet->AddNew();
    else
        m_pSet->Edit();
}

void RecordGridCore::WriteChangedFields() {
    for (int field = 0; field < m_layout.FieldCount(); ++field) {
        if (!HasPendingValue(field))
            continue;
        std::optional<QString> storedText;
        if (m_bEditMode) {
            const COleVariant stored = m_pSet->GetFieldValue(field);
            if (!stored.IsNull())
                storedText = stored.ToString();
        }
        const QString text = StoredText(field, m_edits.PendingValue(field), storedText);
        if (storedText && text == *storedText)
            continue; // only what changed is written
        StartEdit();
        m_pSet->SetFieldValue(field, COleVariant(text, VT_BSTRT));
    }
}

QString RecordGridCore::StoredText(int field, const QString &pending,
                                   const std::optional<QString> &storedText) {
    const short type = m_fieldInfo[field].m_nType;
    QString text = pending;
    if (storedText && (type == dbText || type == dbMemo)) {
        text = UntouchedText::Restore(*storedText, pending);
    } else {
        text.replace(UntouchedText::kLineBreakMark, QChar(u'\n'));
    }
    if (const auto word = BooleanWordValue(text, type))
        return *word;
    // A date is typed as it is shown, in the user's short date format.
    if (type == dbDate)
        if (const std::optional<QDate> date = ParseUserShortDate(text))
            return date->toString(Qt::ISODate);
    ConvertPackedDate(field, text, false);
    return text;
}

void RecordGridCore::ReportSaveFailure(const QString &description, bool appendNotChanged) {
    m_bDaoError = true;
    NotifyRecordChanged(0);
    QString text = description.isEmpty() ? QStringLiteral("The record could not be saved.") : description;
    if (appendNotChanged)
        text += QStringLiteral("\n\n______RECORD NOT CHANGED !!______");
    AfxMessageBox(text, MB_OK);
}

// The transaction has ended: the owner tells the user why; only a save on closing, whose edit is lost,
// says so again.
void RecordGridCore::RefuseSave(const SaveRefused &refusal, bool appendNotChanged) {
    refusal.ShowNotice();
    if (appendNotChanged)
        return ReportSaveFailure(refusal.Description(), appendNotChanged);
    m_bDaoError = true;
    NotifyRecordChanged(0);
}

int RecordGridCore::ReloadAroundRecord(int row) {
    // A save that leaves the update to the owner keeps the record in the edit buffer: no move.
    if (m_bSkipUpdate || IsEmptyTable())
        return row;
    // The record just added is the last one now, on the row it was typed into.
    return ReloadPageWithRecordOnRow(m_bAddMode ? PageAnchor::LastRecord : PageAnchor::CurrentRecord, row);
}

void RecordGridCore::DropPendingValues(int row) {
    for (int col = 0; col < m_layout.VisibleCols(); ++col)
        m_cells[row][col].modified = false;
    m_edits.Clear(m_layout.FieldCount());
}

// Field texts for the owners.

QString RecordGridCore::GetFieldText(int field, bool fromRecord) {
    OperationScope scope(*this);
    if (fromRecord && IsEmptyTable())
        return {};
    int row, col;
    GetCurrentCell(&row, &col);
    if (field >= 0 && field < m_layout.FieldCount() && !m_layout.FieldOnScreen(field)) {
        QString text;
        bool readStored = false;
        if (!fromRecord && HasPendingValue(field)) {
            text = m_edits.PendingValue(field);
        } else if (!m_bAddMode && !IsEmptyTable()) {
            text = StoredCellText(field);
            readStored = true;
        }
        if (readStored)
            ConvertPackedDate(field, text, true);
        return text;
    }
    const int column = field == -1 ? col : field - m_layout.FirstField();
    if (column < 0 || column > m_layout.LastVisibleCol())
        return {};
    return m_cells[row][column].text;
}

QString *RecordGridCore::GetFieldText(QString *out, int field, bool fromRecord) {
    *out = GetFieldText(field, fromRecord);
    return out;
}

QString RecordGridCore::GetFieldValueText(int field, bool force, bool decodeDates) {
    OperationScope scope(*this);
    if (field < 0)
        field = CurrentField();
    if ((!force && !m_settings.IsLinked(field)) || IsEmptyTable() || field >= m_layout.FieldCount())
        return {};
    QString text = StoredCellText(field);
    if (decodeDates)
        ConvertPackedDate(field, text, true);
    return text;
}

QString *RecordGridCore::GetFieldValueText(QString *out, int field, bool force, bool decodeDates) {
    *out = GetFieldValueText(field, force, decodeDates);
    return out;
}

void RecordGridCore::SetFieldText(const QString &text, int field) {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (field >= 0 && field < m_layout.FieldCount() && !m_layout.FieldOnScreen(field)) {
        m_edits.SetPendingValue(field, FormatCurrency(text, field));
        return;
    }
    const int column = field == -1 ? col : field - m_layout.FirstField();
    if (column < 0 || column > m_layout.LastVisibleCol() ||
        m_layout.FirstField() + column >= m_layout.FieldCount())
        return;
    const int shown = m_layout.FirstField() + column;
    m_edits.SetPendingValue(shown, FormatCurrency(text, shown));
    m_cells[row][column].text = m_edits.PendingValue(shown);
    m_cells[row][column].modified = true;
}

void RecordGridCore::SetFieldTextAndCommit(const QString &text, int field) {
    OperationScope scope(*this);
    if (field >= 0 && field < m_layout.FieldCount() && !m_layout.FieldOnScreen(field))
        return SetFieldText(text, field);
    int row, col;
    GetCurrentCell(&row, &col);
    const int column = field == -1 ? col : field - m_layout.FirstField();
    if (column < 0 || column > m_layout.LastVisibleCol() ||
        m_layout.FirstField() + column >= m_layout.FieldCount())
        return;
    m_cells[row][column].text = FormatCurrency(text, m_layout.FirstField() + column);
    m_cells[row][column].modified = true;
    CommitCell(row, column);
}
