// A window manager on a test's display: openbox, as a user's desktop has one, for what only a window
// manager changes (which window gets the focus when another closes).
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class OpenboxSession {
public:
    OpenboxSession() = default;
    ~OpenboxSession();
    OpenboxSession(const OpenboxSession &) = delete;
    OpenboxSession &operator=(const OpenboxSession &) = delete;

    static bool IsInstalled();
    // Starts it on the display, with its shipped settings, and waits until it manages the screen;
    // false when it did not come in time.
    bool Start(const QString &display);

private:
    QTemporaryDir m_home;
    QProcess m_manager;
};
