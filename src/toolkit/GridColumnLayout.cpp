/*
 * Works out which fields are in view and the pixel places of their headers and cells. Fit sets the
 * number of visible columns from the field count, ShiftTo moves the first field, and a placing
 * call then fills the arrays for that range; so SetFieldCount comes before Fit, and Fit before
 * placing.
 */
#include "toolkit/GridColumnLayout.h"

#include "toolkit/GridColumnSettings.h"

#include <algorithm>

using namespace GridGeometry;

void GridColumnLayout::Fit(int fitCols) {
    m_nFitCols = fitCols;
    m_bMoreFields = m_nFieldCount > m_nFitCols;
    m_nVisibleCols = std::min(m_nFieldCount, m_nFitCols);
    // With no fields this is -1, which makes FieldOnScreen false for every field.
    m_nLastVisibleCol = m_nVisibleCols - 1;
}

bool GridColumnLayout::FieldOnScreen(int field) const {
    return field >= m_nFirstField && field <= m_nFirstField + m_nLastVisibleCol;
}

void GridColumnLayout::ShiftTo(int firstField) {
    m_nPrevFirstField = m_nFirstField;
    m_nFirstField = firstField;
}

void GridColumnLayout::PlaceFieldLines(int fieldWidth, bool hint) {
    ++m_nLayoutSerial;
    for (int line = 0; line < m_nVisibleCols; ++line) {
        m_headerRects[line] = QRect(0, FieldLineTop(line, hint), fieldWidth - 1, kRowHeight + 1);
        m_cellX[line] = fieldWidth;
        m_cellWidth[line] = 2 * fieldWidth - 1;
    }
}

void GridColumnLayout::PlaceColumns(const GridColumnSettings &settings, bool hint) {
    Place(settings, hint, std::nullopt);
}

void GridColumnLayout::PlaceColumnsStretched(const GridColumnSettings &settings, bool hint, int clientRight) {
    Place(settings, hint, clientRight);
}

void GridColumnLayout::Place(const GridColumnSettings &settings, bool hint, std::optional<int> clientRight) {
    m_nLastColWidth = 0;
    ++m_nLayoutSerial;
    int headerX = kSelectorWidth - 1;
    int cellX = kSelectorWidth;
    for (int col = 0; col < m_nVisibleCols; ++col) {
        const int field = m_nFirstField + col;
        if (field >= m_nFieldCount)
            break;
        const int w = settings.Width(field);
        // The first header starts one pixel left of its cell, so it is one pixel wider. From
        // column 1 on headerX equals cellX: after a first width of 50 both stand at kSelectorWidth
        // + 51.
        int headerWidth = col == 0 ? w + 2 : w + 1;
        int cellWidth = w - 1;
        if (clientRight && col == m_nLastVisibleCol && col > 0) {
            // The floor of 3 leaves the cell 1 pixel wide when no room is left.
            headerWidth = std::max(*clientRight - 1 - headerX, 3);
            cellWidth = headerWidth - 2;
            m_nLastColWidth = cellWidth + 1;
        }
        m_headerRects[col] = QRect(headerX, HeaderTop(hint), headerWidth, kRowHeight - 1);
        m_cellX[col] = cellX;
        m_cellWidth[col] = cellWidth;
        headerX += headerWidth;
        cellX += w + 1;
    }
    m_nPrevFirstField = m_nFirstField;
}
