/*
 * Tracks a grid's row count, focused cell, current record and the last page loaded. PageRead and
 * PageScrolled record that page, and OverlapsPageRead compares a wanted one with it.
 */
#include "toolkit/GridCursor.h"

#include "toolkit/GridGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

GridCursor::GridCursor(int rows) : m_nRows(std::clamp(rows, 1, GridGeometry::kMaxRows)) {}

void GridCursor::SettleRows(bool roomForFieldBar) {
    if (roomForFieldBar && m_nRows > 1)
        --m_nRows;
    m_nLastRow = m_nRows - 1;
}

void GridCursor::TakeCurrentRecord(std::int64_t key, std::vector<COleVariant> ownKey) {
    m_nCurrentKey = key;
    m_currentOwnKey = std::move(ownKey);
}

void GridCursor::FocusCell(int row, int col) {
    m_nFocusRow = row;
    m_nFocusCol = col;
    // A running counter, so a later focus has the higher serial.
    m_nFocusSerial = ++s_nLatestFocusSerial;
}

void GridCursor::PageRead(long top, int firstField, long count) {
    m_nLoadedTop = top;
    m_nLoadedFirstField = firstField;
    m_nLoadedCount = count;
}

// Leaves the first field as PageRead set it.
void GridCursor::PageScrolled(long top, long count) {
    m_nLoadedTop = top;
    m_nLoadedCount = count;
}

// With 10 rows, a top moved by 9 still shares one row; by 10, none. A negative top on either side
// never overlaps.
bool GridCursor::OverlapsPageRead(long top, int firstField, long count) const {
    return top >= 0 && m_nLoadedTop >= 0 && firstField == m_nLoadedFirstField && count == m_nLoadedCount &&
           std::abs(top - m_nLoadedTop) < m_nRows;
}
