#include "platform/os/DesktopOpener.h"

#include "platform/os/DesktopHandOff.h"
#include "platform/os/Help.h"
#include "platform/os/Hyperlink.h"
#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QStringList kSchemes = {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                              QStringLiteral("ftp"), QStringLiteral("mailto")};

// The program opens local files only for its help pages.
void ReportNotOpened(const QUrl &url) {
    if (url.isLocalFile())
        ReportHelpPageNotShown(url.toLocalFile());
    else
        ReportAddressNotOpened(url.toString());
}

} // namespace

DesktopOpener::DesktopOpener() {
    for (const QString &scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopOpener::~DesktopOpener() {
    for (const QString &scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopOpener::open(const QUrl &url) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const auto failed = [url] { ReportNotOpened(url); };
    // The address always begins with its scheme, so xdg-open never reads it as an option.
    if (program.isEmpty() || !StartDesktopHandOff(program, {url.toString(QUrl::FullyEncoded)}, failed))
        failed();
}
