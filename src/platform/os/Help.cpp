#include "platform/os/Help.h"

#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString LocateHelpFile(const QString &name) {
    return QStandardPaths::locate(QStandardPaths::AppDataLocation, QStringLiteral("help/") + name);
}

} // namespace

QString FindHelpPage(UINT data, UINT command) {
    if (command == HELP_CONTEXT) {
        const QString topic = LocateHelpFile(QString::number(data) + QStringLiteral(".html"));
        if (!topic.isEmpty())
            return topic;
    }
    return LocateHelpFile(QStringLiteral("index.html"));
}

bool WinHelp(UINT data, UINT command) {
    const QString page = FindHelpPage(data, command);
    if (page.isEmpty()) {
        AfxMessageBox(QStringLiteral("Help is not installed on this computer."), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        AfxMessageBox(QStringLiteral("The help page could not be shown:\n%1").arg(page),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
