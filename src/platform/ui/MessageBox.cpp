/*
 * Turns both forms of message box call into one MessageBoxRequest for the current UI host, fills
 * in a missing caption, and returns the host's answer unchanged.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/UiHost.h"

#include <QApplication>

QString ApplicationTitle() {
    return QStringLiteral("Zarvo Orders System");
}

int AfxMessageBox(const QString &text, UINT nType, UINT /*nIDHelp*/) {
    return MessageBox(QApplication::activeWindow(), text, QString(), nType);
}

int MessageBox(QWidget *owner, const QString &text, const QString &caption, UINT nType) {
    const MessageBoxRequest request{owner, text, caption.isEmpty() ? ApplicationTitle() : caption, nType};
    return CurrentUiHost().messageBox(request);
}
