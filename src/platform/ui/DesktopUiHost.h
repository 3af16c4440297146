// The host of the running program: real Qt dialogs, modal to their owner.
#pragma once

#include "platform/ui/UiHost.h"

class DesktopUiHost : public UiHost {
public:
    int messageBox(const MessageBoxRequest &request) override;
    int runModal(QDialog &dialog) override;
    std::optional<QString> fileDialog(const FileDialogRequest &request) override;
    std::optional<LOGFONT> fontDialog(QWidget *parent, const LOGFONT &initial) override;
    std::optional<COLORREF> colorDialog(QWidget *parent, COLORREF initial) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool pageSetupDialog(QWidget *parent, QPrinter &printer) override;
};
