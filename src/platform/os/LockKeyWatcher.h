// Shows the lock keys' state (LockKeys) whenever it may have changed: at once, when a lock key is
// pressed or released in any window of the program, and when a window of it gains the focus, since the
// keys may have been pressed in another program meanwhile.
#pragma once

#include "platform/os/LockKeys.h"

#include <QObject>

#include <functional>

class LockKeyWatcher : public QObject {
public:
    using Show = std::function<void(const LockKeyState &)>;

    LockKeyWatcher(QObject *parent, Show show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Show m_show;
};
