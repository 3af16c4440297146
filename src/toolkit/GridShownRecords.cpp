#include "toolkit/GridShownRecords.h"

#include <algorithm>
#include <utility>

void GridShownRecords::Take(int row, std::vector<COleVariant> values) {
    m_rows[row] = std::move(values);
}

void GridShownRecords::Forget(int row) {
    m_rows[row].clear();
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
