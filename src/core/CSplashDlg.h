// The start-up screen (dialog 150): the product's picture, a note, and Continue and Exit.
#pragma once

#include "platform/ui/CDialog.h"

#include <QPixmap>

class QPushButton;

class CSplashDlg : public CDialog {
public:
    explicit CSplashDlg(QWidget *parent);

    QPushButton *m_pContinueButton = nullptr;
    QPushButton *m_pExitButton = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Drawn at the first paint, so that the screen is up sooner, and only then: the screen is painted
    // more than once while it comes up.
    QPixmap m_logo;
};
