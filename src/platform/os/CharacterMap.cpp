/*
 * Looks for a known character map program on the search path and launches it detached, or shows a
 * message when there is none.
 */
#include "platform/os/CharacterMap.h"

#include "platform/ui/MessageBox.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

QString FindCharacterMap() {
    for (const QString &program : {QStringLiteral("gucharmap"), QStringLiteral("kcharselect")}) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

bool StartCharacterMap() {
    const QString program = FindCharacterMap();
    if (program.isEmpty()) {
        AfxMessageBox(QStringLiteral("No character map program is installed.\n"
                                     "Install gucharmap or kcharselect to pick special characters."),
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A launch that fails gives false without a message, unlike the case above.
    return QProcess::startDetached(program, QStringList());
}
