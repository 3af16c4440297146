// The list of open child windows at the end of the Window menu, as a desktop program has it: one
// numbered entry each, the current one checked; choosing an entry makes that window current.
#pragma once

class QMdiArea;
class QMenu;

class MdiWindowList {
public:
    // Rebuilds the list in the menu (call it as the menu is about to show).
    static void Fill(QMenu &menu, QMdiArea &area);
};
