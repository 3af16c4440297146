/*
 * Reads typed text as a URL and passes it to the desktop only when its scheme is on a short list.
 */
#include "platform/os/Hyperlink.h"

#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

bool HlinkSimpleNavigateToString(const QString &target) {
    static const QStringList openable = {QStringLiteral("http"), QStringLiteral("https"),
                                         QStringLiteral("ftp"), QStringLiteral("mailto")};
    const QUrl url = QUrl::fromUserInput(target.trimmed());
    // A stored address must never start a program or open a local file.
    if (!url.isValid() || !openable.contains(url.scheme().toLower()))
        return false;
    return QDesktopServices::openUrl(url);
}

void ReportAddressNotOpened(const QString &address) {
    AfxMessageBox(QStringLiteral("The address could not be opened:\n") + address, MB_OK);
}
