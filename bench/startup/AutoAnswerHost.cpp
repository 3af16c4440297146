/*
 * Answers UI requests without waiting for a user: a dialog is advanced through its own button,
 * while file, font, colour and printer requests come back as cancelled.
 */
#include "AutoAnswerHost.h"

#include <QDialog>
#include <QPushButton>

int AutoAnswerHost::messageBox(const MessageBoxRequest &) {
    return IDOK;
}

int AutoAnswerHost::runModal(QDialog &dialog) {
    // Matches the object name, not the label.
    if (auto *next = dialog.findChild<QPushButton *>(QStringLiteral("Continue"))) {
        dialog.show();
        next->click();
        // Directly connected slots have run by now; a new dialog the click leaves open still holds
        // 0, which is Rejected, and so counts as cancelled.
        return dialog.result() == QDialog::Rejected ? IDCANCEL : dialog.result();
    }
    return IDCANCEL;
}

std::optional<QString> AutoAnswerHost::fileDialog(const FileDialogRequest &) {
    return std::nullopt;
}

std::optional<LOGFONT> AutoAnswerHost::fontDialog(QWidget *, const LOGFONT &) {
    return std::nullopt;
}

std::optional<COLORREF> AutoAnswerHost::colorDialog(QWidget *, COLORREF) {
    return std::nullopt;
}

bool AutoAnswerHost::printDialog(QWidget *, QPrinter &) {
    return false;
}

bool AutoAnswerHost::pageSetupDialog(QWidget *, QPrinter &) {
    return false;
}
