// Which fields the grid's columns (field lines in the form layout) show, and where the columns and
// their headers stand.
#pragma once

#include "toolkit/GridGeometry.h"

#include <QRect>

#include <optional>

class GridColumnSettings;

class GridColumnLayout {
public:
    void SetFieldCount(int count) { m_nFieldCount = count; }
    // fitCols columns fit the window: as many fields as there are up to that many are shown.
    void Fit(int fitCols);

    int FieldCount() const { return m_nFieldCount; }
    int FitCols() const { return m_nFitCols; }
    int VisibleCols() const { return m_nVisibleCols; }
    int LastVisibleCol() const { return m_nLastVisibleCol; }
    // More fields than columns: the field scroll bar is there.
    bool HasMoreFields() const { return m_bMoreFields; }
    int FirstField() const { return m_nFirstField; }
    int FieldAt(int col) const { return m_nFirstField + col; }
    bool FieldOnScreen(int field) const;
    // The columns show fields from firstField on; the fields shown before are remembered until the
    // columns are placed again.
    void ShiftTo(int firstField);
    bool ColumnsMoved() const { return m_nFirstField != m_nPrevFirstField; }

    // Places the form layout's field lines, each field the width of field 0.
    void PlaceFieldLines(int fieldWidth, bool hint);
    // Places the row layout's columns as wide as their fields; stretched, the last column reaches one
    // pixel before clientRight.
    void PlaceColumns(const GridColumnSettings &settings, bool hint);
    void PlaceColumnsStretched(const GridColumnSettings &settings, bool hint, int clientRight);
    // Rises whenever the cells or headers are given other places.
    unsigned Serial() const { return m_nLayoutSerial; }
    QRect HeaderRect(int col) const { return m_headerRects[col]; }
    int CellX(int col) const { return m_cellX[col]; }
    int CellWidth(int col) const { return m_cellWidth[col]; }
    // The width the last stretched placement gave the last column; 0 when not stretched.
    int LastColWidth() const { return m_nLastColWidth; }

private:
    void Place(const GridColumnSettings &settings, bool hint, std::optional<int> clientRight);

    int m_nFieldCount = 0;
    int m_nFitCols = 0;
    int m_nVisibleCols = 0;
    int m_nLastVisibleCol = 0;
    bool m_bMoreFields = false;
    int m_nFirstField = 0;
    int m_nPrevFirstField = 0;
    int m_nLastColWidth = 0;
    unsigned m_nLayoutSerial = 0;
    QRect m_headerRects[GridGeometry::kMaxFields];
    int m_cellX[GridGeometry::kMaxFields] = {};
    int m_cellWidth[GridGeometry::kMaxFields] = {};
};
