#include "platform/ui/CWaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::CWaitCursor(QWidget *repaintFirst) : CWaitCursor() {
    RepaintWindowOf(repaintFirst);
}

CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void CWaitCursor::RepaintWindowOf(QWidget *widget) {
    if (!widget || !widget->isVisible())
        return;
    // A window painted again paints only itself: every child it shows is marked too, and all are painted
    // in one pass.
    QWidget *window = widget->window();
    for (QWidget *child : window->findChildren<QWidget *>())
        if (child->isVisible() && !child->isWindow())
            child->update();
    window->update();
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}
