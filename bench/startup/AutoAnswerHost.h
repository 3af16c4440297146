// A UI host for measuring: the start-up screen is continued and every box is answered OK, at once.
#pragma once

#include "platform/ui/UiHost.h"

class AutoAnswerHost : public UiHost {
public:
    int messageBox(const MessageBoxRequest &request) override;
    int runModal(QDialog &dialog) override;
    std::optional<QString> fileDialog(const FileDialogRequest &request) override;
    std::optional<LOGFONT> fontDialog(QWidget *parent, const LOGFONT &initial) override;
    std::optional<COLORREF> colorDialog(QWidget *parent, COLORREF initial) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool pageSetupDialog(QWidget *parent, QPrinter &printer) override;
};
