/*
 * Shows a short frameless message that ends itself with IDOK. The first show starts the countdown,
 * through the caller's timer if one was given and otherwise through a Qt timer that ends in
 * timerEvent.
 */
#include "toolkit/CUrlNoticeDlg.h"

#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/DrawingHelpers.h"

#include <QPainter>
#include <QTimerEvent>

#include <utility>

CUrlNoticeDlg::CUrlNoticeDlg(QWidget *parent, StartTimer startTimer)
    : CDialog(parent), m_startTimer(std::move(startTimer)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setGeometry(QRect(QPoint(0, 0), MapDialogRect(QRect(0, 0, 118, 38)).size()));
}

void CUrlNoticeDlg::showEvent(QShowEvent *event) {
    CDialog::showEvent(event);
    // A dialog can be shown more than once; only the first show may start a timer.
    if (std::exchange(m_bTimerStarted, true))
        return;
    if (m_startTimer)
        m_startTimer(kShowMilliseconds, [this] { EndDialog(IDOK); });
    else
        m_nTimerId = startTimer(kShowMilliseconds, Qt::PreciseTimer); // a coarse timer may fire 5% early
}

void CUrlNoticeDlg::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_nTimerId) {
        CDialog::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed, so this one is stopped before the dialog ends.
    killTimer(m_nTimerId);
    m_nTimerId = 0;
    EndDialog(IDOK);
}

void CUrlNoticeDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 18, 25, QStringLiteral("Opening Web Page URL........."), nullptr, RGB(0, 0, 255));
}
