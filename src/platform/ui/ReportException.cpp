/*
 * Runs work behind a catch for every exception type: standard ones show their own text, read as
 * UTF-8, and others a fixed message.
 */
#include "platform/ui/ReportException.h"

#include "platform/ui/MessageBox.h"

void ReportException(const std::exception &error) {
    AfxMessageBox(QString::fromUtf8(error.what()), MB_OK);
}

bool RunReportingExceptions(const std::function<void()> &work) {
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        ReportException(error);
    } catch (...) {
        AfxMessageBox(QStringLiteral("An unexpected error occurred."), MB_OK | MB_ICONSTOP);
    }
    return false;
}
