// "Column Width Table Select" (dialog 129): the table whose print-list column widths are set up.
#pragma once

#include "setups/CTableChoiceDlg.h"

class CColWidthTableSelectDlg : public CTableChoiceDlg {
public:
    CColWidthTableSelectDlg(QWidget *parent, const QString names[TableChoice::kBoxes], int *choice);

protected:
    void paintEvent(QPaintEvent *event) override;
};
