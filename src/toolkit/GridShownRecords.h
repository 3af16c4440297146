// What each row of the page showed of its record: every field, on screen or scrolled off, hidden
// trailing fields too, as read when the row was last painted. A delete compares the stored record with
// this, so that a change another writer made since is never removed unseen, whatever the grid scrolled,
// re-read or laid out again while the user looked at it.
#pragma once

#include "platform/dao/COleVariant.h"
#include "toolkit/GridGeometry.h"

#include <vector>

class GridShownRecords {
public:
    void Take(int row, std::vector<COleVariant> values);
    // The row shows no record read (blank, or its read failed).
    void Forget(int row);
    // Rows move up by a positive count, down by a negative one, as the cells of a scrolled page do;
    // the rows left behind show nothing until they are read.
    void Shift(int by, int rows);
    // Empty when the row showed no record.
    const std::vector<COleVariant> &Of(int row) const { return m_rows[row]; }

private:
    std::vector<COleVariant> m_rows[GridGeometry::kMaxRows];
};
