/*
 * Holds the main frame's menu, toolbar, shortcut keys and command texts as fixed tables, tied
 * together by the command id. Command 57601, for example, is a menu item, a toolbar button, the
 * target of Ctrl+O and the owner of a prompt and tool tip. Each table is built on its first use
 * and then stays unchanged. An id changed in one table must be changed in the others too, because
 * nothing here checks that they agree.
 */
#include "res/MainFrameResources.h"

#include <map>

// Popups and their items appear in the order listed, which does not follow the ids. The returned
// reference stays valid for the rest of the run, since the table is a function-local static. An
// entry with id 0 and a null text separates groups and has no command, so code that walks the
// items must test for it before using the text. The & marks the access key, and what follows the
// tab is only the shortcut's display text; the key itself is bound in MainAcceleratorResource.
const std::vector<PopupResource> &MainMenuResource() {
    static const std::vector<PopupResource> menu = {
        {"&Report",
         {{57600, "&New\tCtrl+N"},
          {57601, "&Open...\tCtrl+O"},
          {0, nullptr},
          {57616, "&Recent File"},
          {0, nullptr},
          {57665, "E&xit"}}},
        {"&View", {{59392, "&Toolbar"}, {59393, "&Status Bar"}}},
        {"Data&base Forms",
         {{32781, "S&uppliers"},
          {32789, "&Customers"},
          {32806, "C&ategories"},
          {32809, "&Shippers"},
          {32799, "&Employees"},
          {32797, "&Products"},
          {32798, "&Order Details + Invoicing"},
          {32800, "Orders &Received"}}},
        {"&Setups",
         {{32846, "Setup &Form Sizes "},
          {32847, "Setup Dependency &Table Displays"},
          {32853, "Setup Col.&Widths For PrintList.."},
          {32848, "Print &All Dotted Lines For Table Grids."},
          {32849, "Print All &Solid Lines For Table Grids."},
          {32851, "Print Grid Col And  &Header Separator Lines Only."},
          {32852, "Print Grid &Col Separator Lines Only."},
          {32850, "&Disable Printing Of All Grid Lines."}}},
        {"Se&curity", {{32855, "Setup &Passwords."}, {32856, "Setup User &Access Control."}}},
        {"Select &Database", {{32931, "&Open existing database."}, {32930, "&Create a new database."}}},
        {"Con&fig Database", {}, 32932},
        {"&Window",
         {{57648, "&New Window"}, {57650, "&Cascade"}, {57651, "&Tile"}, {57649, "&Arrange Icons"}}},
        {"&Help", {{57667, "&Help Topics"}, {0, nullptr}, {57664, "&About the Zarvo Orders Application..."}}},
    };
    return menu;
}

// Command ids from left to right, with 0 as a gap between groups, so a 0 must not be looked up as
// a command. Some buttons have no item in the main menu, such as 57603 and 32944, but each nonzero
// id here has an entry in CommandString.
const std::vector<UINT> &MainToolbarResource() {
    static const std::vector<UINT> toolbar = {
        57600, 57601, 57603, 57612, 32774, 0, 57635, 57634, 57637, 57607, 32944, 0,     32781, 32789, 32809,
        32806, 32799, 32797, 32798, 32800, 0, 57664, 57669, 0,     32846, 32847, 32853, 0,     32932};
    return toolbar;
}

// Maps key sequences to commands. Several commands have two: 57637 answers to both Ctrl+V and
// Shift+Insert, and 57643 to Ctrl+Z and Alt+Backspace. Each sequence occurs only once, and a new
// entry must keep to that, because Qt treats a sequence bound twice in the same context as
// ambiguous and triggers neither action normally.
const std::vector<AcceleratorResource> &MainAcceleratorResource() {
    static const std::vector<AcceleratorResource> accelerators = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), 57600},
        {QKeySequence(Qt::CTRL | Qt::Key_O), 57601},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 57603},
        {QKeySequence(Qt::CTRL | Qt::Key_P), 57607},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), 57643},
        {QKeySequence(Qt::CTRL | Qt::Key_X), 57635},
        {QKeySequence(Qt::CTRL | Qt::Key_C), 57634},
        {QKeySequence(Qt::CTRL | Qt::Key_V), 57637},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), 57643},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), 57635},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), 57634},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), 57637},
        {QKeySequence(Qt::Key_F6), 57680},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), 57681},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), 57669},
        {QKeySequence(Qt::Key_F1), 57670},
    };
    return accelerators;
}

// Each text holds the longer prompt, a line feed, then the short tool tip; CommandPrompt and
// CommandToolTip split it there. Every id in the main menu and toolbar tables has an entry, so a
// command added to either needs one here to show any text.
QString CommandString(UINT id) {
    static const std::map<UINT, const char *> strings = {
        {57600, "Create a new document\nNew"},
        {57601, "Open an existing document\nOpen"},
        {57603, "Save the active document\nSave"},
        {57607, "Print the active document\nPrint"},
        {57612, "Sends the document through electronic mail.\nSend  e-mail."},
        {57616, "Open this document"},
        {57634, "Copy the selection and put it on the Clipboard\nCopy"},
        {57635, "Cut the selection and put it on the Clipboard\nCut"},
        {57637, "Insert Clipboard contents\nPaste"},
        {57648, "Open another window for the active document\nNew Window"},
        {57649, "Arrange icons at the bottom of the window\nArrange Icons"},
        {57650, "Arrange windows so they overlap\nCascade Windows"},
        {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57664, "Display program information, version number and copyright\nAbout"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {57667, "List Help topics\nHelp Topics"},
        {57669, "Display help for clicked on buttons, menus and windows\nHelp"},
        {57670, "Display help for current task or command\nHelp"},
        {59392, "Show or hide the toolbar\nToggle ToolBar"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
        {32772, "Select font for printing\nSelect Printer Font"},
        {32773, "Set same font for printing and display\n Set same font for Text + Printer"},
        {32774, "Select Text Display Font\nSelect Display Font"},
        {32776, "Select the Header/Footer Font\nSelect Header/Footer Font"},
        {32781, "Open the Suppliers Form\nOpen Suppliers"},
        {32789, "Open the Customers Form\nOpen Customers"},
        {32806, "Open the Categories Form\nOpen Categories"},
        {32809, "Open the Shippers Form\nOpen Shippers"},
        {32799, "Open the Employees Form\nOpen Employees"},
        {32797, "Open the Products Form.\nOpen Products"},
        {32798, "Open the Order Details Form + Print Customer Invoice\nOpen Order Details + Invoicing"},
        {32800, "Open the Orders Received Form\nOpen Orders Received"},
        {32846, "Setup Form Sizes\nSetup Form Sizes"},
        {32847, "Setup Dependency Table Displays\nSetup Dependency Table Displays"},
        {32853, "Set Column Widths For PrintLists.\nSet Col.Widths For PrintLists."},
        {32848, "Print All Dotted Table Grid Lines.\n Print All Dotted Grid Lines."},
        {32849, "Print All Solid Table Grids Lines.\nPrint All Solid Grid Lines."},
        {32851,
         "Print Only The Grid Col. And Header Separator Lines.\nPrint Only Col. and Hdr.Separator Lines."},
        {32852, "Print Only The Grid Col. Separator Lines.\nPrint Only Col.Separator Lines."},
        {32850, "Disable Printing Of All The Grid Table Lines.\nDisable Printing Grid Lines."},
        {32855, "Setup the System and Application Passwords.\nSetup Passwords."},
        {32856, "Setup the Database Access Control for each User.\nSetup the Access Control List."},
        {32931, "Open a new database.\nOpen a new database."},
        {32930, "Create a new database from template.\nCreate new template database."},
        {32932, "Reconfigure the Table Column Properties.\nReconfig Column Properties"},
        {32944, "Select Special Characters From CharMap\nSelect Special CharMap Chars."},
    };
    // An unlisted id is no error: 57643, which has shortcut keys but no text, gives an empty
    // string, and so an empty prompt and tool tip. The table is read as Latin-1, so any text added
    // must keep to that character set.
    const auto found = strings.find(id);
    return found == strings.end() ? QString() : QString::fromLatin1(found->second);
}

QString CommandPrompt(UINT id) {
    // Takes the part before the first line feed: "Open an existing document" for 57601. A text
    // without a line feed, like that of 57616, comes back whole.
    return CommandString(id).section(QLatin1Char('\n'), 0, 0);
}

QString CommandToolTip(UINT id) {
    // Takes everything after the first line feed: "Open" for 57601, and nothing for 57616, which
    // has no second part. Spaces are kept, so the tip of 32773 starts with the blank that stands
    // in the table.
    return CommandString(id).section(QLatin1Char('\n'), 1);
}
