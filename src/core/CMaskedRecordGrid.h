// A record grid whose cells of some fields show their text masked, as a password field does: the
// stored values and what the user types there stay unreadable on the screen.
#pragma once

#include "toolkit/CRecordGrid.h"

#include <QList>

class CMaskedRecordGrid : public CRecordGrid {
public:
    // maskedFields: field indexes; the other arguments are the record grid's own.
    CMaskedRecordGrid(QList<int> maskedFields, QWidget *pParent, UINT nID, int x, int y, CDaoRecordset *pSet,
                      int nRows, int *pSettings, int nHiddenFields, int nRecordMode, QString *pHeadings,
                      bool bBrowseOnly, int nFormFieldWidth, int nMaxFormFields, int nWidthExtra);

    bool IsMasked(int field) const { return m_maskedFields.contains(field); }

protected:
    // Fields move between the cells as the grid scrolls them, so the masks follow every operation.
    void OnOperationEnd() override;

private:
    void ApplyMasks();

    QList<int> m_maskedFields;
};
