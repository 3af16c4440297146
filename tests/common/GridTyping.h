// A clerk at a form's grid, as the keys and the typing reach its window: Right pressed until a field's
// cell is current, and text typed into the current cell with the caret still in it.
#pragma once

#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QString>

#include <gtest/gtest.h>

inline void MoveRightTo(CRecordGrid &grid, int field) {
    int row, col;
    grid.GetCurrentCell(&row, &col);
    for (int step = 0; grid.Layout().FirstField() + col != field && step < 40; ++step) {
        grid.OnCellKey(VK_RIGHT);
        grid.GetCurrentCell(&row, &col);
    }
    ASSERT_EQ(grid.Layout().FirstField() + col, field);
}

inline void TypeIntoCurrentCell(CRecordGrid &grid, const QString &text) {
    int row, col;
    grid.GetCurrentCell(&row, &col);
    grid.m_pCells[row][col]->setText(text);
    grid.m_pCells[row][col]->m_bModified = true;
}
