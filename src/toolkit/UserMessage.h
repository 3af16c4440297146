// A message box the toolkit's rules decide on and the window that applies them shows: the validation
// refusals and the warnings about badly defined special columns.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

class QWidget;

struct UserMessage {
    QString text;
    // Empty: an application box (AfxMessageBox) with the application title.
    QString caption;
    UINT type = 0; // MB_OK
    // The box is owned by the grid that shows it rather than by the active window.
    bool ownedByGrid = false;

    // Shows the box; grid is the owner when ownedByGrid is set. Returns the pressed button.
    int Show(QWidget *grid) const;

    bool operator==(const UserMessage &) const = default;
};
