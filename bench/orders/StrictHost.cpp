/*
 * Ends the process with code 2 at the first message box or modal dialog, after printing its texts.
 */
#include "StrictHost.h"

#include <QDialog>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &caption, const QString &text) {
    std::fprintf(stderr, "\nUnexpected %s \"%s\": %s\nThe benchmark is stopped.\n", what,
                 caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers and need not flush streams, hence the flush
    // before it.
    std::_Exit(2);
}

} // namespace

int StrictHost::messageBox(const MessageBoxRequest &request) {
    Fail("message box", request.caption, request.text);
}

int StrictHost::runModal(QDialog &dialog) {
    Fail("dialog", dialog.windowTitle(), dialog.objectName());
}
