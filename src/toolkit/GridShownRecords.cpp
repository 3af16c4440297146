#include "toolkit/GridShownRecords.h"

#include <algorithm>
#include <utility>

void GridShownRecords::Take(int row, long position, std::vector<COleVariant> values) {
    m_rows[row] = {position, std::move(values)};
}

void GridShownRecords::TakeColumns(int row, long position, std::vector<COleVariant> values, int firstField,
                                   int lastField) {
    Shown &shown = m_rows[row];
    if (shown.position != position || shown.values.size() != values.size())
        return Take(row, position, std::move(values));
    for (int field = std::max(firstField, 0); field <= lastField && field < int(values.size()); ++field)
        shown.values[size_t(field)] = std::move(values[size_t(field)]);
}

void GridShownRecords::Forget(int row) {
    m_rows[row] = {};
}

void GridShownRecords::Shift(int by, int rows) {
    if (by > 0) {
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
