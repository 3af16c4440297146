/*
 * Registers the report file type once, either on a background thread when the delay runs out or
 * directly in Finish. The m_started flag, set before the work begins, keeps the two paths from
 * both registering; it has no lock, so StartAfter, Finish and the timer belong on one thread.
 */
#include "core/ReportFileTypeRegistration.h"

#include "platform/os/ShellFileType.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <system_error>

namespace {

ShellFileType ReportFileType() {
    ShellFileType type;
    type.extension = QStringLiteral(".trf");
    type.fileTypeId = QStringLiteral("Orders.Doc");
    type.fileTypeName = QStringLiteral("Orders Report Doc");
    type.applicationName = ApplicationTitle();
    type.executable = QCoreApplication::applicationFilePath();
    return type;
}

} // namespace

ReportFileTypeRegistration::ReportFileTypeRegistration() {
    m_delay.setSingleShot(true);
    QObject::connect(&m_delay, &QTimer::timeout, [this] { Start(); });
}

void ReportFileTypeRegistration::StartAfter(int delayMs) {
    if (!m_started)
        m_delay.start(delayMs);
}

void ReportFileTypeRegistration::Finish() {
    m_delay.stop();
    if (!m_started) {
        m_started = true;
        RegisterShellFileTypes(ReportFileType());
    }
    // The future is valid only if a thread was launched; waiting leaves it valid, so Finish can be
    // called again.
    if (m_running.valid())
        m_running.wait();
}

void ReportFileTypeRegistration::Start() {
    if (m_started)
        return;
    m_started = true;
    // Gathered on this thread and copied into the task, which then shares nothing with this
    // object.
    const ShellFileType type = ReportFileType();
    try {
        m_running = std::async(std::launch::async, [type] { RegisterShellFileTypes(type); });
    } catch (const std::system_error &) {
        RegisterShellFileTypes(type);
    }
}
