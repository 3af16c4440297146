// The check every save of an edited record and every delete of one makes inside its transaction: the
// record as stored must still be the one the grid read, or another writer's change would be lost (or
// deleted unseen) and the owner's bookings made against values no longer there.
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/ValueText.h"

#include <QStringList>

#include <algorithm>

// Read once as the grid opens: a row's own key is compared on every save and delete. A table without a
// unique index is known by the fields its indexes find its rows by, as its links do.
void RecordGridCore::FindOwnKeyFields() {
    m_ownKeyFields.clear();
    m_ownKeyFieldNames.clear();
    if (!m_pSet->m_pDatabase || m_pSet->GetName().isEmpty())
        return;
    try {
        CDaoTableDef table(m_pSet->m_pDatabase);
        table.Open(m_pSet->GetName());
        std::vector<int> indexed;
        QStringList indexedNames;
        for (int i = 0; i < table.GetIndexCount(); ++i) {
            CDaoIndexInfo index;
            table.GetIndexInfo(i, index);
            std::vector<int> fields;
            for (const QString &name : index.m_strFieldNames)
                fields.push_back(m_pSet->GetFieldIndex(name));
            if (std::find(fields.begin(), fields.end(), -1) != fields.end())
                continue;
            if (index.m_bUnique || index.m_bPrimary) {
                m_ownKeyFields = std::move(fields);
                m_ownKeyFieldNames = index.m_strFieldNames;
                return;
            }
            for (size_t f = 0; f < fields.size(); ++f)
                if (std::find(indexed.begin(), indexed.end(), fields[f]) == indexed.end()) {
                    indexed.push_back(fields[f]);
                    indexedNames << index.m_strFieldNames[qsizetype(f)];
                }
        }
        m_ownKeyFields = std::move(indexed);
        m_ownKeyFieldNames = std::move(indexedNames);
    } catch (const CDaoException &) {
        // A query over no one table: its rows are known by their rowid alone.
    }
}

void RecordGridCore::ReadOwnKeysOfNextSearch(bool searching) {
    if (m_pSet)
        m_pSet->ReadWithKeyset(searching ? m_ownKeyFieldNames : QStringList());
}

std::vector<COleVariant> RecordGridCore::OwnKeyOf(const std::vector<COleVariant> &values) const {
    std::vector<COleVariant> key;
    if (values.empty())
        return key;
    for (const int field : m_ownKeyFields)
        key.push_back(field < int(values.size()) ? values[size_t(field)] : COleVariant());
    return key;
}

bool RecordGridCore::StoredOwnKeyIs(const std::vector<COleVariant> &ownKey) const {
    if (ownKey.size() != m_ownKeyFields.size())
        return true;
    for (size_t i = 0; i < m_ownKeyFields.size(); ++i)
        if (m_pSet->GetStoredFieldValue(m_ownKeyFields[i]) != ownKey[i])
            return false;
    return true;
}

void RecordGridCore::CheckSameRecord() const {
    if (!StoredOwnKeyIs(m_cursor.CurrentOwnKey()))
        throw CDaoException(QStringLiteral("The record has been deleted by another user."),
                            daoErrRecordDeleted);
}

void RecordGridCore::TakeEditStartValues() {
    m_edits.DropEditStart();
    // A record already in the recordset's edit buffer keeps what was taken when it was reached.
    if (!m_bEditMode || IsEmptyTable() || m_pSet->GetEditMode() != dbEditNone)
        return;
    // What the user types goes over what the row shows: a change another user made since it was
    // painted is one the save must not write over unseen, as one made after Edit Rec. is not.
    const std::int64_t bookmark = CurrentBookmark();
    if (const int row = m_shown.RowOf(bookmark, m_cursor.Rows()); row >= 0 && !m_shown.Of(row).empty()) {
        m_edits.TakeEditStart(bookmark, m_shown.Of(row));
        return;
    }
    try {
        PositionOnCurrentRecord();
        std::vector<COleVariant> values;
        for (int field = 0; field < m_pSet->GetFieldCount(); ++field)
            values.push_back(m_pSet->GetFieldValue(field));
        m_edits.TakeEditStart(m_pSet->GetBookmark(), std::move(values));
    } catch (const CDaoException &) {
        // The record is gone: the save's own read of it reports that.
    }
}

void RecordGridCore::ShowChangesBeforeEdit() {
    const int row = m_shown.RowOf(CurrentBookmark(), m_cursor.Rows());
    if (row < 0 || m_shown.Of(row).empty() || m_pSet->GetBookmark() != CurrentBookmark())
        return;
    std::vector<int> changed = FieldsChangedSince(m_shown.Of(row));
    if (changed.empty())
        return;
    ShowStoredValues(row);
    const QString text = ChangedRecordText(std::move(changed), QStringLiteral("it is shown as stored now"),
                                           QStringLiteral("Your edit starts from these values."));
    // Read with the row showing them.
    OnOperationEnd();
    AfxMessageBox(text, MB_OK);
    // The owner's own parts of the record (a picture, a memo) follow the row.
    NotifyRecordChanged(0);
}

void RecordGridCore::CheckStoredRecord(int row) {
    std::vector<int> changed = m_pSet->RereadRow();
    CheckSameRecord();
    const std::vector<COleVariant> &start = m_edits.EditStartValues();
    if (m_edits.EditStartedOn(m_pSet->GetBookmark()))
        for (int field = 0; field < int(start.size()); ++field)
            if (m_pSet->GetStoredFieldValue(field) != start[size_t(field)] &&
                std::find(changed.begin(), changed.end(), field) == changed.end())
                changed.push_back(field);
    if (changed.empty())
        return;
    // Seen by the user now: a save again puts what was typed over the stored values.
    std::vector<COleVariant> seen;
    for (int field = 0; field < m_pSet->GetFieldCount(); ++field)
        seen.push_back(m_pSet->GetStoredFieldValue(field));
    m_edits.RebaseEditStart(std::move(seen));
    ShowStoredValues(row);
    throw CDaoException(
        ChangedRecordText(std::move(changed), QStringLiteral("your changes have not been saved"),
                          QStringLiteral("What you typed is kept: save again to put it over the "
                                         "stored values, or cancel the edit.")),
        daoErrDataChanged);
}

// Inside the delete's transaction, before the owner's cascade: a record another writer changed since
// the user saw it is not deleted unseen, and nothing is booked for it. Every field counts, scrolled off
// or never shown as a column: the user deletes the record, not the cells on the screen.
void RecordGridCore::CheckStoredBeforeDelete(int row, const std::vector<COleVariant> &shown) {
    PositionOnCurrentRecord();
    m_pSet->RereadRow();
    CheckSameRecord();
    std::vector<int> changed = FieldsChangedSince(shown);
    if (changed.empty())
        return;
    ShowStoredValues(row);
    throw CDaoException(
        ChangedRecordText(std::move(changed), QStringLiteral("it has not been deleted"),
                          QStringLiteral("The record is shown as stored now: delete it again to "
                                         "remove it as it is.")),
        daoErrDataChanged);
}

std::vector<int> RecordGridCore::FieldsChangedSince(const std::vector<COleVariant> &shown) const {
    std::vector<int> changed;
    for (int field = 0; field < m_pSet->GetFieldCount(); ++field)
        if (field >= int(shown.size()) || m_pSet->GetStoredFieldValue(field) != shown[size_t(field)])
            changed.push_back(field);
    return changed;
}

std::vector<std::int64_t> RecordGridCore::RowsChangedSinceShown() {
    std::vector<std::int64_t> changed;
    for (int row = 0; row < m_cursor.Rows(); ++row) {
        const std::int64_t bookmark = m_shown.BookmarkOf(row);
        if (bookmark < 0)
            continue;
        try {
            m_pSet->SetBookmark(bookmark);
            m_pSet->RereadRow();
            if (!FieldsChangedSince(m_shown.Of(row)).empty())
                changed.push_back(bookmark);
        } catch (const CDaoException &) {
            // Gone already: nothing of it is left to keep.
        }
    }
    try {
        PositionOnCurrentRecord();
    } catch (const CDaoException &) {
        // The block delete reads the grid again once it is done.
    }
    return changed;
}

QString RecordGridCore::ChangedRecordText(std::vector<int> changed, const QString &notDone,
                                          const QString &advice) {
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    QStringList stored;
    for (const int field : changed) {
        if (field >= m_layout.FieldCount()) {
            stored << TrailingFieldText(field);
            continue;
        }
        const COleVariant value = m_pSet->GetStoredFieldValue(field);
        QString text = FormatFieldText(value.IsNull() ? QString() : FormatVariant(value), field);
        ConvertPackedDate(field, text, true);
        stored << QStringLiteral("%1: %2").arg(FieldCaption(field), text);
    }
    QString text =
        QStringLiteral("Another user changed this record after it was read here, so %1.").arg(notDone);
    if (!stored.isEmpty())
        text += QStringLiteral("\n\nAs stored now:\n") + stored.join(QLatin1Char('\n'));
    return text + QStringLiteral("\n\n") + advice;
}

// A field the grid has no column for (a picture, a memo the form shows itself): its name, and its text
// unless it is binary.
QString RecordGridCore::TrailingFieldText(int field) {
    CDaoFieldInfo info;
    m_pSet->GetFieldInfo(field, info);
    const COleVariant value = m_pSet->GetStoredFieldValue(field);
    if (info.m_nType == dbLongBinary)
        return QStringLiteral("%1: %2").arg(info.m_strName, value.IsNull() ? QStringLiteral("none")
                                                                           : QStringLiteral("changed"));
    return QStringLiteral("%1: %2").arg(info.m_strName, value.IsNull() ? QString() : FormatVariant(value));
}

// The delete was rolled back: the record stays current, its row showing what is stored now.
void RecordGridCore::RefuseChangedDelete(const QString &description) {
    // Shown while the refusal is read, not only once the delete's operation is over.
    OnOperationEnd();
    AfxMessageBox(description, MB_OK);
    int row, col;
    GetCurrentCell(&row, &col);
    FocusCell(row, col);
    NotifyRecordChanged(0);
}

// The cells the user has not touched show the record as stored now; the typed ones keep their text.
void RecordGridCore::ShowStoredValues(int row) {
    for (int col = 0; col < m_layout.VisibleCols(); ++col)
        if (!m_cells[row][col].modified && !HasPendingValue(col + m_layout.FirstField()))
            LoadCell(row, col);
    TakeShownRecord(row);
}
