/*
 * Runs openbox as a child process with a temporary folder as its home, polls that folder for a
 * marker file to learn that it is up, and ends the process on destruction.
 */
#include "OpenboxSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int kReadyTimeoutMs = 20000;

QString OpenboxPath() {
    return QStandardPaths::findExecutable(QStringLiteral("openbox"));
}

} // namespace

OpenboxSession::~OpenboxSession() {
    // Also the way out when Start was never called or failed before launching.
    if (m_manager.state() == QProcess::NotRunning)
        return;
    m_manager.terminate();
    if (!m_manager.waitForFinished(5000))
        m_manager.kill();
    // Collects the killed process, so that it is gone before the members are destroyed and its
    // home folder is removed.
    m_manager.waitForFinished();
}

bool OpenboxSession::IsInstalled() {
    return !OpenboxPath().isEmpty();
}

// Openbox runs its start-up command once it has taken the screen over: the file it writes says so.
bool OpenboxSession::Start(const QString &display) {
    if (!m_home.isValid())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // The user's own settings stay out of the test.
    environment.insert(QStringLiteral("HOME"), m_home.path());
    // Set as well as HOME, because an inherited XDG_CONFIG_HOME would take precedence over the
    // folder under HOME.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    m_manager.setProcessEnvironment(environment);
    const QString ready = m_home.filePath(QStringLiteral("ready"));
    m_manager.start(OpenboxPath(), {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    if (!m_manager.waitForStarted())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(ready)) {
        // Checked only while the marker is absent, about every 100 ms, so a marker already written
        // counts as success even past the limit.
        if (clock.elapsed() > kReadyTimeoutMs || m_manager.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return true;
}
