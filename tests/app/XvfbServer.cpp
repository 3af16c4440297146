/*
 * Runs one Xvfb process per object: Start launches it and blocks until it reports its display
 * number, and the destructor ends it.
 */
#include "XvfbServer.h"

#include <QStandardPaths>

namespace {

QString XvfbPath() {
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

} // namespace

XvfbServer::XvfbServer() = default;

XvfbServer::~XvfbServer() {
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // Xvfb gets five seconds to exit on request before it is killed; the last wait collects a
    // killed process.
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished();
}

bool XvfbServer::IsInstalled() {
    return !XvfbPath().isEmpty();
}

bool XvfbServer::Start(const QString &screenFolder) {
    // Descriptor 1 is standard output, so the display number arrives in the pipe that Start reads
    // below.
    QStringList arguments = {QStringLiteral("-displayfd"),  QStringLiteral("1"),
                             QStringLiteral("-screen"),     QStringLiteral("0"),
                             QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")};
    if (!screenFolder.isEmpty())
        arguments << QStringLiteral("-fbdir") << screenFolder;
    m_screenFolder = screenFolder;
    m_server.start(XvfbPath(), arguments);
    if (!m_server.waitForStarted())
        return false;
    QByteArray output;
    // The number may arrive in pieces, so reading goes on to the newline: "99\n" becomes ":99".
    // Ten seconds limits each wait, not the whole loop.
    while (!output.contains('\n') && m_server.waitForReadyRead(10000))
        output += m_server.readAllStandardOutput();
    const QByteArray number = output.trimmed();
    if (number.isEmpty())
        return false;
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

QString XvfbServer::ScreenFile() const {
    // The file name's 0 matches the screen number passed to -screen.
    return m_screenFolder.isEmpty() ? QString() : m_screenFolder + QStringLiteral("/Xvfb_screen0");
}
