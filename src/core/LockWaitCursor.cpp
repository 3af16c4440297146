/*
 * Shows and removes the wait cursor as LockWait reports; m_shown records that this object set the
 * override, so it restores only its own.
 */
#include "core/LockWaitCursor.h"

#include "platform/dao/LockWait.h"

#include <QApplication>
#include <QCursor>

#include <utility>

LockWaitCursor::LockWaitCursor() {
    LockWait::SetNotice([this](bool waiting) { Show(waiting); });
}

LockWaitCursor::~LockWaitCursor() {
    // Removed first, because the notice holds a pointer to this object.
    LockWait::SetNotice({});
    Show(false);
}

void LockWaitCursor::Show(bool waiting) {
    if (!waiting) {
        if (std::exchange(m_shown, false))
            QApplication::restoreOverrideCursor();
        return;
    }
    const QCursor *shown = QApplication::overrideCursor();
    if (m_shown || (shown && shown->shape() == Qt::WaitCursor))
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_shown = true;
}
