// The about box (dialog 121): the product's picture, its version and two notes.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/Colors.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(QWidget *parent);

    // The logo variant for a button-face colour: one drawn for the classic grey, one for any other.
    static int LogoFor(COLORREF buttonFace);

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent *event) override;
};
