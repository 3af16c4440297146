// The notice shown before a web address goes to the browser: no caption, no controls, and it
// closes itself after 1700 ms.
#pragma once

#include "platform/ui/CDialog.h"

class CUrlNoticeDlg : public CDialog {
public:
    static constexpr int kShowMilliseconds = 1700;

    explicit CUrlNoticeDlg(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nTimerId = 0;
};
