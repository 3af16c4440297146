// "Config Column Properties Table Select" (dialog 141): the table the column editor is to work on.
#pragma once

#include "setups/CTableChoiceDlg.h"

class CConfigColPropsTableSelectDlg : public CTableChoiceDlg {
public:
    CConfigColPropsTableSelectDlg(QWidget *parent, const QString names[TableChoice::kBoxes], int *choice);

protected:
    void paintEvent(QPaintEvent *event) override;
};
