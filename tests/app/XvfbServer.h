// A private X display for a test: Xvfb picks a free display number itself and tells it, so two test
// runs on one machine never share a display.
#pragma once

#include <QProcess>
#include <QString>

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    static bool IsInstalled();
    // False when the server did not start or did not name its display in time. Given a folder, the
    // server keeps its screen there as a picture file it draws into (see ScreenFile).
    bool Start(const QString &screenFolder = QString());
    // ":N" once started.
    QString Display() const { return m_display; }
    // The XWD picture of the screen, when started with a folder.
    QString ScreenFile() const;

private:
    QProcess m_server;
    QString m_display;
    QString m_screenFolder;
};
