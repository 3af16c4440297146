// "Select Dependency Table To Update" (dialog 127): which dependency table of the active form gets its
// display columns set up. A click closes the dialog with that table; the caller's flags then hold the
// table slot of the choice, not the box number.
#pragma once

#include "setups/CTableChoiceDlg.h"

class CDependencyTableDlg : public CTableChoiceDlg {
public:
    // tableNames: a document's 16 names (each with a blank on either side); choice: 16 flags, all 0.
    CDependencyTableDlg(QWidget *parent, const QString *tableNames, int *choice, int firstName);

    void OnClickTable(int k) override;

    int m_nFirstName = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void paintEvent(QPaintEvent *event) override;
};
