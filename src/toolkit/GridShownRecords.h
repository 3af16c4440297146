// What each row of the page showed of its record: the record's key and every field, on screen or
// scrolled off, hidden trailing fields too, as read when the row was painted. A delete compares the
// stored record with this, so that a change another writer made since is never removed unseen, whatever
// the grid scrolled, re-read or laid out again while the user looked at it; the key tells which record
// a command on the row acts on, wherever other users' deletions moved it in the recordset.
#pragma once

#include "platform/dao/COleVariant.h"
#include "toolkit/GridGeometry.h"

#include <cstdint>
#include <vector>

class GridShownRecords {
public:
    // The record of that key, painted on the row.
    void Take(int row, std::int64_t bookmark, std::vector<COleVariant> values);
    // The same record painted again with other columns on the screen: the fields from firstField to
    // lastField are what the user sees now; the others stay as they were shown. Another record is taken
    // whole.
    void TakeColumns(int row, std::int64_t bookmark, std::vector<COleVariant> values, int firstField,
                     int lastField);
    // The row shows no record read (blank, or its read failed).
    void Forget(int row);
    // Rows move up by a positive count, down by a negative one, as the cells of a scrolled page do;
    // the rows left behind show nothing until they are read.
    void Shift(int by, int rows);
    // Empty when the row showed no record.
    const std::vector<COleVariant> &Of(int row) const { return m_rows[row].values; }
    // -1 when the row showed no record.
    std::int64_t BookmarkOf(int row) const { return m_rows[row].bookmark; }
    // The row among the first rows that shows the record of that key; -1 when none does.
    int RowOf(std::int64_t bookmark, int rows) const;

private:
    struct Shown {
        std::int64_t bookmark = -1;
        std::vector<COleVariant> values;
    };
    Shown m_rows[GridGeometry::kMaxRows];
};
