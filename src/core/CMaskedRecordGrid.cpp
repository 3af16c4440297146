/*
 * Keeps the echo mode of each grid cell in step with the field it shows: the masks are set once at
 * construction and again after each grid operation, when a cell may have come to show another
 * field.
 */
#include "core/CMaskedRecordGrid.h"

#include "toolkit/CGridCell.h"

CMaskedRecordGrid::CMaskedRecordGrid(QList<int> maskedFields, QWidget *pParent, UINT nID, int x, int y,
                                     CDaoRecordset *pSet, int nRows, int *pSettings, int nHiddenFields,
                                     int nRecordMode, QString *pHeadings, bool bBrowseOnly,
                                     int nFormFieldWidth, int nMaxFormFields, int nWidthExtra)
    : CRecordGrid(pParent, nID, x, y, pSet, nRows, pSettings, nHiddenFields, nRecordMode, pHeadings,
                  bBrowseOnly, nFormFieldWidth, nMaxFormFields, nWidthExtra),
      m_maskedFields(std::move(maskedFields)) {
    // A virtual call made by the base constructor cannot reach this class's override, so the first
    // masks are set here, with m_maskedFields already filled.
    ApplyMasks();
}

void CMaskedRecordGrid::OnOperationEnd() {
    CRecordGrid::OnOperationEnd();
    ApplyMasks();
}

void CMaskedRecordGrid::ApplyMasks() {
    for (int row = 0; row < Cursor().Rows(); ++row)
        for (int col = 0; col < Layout().VisibleCols(); ++col) {
            CGridCell *cell = m_pCells[row][col];
            if (!cell)
                continue;
            // With 2 as the first field, column 1 shows field 3. A cell that has moved off a
            // masked field gets its normal echo back.
            const QLineEdit::EchoMode mode =
                IsMasked(Layout().FirstField() + col) ? QLineEdit::Password : QLineEdit::Normal;
            if (cell->echoMode() != mode)
                cell->setEchoMode(mode);
        }
}
