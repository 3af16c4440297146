#include "platform/os/LockKeyWatcher.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace {

bool IsLockKey(const QEvent &event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent &>(event).key();
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

} // namespace

LockKeyWatcher::LockKeyWatcher(QObject *parent, Show show) : QObject(parent), m_show(std::move(show)) {
    QCoreApplication::instance()->installEventFilter(this);
    m_show(LockKeys::Current());
}

// Taken where the desktop delivers them, at the window: the widgets the window passes a key on to, and
// every widget of a window being activated, see them again.
bool LockKeyWatcher::eventFilter(QObject *watched, QEvent *event) {
    if (watched->isWindowType() && (IsLockKey(*event) || event->type() == QEvent::FocusIn))
        m_show(LockKeys::Current());
    return QObject::eventFilter(watched, event);
}
