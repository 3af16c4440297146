// Where the grid stands on its page: the rows the page has, the current row a move began on, the row
// the arrow marks, the cell the focus is asked for, which records the page was last read from, and the
// current record itself: its key and its own key fields' values, which another user's deletions and
// inserts cannot shift as they shift the rows.
#pragma once

#include "platform/dao/COleVariant.h"

#include <cstdint>
#include <vector>

class GridCursor {
public:
    // rows is cut to what the grid holds.
    explicit GridCursor(int rows);

    // A row goes when the field scroll bar needs the room.
    void SettleRows(bool roomForFieldBar);
    int Rows() const { return m_nRows; }
    int LastRow() const { return m_nLastRow; }

    int CurRow() const { return m_nCurRow; }
    void SetCurRow(int row) { m_nCurRow = row; }
    int MarkedRow() const { return m_nMarkedRow; }
    void MarkRow(int row) { m_nMarkedRow = row; }

    // The record the user is on; -1 for none (a blank row).
    void TakeCurrentRecord(std::int64_t key, std::vector<COleVariant> ownKey);
    std::int64_t CurrentKey() const { return m_nCurrentKey; }
    const std::vector<COleVariant> &CurrentOwnKey() const { return m_currentOwnKey; }

    // Each request of the focus has a serial, rising across all grids: the latest request wins when an
    // owner moves the focus into another grid while one of its grids is working.
    void FocusCell(int row, int col);
    int FocusRow() const { return m_nFocusRow; }
    int FocusCol() const { return m_nFocusCol; }
    unsigned FocusSerial() const { return m_nFocusSerial; }
    static unsigned LatestFocusSerial() { return s_nLatestFocusSerial; }

    // The page shows the records from position top on, read with that first field and record count.
    void PageRead(long top, int firstField, long count);
    void PageScrolled(long top, long count);
    // The rows are not what the recordset holds: cleared, in add mode, or after a failed read.
    void ForgetPage() { m_nLoadedTop = -1; }
    long PageTop() const { return m_nLoadedTop; }
    // Whether the page from top shares rows with the page read, both read alike.
    bool OverlapsPageRead(long top, int firstField, long count) const;

private:
    int m_nRows;
    int m_nLastRow = 0;
    int m_nCurRow = 0;
    int m_nMarkedRow = 0;
    std::int64_t m_nCurrentKey = -1;
    std::vector<COleVariant> m_currentOwnKey;
    int m_nFocusRow = -1;
    int m_nFocusCol = -1;
    unsigned m_nFocusSerial = 0;
    static inline unsigned s_nLatestFocusSerial = 0;
    long m_nLoadedTop = -1;
    int m_nLoadedFirstField = 0;
    long m_nLoadedCount = 0;
};
