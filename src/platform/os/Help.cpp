#include "platform/os/Help.h"

#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString LocateHelpFile(const QStringList &folders, const QString &name) {
    for (const QString &folder : folders) {
        const QFileInfo page(QDir(folder), name);
        if (page.isFile())
            return page.filePath();
    }
    return QString();
}

bool OpenHelpPage(const QString &page, const QString &section) {
    if (page.isEmpty()) {
        AfxMessageBox(QStringLiteral("Help is not installed on this computer."), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(section);
    if (!QDesktopServices::openUrl(url)) {
        AfxMessageBox(QStringLiteral("The help page could not be shown:\n%1").arg(page),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

} // namespace

QStringList HelpFolders() {
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        folders << data + QStringLiteral("/help");
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    return folders;
}

QString FindHelpPage(UINT data, UINT command, const QStringList &folders) {
    if (command == HELP_CONTEXT) {
        const QString topic = LocateHelpFile(folders, QString::number(data) + QStringLiteral(".html"));
        if (!topic.isEmpty())
            return topic;
    }
    return LocateHelpFile(folders, QStringLiteral("index.html"));
}

bool WinHelp(UINT data, UINT command) {
    return OpenHelpPage(FindHelpPage(data, command), QString());
}

bool ShowHelpContents(const QString &section) {
    return OpenHelpPage(FindHelpPage(0, HELP_CONTENTS), section);
}
