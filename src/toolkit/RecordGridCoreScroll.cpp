// The record and field scroll bars, and the moves between columns (field lines in the form layout).
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/GridColumnShift.h"
#include "toolkit/GridMessages.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstdlib>

using namespace GridGeometry;

namespace {
// The record bar's range stops here; longer tables are scaled onto it.
constexpr int kMaxScrollRange = 32766;
} // namespace

void RecordGridCore::UpdateScrollRange(int which) {
    OperationScope scope(*this);
    if (which == kFieldBar) {
        m_fieldBar.minimum = 0;
        m_fieldBar.maximum = std::max(m_layout.FieldCount() - 1, 0);
        return;
    }
    m_bScrollScaled = false;
    m_dScrollScale = 1.0;
    m_recordBar.minimum = 0;
    if (m_nLastIndex <= m_cursor.LastRow()) {
        m_recordBar.maximum = m_cursor.LastRow() == 0 ? 1 : m_cursor.LastRow();
    } else if (m_nLastIndex <= kMaxScrollRange) {
        m_recordBar.maximum = m_nLastIndex;
    } else {
        m_recordBar.maximum = kMaxScrollRange;
        m_bScrollScaled = true;
        m_dScrollScale = m_nLastIndex * (1.0 / kMaxScrollRange);
    }
}

void RecordGridCore::UpdateScrollPos(int which) {
    OperationScope scope(*this);
    if (which == kFieldBar) {
        int row, col;
        GetCurrentCell(&row, &col);
        m_fieldBar.position = m_layout.FirstField() + col;
    } else if (which == kRecordBar) {
        int position = m_nPosition <= 0 ? 0 : m_nPosition;
        if (m_bScrollScaled)
            position = int(m_nPosition / m_dScrollScale);
        m_recordBar.position = position;
        UpdateTitle();
    }
    NotifyStateChanged();
}

// A request on the record bar; false when it is not acted on.
bool RecordGridCore::RecordBarAction(UINT code, int pos, bool stopAtFirst) {
    if (m_bAddMode) // the new record is saved or dropped through the mode commands first
        return false;
    switch (code) {
    case SB_LINEUP:
        if (stopAtFirst && m_nPosition == 0)
            return false;
        MovePrev();
        break;
    case SB_LINEDOWN:
        MoveNext();
        break;
    case SB_PAGEUP:
        if (stopAtFirst && m_nPosition == 0)
            return false;
        MovePageUp();
        break;
    case SB_PAGEDOWN:
        MovePageDown();
        break;
    case SB_THUMBTRACK:
        if (pos == m_nPosition)
            return false;
        TrackRecordThumb(pos);
        break;
    default:
        return false;
    }
    UpdateScrollRange(kRecordBar);
    return true;
}

// A request on the field bar; false when it is not acted on.
bool RecordGridCore::FieldBarAction(UINT code, int pos) {
    switch (code) {
    case SB_LINEUP:
        PrevColumn();
        break;
    case SB_LINEDOWN:
        NextColumn();
        break;
    case SB_PAGEUP:
        m_bPageLeft = true;
        PrevColumn();
        break;
    case SB_PAGEDOWN:
        m_bPageRight = true;
        NextColumn();
        break;
    case SB_THUMBTRACK:
        m_bThumbTrack = true;
        TrackFieldThumb(pos);
        break;
    default:
        return false;
    }
    UpdateScrollRange(kFieldBar);
    m_bPageLeft = m_bPageRight = m_bThumbTrack = false;
    return true;
}

void RecordGridCore::OnVScroll(UINT code, int pos) {
    OperationScope scope(*this);
    if (!IsEmptyTable()) {
        const bool acted = m_bFormLayout ? FieldBarAction(code, pos) : RecordBarAction(code, pos, true);
        if (!acted)
            return;
    }
    int row, col;
    GetCurrentCell(&row, &col);
    FocusCell(row, col);
    UpdateHint();
    NotifyEdit(kNotifyField);
}

void RecordGridCore::OnHScroll(UINT code, int pos) {
    OperationScope scope(*this);
    const bool acted = m_bFormLayout ? RecordBarAction(code, pos, false) : FieldBarAction(code, pos);
    if (!acted)
        return;
    UpdateHint();
    NotifyEdit(kNotifyField);
    int row, col;
    GetCurrentCell(&row, &col);
    FocusCell(row, col);
}

// Page scrolling.

void RecordGridCore::ScrollPage(long top) {
    OperationScope scope(*this);
    if (!CanScrollLoadedRows(top)) {
        // Past the start the page reads from where the recordset stands, as LoadPage always does; past
        // the end (rows passed over gone since top was worked out), from the last record.
        if (top >= 0 && m_pSet->GetRecordCount() > 0)
            PositionRecordset(std::min(top, m_pSet->GetRecordCount() - 1));
        return LoadPage();
    }
    // A row deleted elsewhere leaves the keyset while it is read, and the rows after it move up.
    long count = m_pSet->GetRecordCount();
    const int by = int(top - m_cursor.PageTop());
    ShiftLoadedRows(by);
    const int firstNew = by > 0 ? m_cursor.Rows() - by : 0;
    const int lastNew = by > 0 ? m_cursor.Rows() - 1 : -by - 1;
    try {
        for (int row = firstNew; row <= lastNew; ++row)
            LoadRow(row, top + row);
        m_pSet->SetAbsolutePosition(m_nPosition);
    } catch (const CDaoException &) {
        count = -1;
    }
    if (m_pSet->GetRecordCount() != count) {
        // Rows passed over gone: the page from the record now at top, or the last one.
        try {
            if (m_pSet->GetRecordCount() > 0)
                PositionRecordset(std::min(top, m_pSet->GetRecordCount() - 1));
        } catch (const CDaoException &) {
        }
        return LoadPage();
    }
    m_cursor.PageScrolled(top, count);
}

// Only a page that shows what the recordset held when it was read, nothing typed or pending in it,
// scrolls over the rows it shows.
bool RecordGridCore::CanScrollLoadedRows(long top) const {
    if (top < 0 || IsEditing() ||
        !m_cursor.OverlapsPageRead(top, m_layout.FirstField(), m_pSet->GetRecordCount()))
        return false;
    for (int row = 0; row < m_cursor.Rows(); ++row)
        for (int col = 0; col < m_layout.VisibleCols(); ++col) {
            const GridCellState &cell = m_cells[row][col];
            if (cell.modified || cell.text != cell.loadedText)
                return false;
        }
    return true;
}

// Rows move up by a positive count, down by a negative one; the current, highlight and editable
// marks stay with their places on the screen.
void RecordGridCore::ShiftLoadedRows(int by) {
    // A row moved onto itself would be emptied.
    if (by == 0)
        return;
    const auto moveRow = [this](int from, int to) {
        for (int col = 0; col < m_layout.VisibleCols(); ++col) {
            m_cells[to][col].text = std::move(m_cells[from][col].text);
            m_cells[to][col].loadedText = std::move(m_cells[from][col].loadedText);
        }
    };
    if (by > 0)
        for (int row = 0; row + by < m_cursor.Rows(); ++row)
            moveRow(row + by, row);
    else
        for (int row = m_cursor.Rows() - 1; row + by >= 0; --row)
            moveRow(row + by, row);
    m_shown.Shift(by, m_cursor.Rows());
}

// The record at position on the row, or a blank row past the last record.
void RecordGridCore::LoadRow(int row, long position) {
    if (position >= m_pSet->GetRecordCount()) {
        for (int col = 0; col < m_layout.VisibleCols(); ++col) {
            m_cells[row][col].text.clear();
            m_cells[row][col].loadedText.clear();
        }
        return m_shown.Forget(row);
    }
    m_pSet->SetAbsolutePosition(position);
    for (int col = 0; col < m_layout.VisibleCols(); ++col)
        LoadCell(row, col);
    TakeShownRecord(row);
}

void RecordGridCore::TrackRecordThumb(int pos) {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    m_cursor.SetCurRow(row);
    const int target = std::min(m_bScrollScaled ? int(pos * m_dScrollScale) : pos, m_nLastIndex);
    if (pos == m_nPosition || target == m_nPosition)
        return;
    if (target > m_nPosition) {
        if (row < m_cursor.LastRow()) {
            if (m_bScrollScaled)
                MovePageDown();
            else
                MoveNext();
            NotifyRecordChanged(0);
            return;
        }
        // A jump leaves the record: a pending edit is saved first, as by any other move.
        if (!CommitAndSave(row, col))
            return;
        GetCurrentCell(&row, &col);
        // The page ends with the thumb's record on the current row.
        return JumpToThumbRecord(target, row, col);
    }
    if (!m_bScrollScaled && row > 0) {
        MovePrev();
        NotifyRecordChanged(0);
        return;
    }
    if (m_bScrollScaled && m_nPosition + m_cursor.LastRow() > m_nLastIndex) {
        MovePageUp();
        NotifyRecordChanged(0);
        return;
    }
    if (!CommitAndSave(row, col))
        return;
    GetCurrentCell(&row, &col);
    JumpToThumbRecord(pos == 0 ? 0 : target, row, col);
}

// The record at the thumb's place, by key, shown on the bottom row when the thumb went down and on the
// top row when it went up; the page read around it.
void RecordGridCore::JumpToThumbRecord(int place, int row, int col) {
    const bool down = place > m_nPosition;
    std::int64_t key = -1;
    try {
        if (place >= m_nLastIndex) {
            key = LastRecordKey();
        } else {
            // Rows another user deleted at the place are passed over, to the record after them.
            PositionRecordset(place);
            key = m_pSet->IsEOF() ? LastRecordKey() : m_pSet->GetBookmark();
        }
    } catch (const CDaoException &) {
        key = LastRecordKey();
    }
    if (key < 0)
        return;
    StandOnRecordNear(key, down ? m_cursor.LastRow() : 0, row, col, col);
}

void RecordGridCore::TrackFieldThumb(int pos) {
    OperationScope scope(*this);
    const int target = std::min(pos, m_layout.FieldCount() - 1);
    int row, col;
    GetCurrentCell(&row, &col);
    const int current = m_layout.FirstField() + col;
    if (target == current)
        return;
    if (target > current && target != 0)
        NextColumn();
    else if (target != 0 || current != 0)
        PrevColumn();
}

void RecordGridCore::PrevColumn() {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (!CommitCell(row, col))
        return FocusCell(row, col);
    if (m_layout.HasMoreFields() && !(m_bAddMode && m_layout.FirstField() + col == 0))
        ShiftColumns(GridColumnShift::Left, &row, &col);
    if (col > 0) {
        MoveHighlight(row, col, row, col - 1);
        UpdateScrollPos(kFieldBar);
        return;
    }
    if (!m_bAddMode) // continues on the last field of the record before
        MoveHighlight(row, col, row, m_layout.LastVisibleCol());
    UpdateScrollPos(kFieldBar);
    MovePrev();
}

void RecordGridCore::NextColumn() {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (!CommitCell(row, col))
        return RestoreCurrent(row, col);
    if (m_layout.HasMoreFields())
        ShiftColumns(GridColumnShift::Right, &row, &col);
    if (col < m_layout.LastVisibleCol()) {
        MoveHighlight(row, col, row, col + 1);
        UpdateScrollPos(kFieldBar);
        return;
    }
    if (!m_bAddMode)
        MoveHighlight(row, col, row, 0); // continues on the first field of the next record
    UpdateScrollPos(kFieldBar);
    MoveNext();
}

void RecordGridCore::JumpFirstLastField(UINT vk) {
    OperationScope scope(*this);
    int row, col;
    GetCurrentCell(&row, &col);
    if (!CommitCell(row, col))
        return RestoreCurrent(row, col);
    ClearCurrent(row, col);
    MakeCurrent(row, vk == VK_PRIOR ? 0 : m_layout.LastVisibleCol());
}

void RecordGridCore::ShiftColumns(int direction, int *row, int *col) {
    OperationScope scope(*this);
    GridColumnShift::Input in{m_layout.FirstField(),
                              m_layout.LastVisibleCol(),
                              m_layout.FieldCount(),
                              m_layout.FitCols(),
                              *col,
                              m_bPageLeft,
                              m_bPageRight,
                              m_bThumbTrack};
    const auto result = GridColumnShift::Compute(GridColumnShift::Direction(direction), in);
    if (!result.relayout)
        return;
    if (result.firstField != m_layout.FirstField())
        m_layout.ShiftTo(result.firstField);
    *col = result.col;
    RelayoutColumns(*row, result.keepsCurrent ? result.col : -1);
    // Rows deleted elsewhere above took the record up a row as the page was read again.
    if (const int moved = CurrentRow(); moved >= 0)
        *row = moved;
}

void RecordGridCore::RelayoutColumns(int row, int col) {
    OperationScope scope(*this);
    for (int i = 0; i < m_layout.VisibleCols(); ++i) {
        GridCellState &cell = m_cells[row][i];
        if (col != -1)
            ClearCurrent(row, i);
        const int field = m_layout.FirstField() + i;
        cell.modified = field < m_layout.FieldCount() && HasPendingValue(field);
    }
    LoadHeaderCaptions();
    if (col != -1)
        MakeCurrent(row, col);
    RefreshEditableFlags();
    const int typedRow = row;
    if (!IsEmptyTable()) {
        const QScopedValueRollback<bool> repainting(m_bRepaintingColumns, true);
        if (m_bAddMode) // the new record's blank row stays below the last record
            ReloadPageWithRecordOnRow(PageAnchor::LastRecord, row - 1);
        else
            row = ReloadPageWithRecordOnRow(PageAnchor::CurrentRecord, row);
    }
    for (int i = 0; i < m_layout.VisibleCols(); ++i) {
        const int field = m_layout.FirstField() + i;
        const bool pending = field < m_layout.FieldCount() && HasPendingValue(field);
        // The record moved up a row: what was typed goes with it.
        m_cells[typedRow][i].modified = false;
        m_cells[row][i].modified = pending;
        if (pending)
            m_cells[row][i].text = FormatCurrency(m_edits.PendingValue(field), field);
        else if (m_bAddMode)
            m_cells[row][i].text.clear();
    }
    RepositionColumns();
}

void RecordGridCore::RepositionColumns() {
    OperationScope scope(*this);
    if (m_bFormLayout || !m_layout.ColumnsMoved())
        return;
    m_bPaintEnabled = false;
    m_layout.PlaceColumnsStretched(m_settings, HasHintLine(), ClientSize().width());
    m_bPaintEnabled = true;
}
