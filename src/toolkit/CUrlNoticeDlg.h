// The notice shown before a web address goes to the browser: no caption, no controls, and it
// closes itself after 1700 ms.
#pragma once

#include "platform/ui/CDialog.h"

#include <functional>

class CUrlNoticeDlg : public CDialog {
public:
    static constexpr int kShowMilliseconds = 1700;
    // Calls due once milliseconds have passed; the notice uses a precise timer of its own without one.
    using StartTimer = std::function<void(int milliseconds, std::function<void()> due)>;

    explicit CUrlNoticeDlg(QWidget *parent = nullptr, StartTimer startTimer = {});

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    StartTimer m_startTimer;
    int m_nTimerId = 0;
    bool m_bTimerStarted = false;
};
