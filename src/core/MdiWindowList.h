// The list of open child windows at the end of the Window menu, as a desktop program has it: one
// numbered entry each, the current one checked; choosing an entry makes that window current. Past
// nine windows the ninth entry is the current window when it comes later, and "More Windows..." lists
// them all.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QMenu;

class MdiWindowList {
public:
    // Rebuilds the list in the menu (call it as the menu is about to show).
    static void Fill(QMenu &menu, QMdiArea &area);
    // Brings the window back from an icon and makes it current.
    static void Activate(QMdiArea &area, QMdiSubWindow &window);
};
