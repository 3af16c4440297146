// The one place every modal interaction goes through: the desktop shows Qt dialogs, tests install a
// scripted host that answers them.
#pragma once

#include "platform/ui/Colors.h"
#include "platform/ui/FileDialogRequest.h"
#include "platform/ui/Logfont.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

struct MessageBoxRequest {
    QWidget *owner = nullptr;
    QString text;
    QString caption;
    UINT type = MB_OK;
};

class UiHost {
public:
    virtual ~UiHost() = default;

    // Returns the pressed button's IDOK…IDNO.
    virtual int messageBox(const MessageBoxRequest &request) = 0;
    // Runs an already prepared dialog modally; returns its end code (IDCANCEL when rejected).
    virtual int runModal(QDialog &dialog) = 0;
    // The chosen full path, or nothing on Cancel.
    virtual std::optional<QString> fileDialog(const FileDialogRequest &request) = 0;
    virtual std::optional<LOGFONT> fontDialog(QWidget *parent, const LOGFONT &initial) = 0;
    virtual std::optional<COLORREF> colorDialog(QWidget *parent, COLORREF initial) = 0;
    // Both edit the printer in place; false on Cancel.
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;
    virtual bool pageSetupDialog(QWidget *parent, QPrinter &printer) = 0;
};

// The installed host; the desktop host unless another one was installed.
UiHost &CurrentUiHost();
// Installs host (not owned; null restores the desktop host) and returns the one it replaces.
UiHost *InstallUiHost(UiHost *host);
