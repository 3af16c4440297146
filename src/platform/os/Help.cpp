/*
 * Finds an HTML help page by number or name in a list of folders and opens it through the desktop.
 * WinHelp and ShowHelpPage look the page up, the lookup falls back to index.html, and OpenHelpPage
 * shows the result or tells the user that it could not. An empty path means that neither the page
 * nor the index was found.
 */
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
    // Success here means only that the address was taken; with a DesktopOpener in place, a later
    // failure reaches the user through ReportHelpPageNotShown.
    if (!QDesktopServices::openUrl(url)) {
        ReportHelpPageNotShown(page);
        return false;
    }
    return true;
}

} // namespace

void ReportHelpPageNotShown(const QString &page) {
    AfxMessageBox(QStringLiteral("The help page could not be shown:\n%1").arg(page),
                  MB_OK | MB_ICONEXCLAMATION);
}

QStringList HelpFolders() {
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        folders << data + QStringLiteral("/help");
    // Last in the list, so pages in the data folders win over those beside the program.
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    return folders;
}

QString FindHelpPage(UINT data, UINT command, const QStringList &folders) {
    // HELP_CONTEXT with data 120 looks for 120.html; for another command data is ignored and the
    // index is looked for.
    return FindNamedHelpPage(command == HELP_CONTEXT ? QString::number(data) : QStringLiteral("index"),
                             folders);
}

QString FindNamedHelpPage(const QString &name, const QStringList &folders) {
    // The topic is looked for in all the folders first, so a topic in the last one beats an index
    // in the first.
    const QString topic = LocateHelpFile(folders, name + QStringLiteral(".html"));
    return topic.isEmpty() ? LocateHelpFile(folders, QStringLiteral("index.html")) : topic;
}

bool WinHelp(UINT data, UINT command) {
    return OpenHelpPage(FindHelpPage(data, command), QString());
}

bool ShowHelpContents(const QString &section) {
    return ShowHelpPage(QStringLiteral("index"), section);
}

bool ShowHelpPage(const QString &name, const QString &section) {
    const QString page = FindNamedHelpPage(name);
    // A section belongs to its own page, not to the contents shown in its place.
    const bool found = QFileInfo(page).completeBaseName() == name;
    return OpenHelpPage(page, found ? section : QString());
}
