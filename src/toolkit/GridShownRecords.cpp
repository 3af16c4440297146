/*
 * Keeps the key and field values each page row last showed, and moves or drops them as the page
 * scrolls. Row numbers index a fixed array directly, so they must lie from 0 to below kMaxRows.
 */
#include "toolkit/GridShownRecords.h"

#include <algorithm>
#include <utility>

void GridShownRecords::Take(int row, std::int64_t bookmark, std::vector<COleVariant> values) {
    m_rows[row] = {bookmark, std::move(values)};
}

void GridShownRecords::TakeColumns(int row, std::int64_t bookmark, std::vector<COleVariant> values,
                                   int firstField, int lastField) {
    Shown &shown = m_rows[row];
    // With another key or field count the old values say nothing about this record, so none of
    // them may survive.
    if (shown.bookmark != bookmark || shown.values.size() != values.size())
        return Take(row, bookmark, std::move(values));
    for (int field = std::max(firstField, 0); field <= lastField && field < int(values.size()); ++field)
        shown.values[size_t(field)] = std::move(values[size_t(field)]);
}

void GridShownRecords::Forget(int row) {
    m_rows[row] = {};
}

void GridShownRecords::Shift(int by, int rows) {
    if (by == 0)
        return;
    if (by > 0) {
        // Runs from the top so that a row is read before it is overwritten; the downward case runs
        // from the bottom for the same reason. With by = 2 and 5 rows, rows 0 to 2 take rows 2 to
        // 4, and rows 3 and 4 are forgotten.
        for (int row = 0; row + by < rows; ++row)
            m_rows[row] = std::move(m_rows[row + by]);
        for (int row = std::max(rows - by, 0); row < rows; ++row)
            Forget(row);
    } else {
        for (int row = rows - 1; row + by >= 0; --row)
            m_rows[row] = std::move(m_rows[row + by]);
        for (int row = 0; row < std::min(-by, rows); ++row)
            Forget(row);
    }
}

int GridShownRecords::RowOf(std::int64_t bookmark, int rows) const {
    // Rows without a record carry -1, so a search for a negative key would find a blank row.
    if (bookmark < 0)
        return -1;
    for (int row = 0; row < std::min(rows, GridGeometry::kMaxRows); ++row)
        if (m_rows[row].bookmark == bookmark)
            return row;
    return -1;
}
