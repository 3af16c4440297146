// The page of cells, the current cell, and the moves from record to record.
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/CMessageTarget.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"
#include "toolkit/ValueText.h"

#include <algorithm>
#include <cstdlib>

// Page filling.

void RecordGridCore::LoadPage() {
    OperationScope scope(*this);
    int filled = 0;
    long top = -1;
    if (!IsEmptyTable()) {
        try {
            if (m_pSet->IsBOF())
                m_pSet->MoveFirst();
            top = m_pSet->GetAbsolutePosition();
            // No move past the page's last row: every row read is one the page shows.
            while (!m_pSet->IsEOF()) {
                for (int col = 0; col < m_layout.VisibleCols(); ++col)
                    LoadCell(filled, col);
                TakeShownRecord(filled);
                if (++filled >= m_cursor.Rows())
                    break;
                m_pSet->MoveNext();
            }
        } catch (const CDaoException &) {
            // The page shows what could be read; the rest stays blank.
            top = -1;
        }
        try {
            if (m_bAddMode)
                m_pSet->MoveLast();
            else if (m_shown.RowOf(CurrentBookmark(), m_cursor.Rows()) >= 0)
                PositionOnRecord(CurrentBookmark());
            else
                m_pSet->SetAbsolutePosition(m_nPosition);
        } catch (const CDaoException &) {
            // Best effort: the page is read, and edits and moves position the recordset again first.
        }
    }
    ClearRows(filled);
    m_cursor.PageRead(m_bAddMode ? -1 : top, m_layout.FirstField(), m_pSet ? m_pSet->GetRecordCount() : 0);
    // The read passed over rows deleted elsewhere: they are no longer counted.
    if (m_pSet && !IsEmptyTable() && m_nLastIndex > m_pSet->GetRecordCount() - 1) {
        m_nLastIndex = int(m_pSet->GetRecordCount()) - 1;
        UpdateScrollRange(kRecordBar);
    }
}

// The one placement of a move: the page read so that the record of that key shows on wantedRow, or
// higher where fewer records stand before it; the recordset counts back from the record itself, never
// from an end. Gives the row it shows on, -1 when it has gone.
int RecordGridCore::ShowRecordNear(std::int64_t key, int wantedRow) {
    long top = 0;
    int above = 0;
    try {
        PositionOnRecord(key);
        top = std::max(long(m_nPosition) - wantedRow, 0L);
        above = int(m_nPosition - top);
        ScrollPage(top);
    } catch (const CDaoException &) {
        return -1;
    }
    int row = m_shown.RowOf(key, m_cursor.Rows());
    if (row != above) {
        // Rows deleted elsewhere left the keyset as the page was read: once more, stepping back from
        // the record itself over the rows that are there.
        try {
            PositionOnRecord(key);
            for (int i = 0; i < wantedRow; ++i) {
                m_pSet->MovePrev();
                if (m_pSet->IsBOF())
                    break;
            }
            LoadPage();
        } catch (const CDaoException &) {
        }
        row = m_shown.RowOf(key, m_cursor.Rows());
    }
    m_nLastIndex = int(m_pSet->GetRecordCount()) - 1;
    UpdateScrollRange(kRecordBar);
    try {
        PositionOnRecord(key);
    } catch (const CDaoException &) {
        return -1;
    }
    return row;
}

// The marker and the focused cell go onto the row of the record of that key, as ShowRecordNear put it.
void RecordGridCore::StandOnRecordNear(std::int64_t key, int wantedRow, int fromRow, int fromCol, int toCol) {
    StandOnShownRow(ShowRecordNear(key, wantedRow), wantedRow, fromRow, fromCol, toCol);
    UpdateScrollPos(kRecordBar);
    NotifyRecordChanged(0);
}

// Where the record has gone (row -1), the cursor goes to the last row near wantedRow that shows one.
void RecordGridCore::StandOnShownRow(int row, int wantedRow, int fromRow, int fromCol, int toCol) {
    if (row < 0)
        row = SettleCursorRow(std::min(wantedRow, m_cursor.LastRow()));
    MoveHighlight(fromRow, fromCol, row, toCol);
    MarkRow(row);
}

std::int64_t RecordGridCore::LastRecordKey() {
    try {
        if (m_pSet->GetRecordCount() == 0)
            return -1;
        m_pSet->MoveLast();
        return m_pSet->GetBookmark();
    } catch (const CDaoException &) {
        return -1;
    }
}

int RecordGridCore::ClearRows(int fromRow) {
    OperationScope scope(*this);
    m_cursor.ForgetPage();
    for (int row = std::max(fromRow, 0); row < m_cursor.Rows(); ++row) {
        for (int col = 0; col < m_layout.VisibleCols(); ++col) {
            m_cells[row][col].text.clear();
            m_cells[row][col].loadedText.clear();
        }
        m_shown.Forget(row);
    }
    return m_cursor.Rows();
}

int RecordGridCore::GetLastIndex() {
    try {
        if (m_pSet->IsBOF() && m_pSet->IsEOF())
            return -1;
        m_pSet->MoveLast();
        return int(m_pSet->GetAbsolutePosition());
    } catch (const CDaoException &) {
        return -1;
    }
}

void RecordGridCore::LoadCell(int row, int col) {
    OperationScope scope(*this);
    const int field = col + m_layout.FirstField();
    // The cell shows what this read gives, nothing typed before it; a row the recordset cannot give
    // shows nothing, never what it showed before.
    m_cells[row][col].modified = false;
    if (field >= m_layout.FieldCount() || m_pSet->IsBOF() || m_pSet->IsEOF() || m_pSet->IsDeleted()) {
        m_cells[row][col].text.clear();
        m_cells[row][col].loadedText.clear();
        return;
    }
    // FormatFieldText gives the currency display already; ConvertPackedDate leaves Currency fields alone.
    QString text = StoredCellText(field);
    ConvertPackedDate(field, text, true);
    m_cells[row][col].text = text;
    m_cells[row][col].loadedText = text;
}

void RecordGridCore::TakeShownRecord(int row) {
    // A record being added has no stored fields yet: nothing of it can have been changed elsewhere.
    if (m_pSet->GetEditMode() == dbEditAdd || m_pSet->IsBOF() || m_pSet->IsEOF())
        return m_shown.Forget(row);
    std::vector<COleVariant> values;
    for (int field = 0; field < m_pSet->GetFieldCount(); ++field)
        values.push_back(m_pSet->GetStoredFieldValue(field));
    const std::int64_t bookmark = m_pSet->GetBookmark();
    if (!m_bRepaintingColumns)
        return m_shown.Take(row, bookmark, std::move(values));
    // The columns moved over the same records: what went off the screen stays as the user saw it.
    m_shown.TakeColumns(row, bookmark, std::move(values), m_layout.FirstField(),
                        m_layout.FirstField() + m_layout.VisibleCols() - 1);
}

void RecordGridCore::PositionRecordset(long position) {
    m_pSet->SetAbsolutePosition(position);
}

int RecordGridCore::CurrentRow() const {
    for (int row = 0; row < m_cursor.Rows(); ++row)
        for (int col = 0; col < m_layout.VisibleCols(); ++col)
            if (m_cells[row][col].current)
                return row;
    return -1;
}

std::int64_t RecordGridCore::CurrentBookmark() const {
    if (m_bAddMode || IsEmptyTable())
        return -1;
    return m_cursor.CurrentKey();
}

void RecordGridCore::PositionOnCurrentRecord() {
    if (m_bAddMode || IsEmptyTable())
        return;
    const std::int64_t bookmark = CurrentBookmark();
    if (bookmark < 0)
        throw CDaoException(QStringLiteral("The record has been deleted by another user."),
                            daoErrRecordDeleted);
    PositionOnRecord(bookmark);
}

void RecordGridCore::TakeCurrentRecord(int row, RowShown shown) {
    const std::int64_t key = m_shown.BookmarkOf(row);
    m_cursor.TakeCurrentRecord(key, OwnKeyOf(m_shown.Of(row)));
    if (key < 0)
        return;
    try {
        PositionOnRecord(key);
    } catch (const CDaoException &) {
        // Gone this instant: the next command on it says so.
        return;
    }
    // A move lands on what is stored there now, in either mode: another user's new record in a rowid
    // the row showed a deleted one in is shown before the user types on it. A click chose what the row
    // showed.
    if (shown == RowShown::AsStoredNow && !StoredOwnKeyIs(m_cursor.CurrentOwnKey())) {
        for (int col = 0; col < m_layout.VisibleCols(); ++col)
            LoadCell(row, col);
        TakeShownRecord(row);
        m_cursor.TakeCurrentRecord(key, OwnKeyOf(m_shown.Of(row)));
    }
    if (m_bEditMode)
        TakeEditStartValues();
}

// False when another user deleted it: the recordset then stands on its place, between its neighbours.
bool RecordGridCore::StandOnCurrentRecord() {
    try {
        PositionOnCurrentRecord();
    } catch (const CDaoException &error) {
        if (error.GetErrorCode() != daoErrRecordDeleted)
            throw;
        return false;
    }
    return true;
}

bool RecordGridCore::StepFromCurrentRecord(int direction) {
    StandOnCurrentRecord();
    if (direction > 0)
        m_pSet->MoveNext();
    else
        m_pSet->MovePrev();
    return !m_pSet->IsEOF() && !m_pSet->IsBOF();
}

void RecordGridCore::LandOnRecord(std::int64_t key, int wantedRow, int fromRow, int fromCol, int toCol) {
    int row = m_shown.RowOf(key, m_cursor.Rows());
    if (row < 0)
        row = ShowRecordNear(key, wantedRow);
    StandOnShownRow(row, wantedRow, fromRow, fromCol, toCol);
}

void RecordGridCore::PositionOnRecord(std::int64_t bookmark) {
    m_pSet->SetBookmark(bookmark);
    m_nPosition = int(m_pSet->GetAbsolutePosition());
}

void RecordGridCore::KeepCursorOnARecord() {
    const int row = CurrentRow();
    // A record chosen stays current though gone with its row: the next command on it says so.
    if (!m_pSet || m_bAddMode || m_bClosing || IsEmptyTable() || row <= 0 || m_shown.BookmarkOf(row) >= 0 ||
        CurrentBookmark() >= 0)
        return;
    int currentRow, col;
    GetCurrentCell(&currentRow, &col);
    const int settled = SettleCursorRow(row);
    if (settled == row)
        return;
    MoveHighlight(row, col, settled, col);
    MarkRow(settled);
    UpdateScrollPos(kRecordBar);
    NotifyRecordChanged(0);
}

int RecordGridCore::SettleCursorRow(int row) {
    m_nLastIndex = GetLastIndex();
    UpdateScrollRange(kRecordBar);
    while (row > 0 && m_shown.BookmarkOf(row) < 0)
        --row;
    try {
        if (const std::int64_t bookmark = m_shown.BookmarkOf(row); bookmark >= 0)
            PositionOnRecord(bookmark);
    } catch (const CDaoException &) {
        // Gone this instant: the next command on it says so.
    }
    return row;
}

bool RecordGridCore::FindCurrentRecord() {
    OperationScope scope(*this);
    if (m_bAddMode || IsEmptyTable())
        return true;
    try {
        PositionOnCurrentRecord();
        // Standing on it already is no proof that it is still stored.
        m_pSet->RereadRow();
        CheckSameRecord();
    } catch (const CDaoException &error) {
        if (error.GetErrorCode() != daoErrRecordDeleted)
            return true;
        CurrentRecordGone(error.GetDescription());
        return false;
    }
    return true;
}

// What reloads (a save, a new row, a relayout) is done or told: a recordset that cannot get where the
// page is to start reads it from where it stands.
int RecordGridCore::ReloadPageWithRecordOnRow(PageAnchor anchor, int row) {
    if (anchor == PageAnchor::LastRecord) {
        const std::int64_t last = LastRecordKey();
        if (last < 0) {
            LoadPage();
            return row;
        }
        const int shownOn = ShowRecordNear(last, row);
        return shownOn < 0 ? row : shownOn;
    }
    const std::int64_t bookmark = CurrentBookmark();
    // A record deleted elsewhere between the page's top and this one leaves the keyset as the page is
    // read, and the record moves up a row: the page is read once more from where it stands then.
    int shownOn = -1;
    for (int attempt = 0; attempt < 2 && shownOn != row; ++attempt) {
        try {
            if (bookmark >= 0)
                PositionOnRecord(bookmark);
        } catch (const CDaoException &) {
            // Gone: the other rows are read from where the page stood, each with its key.
        }
        try {
            if (m_pSet->GetRecordCount() > 0)
                PositionRecordset(std::clamp(long(m_nPosition - row), 0L, m_pSet->GetRecordCount() - 1));
        } catch (const CDaoException &) {
        }
        LoadPage();
        shownOn = bookmark < 0 ? row : m_shown.RowOf(bookmark, m_cursor.Rows());
    }
    // Gone: the command that reads it next tells.
    if (shownOn < 0 || shownOn == row)
        return row;
    int currentRow, col;
    GetCurrentCell(&currentRow, &col);
    if (currentRow == row) {
        MoveHighlight(row, col, shownOn, col);
        // The same record on another row: the arrow follows, the record stays as it was taken.
        m_cursor.MarkRow(shownOn);
    }
    return shownOn;
}

// The current cell.

void RecordGridCore::GetCurrentCell(int *row, int *col) {
    for (int r = 0; r < m_cursor.Rows(); ++r) {
        int found = -1;
        for (int c = 0; c < m_layout.VisibleCols(); ++c)
            if (m_cells[r][c].current)
                found = c;
        if (found >= 0) {
            *row = r;
            *col = found;
            return;
        }
    }
    MakeCurrent(0, 0);
    MarkRow(0);
    *row = 0;
    *col = 0;
}

void RecordGridCore::SetCurrentColumn(int col) {
    OperationScope scope(*this);
    int row, current;
    GetCurrentCell(&row, &current);
    if (col == -1) {
        FocusCell(row, current);
        return;
    }
    if (col > m_layout.LastVisibleCol()) {
        if (!m_layout.FieldOnScreen(col))
            return;
        col -= m_layout.FirstField();
    }
    if (col < 0)
        return;
    MoveHighlight(row, current, row, col);
}

void RecordGridCore::MarkRow(int row) {
    m_cursor.MarkRow(row);
    TakeCurrentRecord(row, RowShown::AsStoredNow);
}

void RecordGridCore::FocusCell(int row, int col) {
    m_cursor.FocusCell(row, col);
}

void RecordGridCore::SetHighlight(int row, int col, bool on) {
    m_cells[row][col].highlighted = on;
}

void RecordGridCore::MakeCurrent(int row, int col) {
    m_cells[row][col].current = true;
    SetHighlight(row, col, true);
    FocusCell(row, col);
}

void RecordGridCore::ClearCurrent(int row, int col) {
    m_cells[row][col].current = false;
    SetHighlight(row, col, false);
}

void RecordGridCore::MoveHighlight(int fromRow, int fromCol, int toRow, int toCol) {
    ClearCurrent(fromRow, fromCol);
    MakeCurrent(toRow, toCol);
}

void RecordGridCore::RestoreCurrent(int row, int col) {
    // A record gone meanwhile took the cursor elsewhere.
    if (!m_cells[row][col].current)
        return;
    FocusCell(row, col);
    SetHighlight(row, col, true);
}

bool RecordGridCore::CommitAndSave(int row, int col) {
    if (CommitCell(row, col) && SaveRecord(row, false))
        return true;
    RestoreCurrent(row, col);
    return false;
}

// Moves back leave add mode first (with the save question); false when the user stays.
bool RecordGridCore::LeaveAddModeBeforeMove() {
    if (!m_bAddMode)
        return true;
    if (IsEmptyTable())
        return false;
    return EndEdit(true, 0);
}

// A move that stays still shows what is stored there now: another user's record in the rowid the row
// showed a deleted one in.
void RecordGridCore::ShowCurrentRecordAsStored(int row) {
    if (m_bAddMode || IsEmptyTable() || m_shown.BookmarkOf(row) != CurrentBookmark())
        return;
    try {
        PositionOnCurrentRecord();
        m_pSet->RereadRow();
    } catch (const CDaoException &) {
        // Gone: the next command on it says so.
        return;
    }
    TakeCurrentRecord(row, RowShown::AsStoredNow);
}

// At either end the edit stays; a record another user deleted meanwhile is told at once, so that
// nothing is typed on for it.
void RecordGridCore::StayOnRecord(int row, int col) {
    if (m_bEditMode && !FindCurrentRecord())
        return;
    if (!m_bEditMode)
        ShowCurrentRecordAsStored(row);
    FocusCell(row, col);
    NotifyRecordChanged(0);
}

// Whether the current record, found by its key, is the first (or the last) in the grid's order. One
// another user deleted is at neither end: the move goes on from the gap it left, which tells.
bool RecordGridCore::AtEnd(int direction) {
    if (!StandOnCurrentRecord())
        return false;
    const bool atEnd = direction > 0 ? m_nPosition >= m_nLastIndex : m_nPosition <= 0;
    return atEnd && StillStored();
}

// The recordset standing on the current record is no proof that it is still stored: read only at an end,
// where First and Last would otherwise stay on a record another user deleted.
bool RecordGridCore::StillStored() {
    try {
        m_pSet->RereadRow();
        CheckSameRecord();
    } catch (const CDaoException &error) {
        if (error.GetErrorCode() != daoErrRecordDeleted)
            throw;
        return false;
    }
    return true;
}

// The start shared by the moves towards the first record: false when the move ends here.
bool RecordGridCore::StartMoveBack(int *row, int *col) {
    if (!LeaveAddModeBeforeMove())
        return false;
    GetCurrentCell(row, col);
    m_cursor.SetCurRow(*row);
    if (IsEmptyTable() || AtEnd(-1)) {
        StayOnRecord(*row, *col);
        return false;
    }
    return SaveBeforeMove(row, col);
}

// The same towards the last record.
bool RecordGridCore::StartMoveForward(int *row, int *col) {
    GetCurrentCell(row, col);
    m_cursor.SetCurRow(*row);
    if (AtEnd(+1)) {
        StayOnRecord(*row, *col);
        return false;
    }
    return SaveBeforeMove(row, col);
}

// The save may read the page again and take the record to another row: the move goes from where it is
// then, its position found by its key.
bool RecordGridCore::SaveBeforeMove(int *row, int *col) {
    if (!CommitAndSave(*row, *col))
        return false;
    GetCurrentCell(row, col);
    m_cursor.SetCurRow(*row);
    try {
        PositionOnCurrentRecord();
    } catch (const CDaoException &) {
        // Gone, in browse mode: the move goes on from the place it had.
    }
    return true;
}

// Record moves.

void RecordGridCore::MovePrev() {
    OperationScope scope(*this);
    int row, col;
    if (!StartMoveBack(&row, &col))
        return;
    MoveToNeighbour(-1, row, col);
}

// The record before or after the current one in the grid's order, by key, whatever another user deleted
// or inserted meanwhile.
void RecordGridCore::MoveToNeighbour(int direction, int row, int col) {
    if (!StepFromCurrentRecord(direction)) {
        try {
            PositionOnCurrentRecord();
        } catch (const CDaoException &) {
        }
        return StayOnRecord(row, col);
    }
    LandOnRecord(m_pSet->GetBookmark(), std::clamp(row + direction, 0, m_cursor.LastRow()), row, col, col);
    NotifyRecordChanged(0);
    UpdateScrollPos(kRecordBar);
}

void RecordGridCore::MoveNext() {
    OperationScope scope(*this);
    if (m_bAddMode)
        return NewRecordRow(false);
    int row, col;
    if (!StartMoveForward(&row, &col))
        return;
    MoveToNeighbour(+1, row, col);
}

void RecordGridCore::MoveFirst() {
    OperationScope scope(*this);
    int row, col;
    if (!StartMoveBack(&row, &col))
        return;
    if (row != 0)
        MoveHighlight(row, col, 0, col);
    else
        FocusCell(row, col);
    m_nPosition = 0;
    PositionRecordset(0);
    LoadPage();
    MarkRow(0);
    UpdateScrollPos(kRecordBar);
    NotifyRecordChanged(0);
}

void RecordGridCore::MoveLast() {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (m_bAddMode)
        return FocusCell(row, col);
    m_cursor.SetCurRow(row);
    const std::int64_t last = LastRecordKey();
    // On the last record already (the recordset on it now), nothing is saved; another user's record in
    // its rowid is moved onto.
    const bool there = last >= 0 && last == CurrentBookmark() && StillStored();
    if (!StartMoveTo(there ? -1 : last, &row, &col))
        return;
    StandOnRecordNear(last, m_cursor.LastRow(), row, col, col);
}

void RecordGridCore::MovePageUp() {
    OperationScope scope(*this);
    if (m_bFormLayout)
        return MovePrev();
    if (!LeaveAddModeBeforeMove())
        return;
    int row, col;
    GetCurrentCell(&row, &col);
    m_cursor.SetCurRow(row);
    // The record a page back, or the first: it goes to the top row.
    const std::int64_t target = IsEmptyTable() ? -1 : RecordPagedFromCurrent(-m_cursor.LastRow()).key;
    if (!StartMoveTo(target == CurrentBookmark() ? -1 : target, &row, &col))
        return;
    StandOnRecordNear(target, 0, row, col, col);
}

void RecordGridCore::MovePageDown() {
    OperationScope scope(*this);
    if (m_bFormLayout || m_bAddMode)
        return MoveNext();
    int row, col;
    GetCurrentCell(&row, &col);
    m_cursor.SetCurRow(row);
    // The record a page on: as many records after the current one as the page has rows below its top,
    // or the last; the current one goes to the top row where the page can scroll that far.
    RecordsOn paged = RecordPagedFromCurrent(m_cursor.LastRow());
    // From a record gone at the end, the page goes to the last one there.
    if (paged.key < 0)
        paged = {LastRecordKey(), m_cursor.LastRow()};
    if (!StartMoveTo(paged.key == CurrentBookmark() ? -1 : paged.key, &row, &col))
        return;
    const bool fits = m_pSet->GetRecordCount() - 1 <= m_cursor.LastRow();
    StandOnRecordNear(paged.key, fits ? m_cursor.LastRow() : std::min(paged.steps, m_cursor.LastRow()), row, col,
                      col);
}

// The move's record worked out first: where it is none (-1), the grid stays with the edit unsaved; else
// what was typed is saved first.
bool RecordGridCore::StartMoveTo(std::int64_t target, int *row, int *col) {
    if (target >= 0)
        return SaveBeforeMove(row, col);
    StandOnCurrentRecord();
    StayOnRecord(*row, *col);
    return false;
}

// Record by record, so that rows another user deleted are passed over and never counted as records; from
// a current record gone, the first step goes to the record beside the gap it left.
RecordGridCore::RecordsOn RecordGridCore::RecordPagedFromCurrent(int count) {
    RecordsOn paged;
    try {
        if (StandOnCurrentRecord())
            paged.key = CurrentBookmark();
        for (int step = 0; step < std::abs(count); ++step) {
            if (count > 0)
                m_pSet->MoveNext();
            else
                m_pSet->MovePrev();
            if (m_pSet->IsEOF() || m_pSet->IsBOF())
                break;
            paged = {m_pSet->GetBookmark(), step + 1};
        }
        // Standing on the current record is no proof that it is still stored: from one gone, no step
        // goes nowhere.
        if (paged.steps == 0 && paged.key >= 0 && !(StandOnCurrentRecord() && StillStored()))
            return {};
    } catch (const CDaoException &) {
        return {};
    }
    return paged;
}

LRESULT RecordGridCore::ResetToFirst(bool bResetColumns) {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    m_nPosition = 0;
    m_cursor.SetCurRow(0);
    m_nLastIndex = GetLastIndex();
    const bool toFirstField = bResetColumns || IsEditing();
    if (toFirstField) {
        m_layout.ShiftTo(0);
        RefreshEditableFlags();
    }
    if (!IsEmptyTable())
        m_pSet->MoveFirst();
    LoadPage();
    ClearCurrent(row, col);
    const int newCol = toFirstField ? 0 : col;
    m_cells[0][newCol].current = true;
    SetHighlight(0, newCol, true);
    MarkRow(0);
    UpdateScrollPos(m_bFormLayout ? kFieldBar : kRecordBar);
    LoadHeaderCaptions();
    if (toFirstField)
        RepositionColumns();
    return SendMessage(Owner(), WM_GRID_RECORDCHANGED, m_nID, 0);
}

void RecordGridCore::RefreshEditableFlags() {
    for (int row = 0; row < m_cursor.Rows(); ++row)
        for (int col = 0; col < m_layout.VisibleCols(); ++col)
            m_cells[row][col].editable = m_settings.IsEditable(m_layout.FirstField() + col);
}

// Keys and clicks from the cells.

LRESULT RecordGridCore::OnCellKey(UINT vk) {
    OperationScope scope(*this);
    // Tab goes from field to field in either layout, on to the next record after the last field.
    if (vk == VK_TAB) {
        NextColumn();
    } else if (vk == VK_BACKTAB) {
        PrevColumn();
    } else if (!m_bFormLayout) {
        switch (vk) {
        case VK_PRIOR:
            MovePageUp();
            break;
        case VK_NEXT:
            MovePageDown();
            break;
        case VK_UP:
            MovePrev();
            break;
        case VK_DOWN:
            MoveNext();
            break;
        case VK_LEFT:
            PrevColumn();
            break;
        case VK_RIGHT:
            NextColumn();
            break;
        default:
            break;
        }
    } else {
        switch (vk) {
        case VK_PRIOR:
            if (m_layout.HasMoreFields()) {
                m_bPageLeft = true;
                PrevColumn();
                m_bPageLeft = false;
            } else {
                JumpFirstLastField(vk);
            }
            break;
        case VK_NEXT:
            if (m_layout.HasMoreFields()) {
                m_bPageRight = true;
                NextColumn();
                m_bPageRight = false;
            } else {
                JumpFirstLastField(vk);
            }
            break;
        case VK_UP:
            PrevColumn();
            break;
        case VK_DOWN:
            NextColumn();
            break;
        case VK_LEFT:
            if (!m_bBrowseOnly)
                MovePrev();
            break;
        case VK_RIGHT:
            if (!m_bBrowseOnly)
                MoveNext();
            break;
        default:
            break;
        }
    }
    UpdateHint();
    NotifyEdit(kNotifyField);
    return 0;
}

LRESULT RecordGridCore::OnCellClicked(int row, int col) {
    OperationScope scope(*this);
    int row0, col0;
    GetCurrentCell(&row0, &col0);
    m_cursor.SetCurRow(row0);
    // The record clicked, whatever a save below reads onto its row.
    const std::int64_t clicked = m_shown.BookmarkOf(row);
    if (row != row0 && clicked < 0) {
        if (m_bAddMode && row > row0 && row <= m_cursor.LastRow())
            NewRecordRow(false);
        return 1;
    }
    if (row == row0 && col == col0) {
        SetHighlight(row, col, false); // the user is about to type
        NotifyEdit(kNotifyField);
        return 0;
    }
    if (!CommitCell(row0, col0)) {
        RestoreCurrent(row0, col0);
        return 1;
    }
    if (row == row0) {
        MoveHighlight(row0, col0, row, col);
        UpdateScrollPos(kFieldBar);
        UpdateHint();
        NotifyEdit(kNotifyField);
        return 0;
    }
    if (m_bAddMode) {
        if (!IsEmptyTable())
            EndEdit(true, 0);
        return 1;
    }
    if (!SaveRecord(row0, false)) {
        RestoreCurrent(row0, col0);
        return 1;
    }
    GetCurrentCell(&row0, &col0);
    if (const int shownOn = m_shown.RowOf(clicked, m_cursor.Rows()); shownOn >= 0) {
        MoveHighlight(row0, col0, shownOn, col);
        m_cursor.MarkRow(shownOn);
        TakeCurrentRecord(shownOn, RowShown::AsRead);
    } else {
        try {
            PositionOnRecord(clicked);
        } catch (const CDaoException &error) {
            AfxMessageBox(error.GetDescription(), MB_OK);
            RestoreCurrent(row0, col0);
            return 1;
        }
        // The save read the page again without it: it is shown again near the row clicked.
        LandOnRecord(clicked, row, row0, col0, col);
    }
    NotifyRecordChanged(0);
    UpdateScrollPos(kRecordBar);
    UpdateScrollPos(kFieldBar);
    UpdateHint();
    NotifyEdit(kNotifyField);
    return 1;
}

LRESULT RecordGridCore::OnCellDblClk(int col) {
    return SendMessage(Owner(), WM_GRID_DBLCLK, m_nID, LPARAM(m_layout.FirstField()) + col);
}
