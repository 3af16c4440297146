// A desktop helper program (xdg-email, xdg-open) started without waiting for it: it may run the
// program it hands over to until the user closes that, and it is never ended by this program, which
// may end before it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// False when the program cannot start. When it ends in failure later (a non-zero exit, as when the
// desktop has nothing to hand over to, or a crash), failed is called on this thread.
bool StartDesktopHandOff(const QString &program, const QStringList &arguments,
                         const std::function<void()> &failed);
