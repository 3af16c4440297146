// Menu 300, toolbar 300, accelerators 300 and the command strings (status-bar prompt, then the tool tip
// after "\n") of the main frame.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QKeySequence>
#include <QString>

#include <vector>

struct MenuItemResource {
    UINT id; // 0 for a separator
    const char *text;
};

struct PopupResource {
    const char *text;
    std::vector<MenuItemResource> items;
    UINT command = 0; // a top-level item that is a command of its own has no items
};

struct AcceleratorResource {
    QKeySequence keys;
    UINT id;
};

const std::vector<PopupResource> &MainMenuResource();
// Command ids in order, 0 for a separator.
const std::vector<UINT> &MainToolbarResource();
const std::vector<AcceleratorResource> &MainAcceleratorResource();
// The prompt and tool tip of a command; empty when it has none.
QString CommandString(UINT id);
QString CommandPrompt(UINT id);
QString CommandToolTip(UINT id);
