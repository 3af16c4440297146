// Command ids of the main frame's menus, toolbar and accelerators, and of the application's own
// commands. The numbers are the system's.
#pragma once

#include "platform/ui/WinTypes.h"

// Framework commands.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
// Save, Print and Send Mail are listed in RequiredCommands(): a subsystem registers their work in
// CoreHooks::commands under these ids, and CoreHooks::Missing() names those without an entry.
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_SEND_MAIL = 57612;
// First and last id of the recent-file entries, both included: 57625 - 57616 + 1 makes room for
// ten files.
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_FILE_MRU_LAST = 57625;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_WINDOW_NEW = 57648;
inline constexpr UINT ID_WINDOW_ARRANGE = 57649;
inline constexpr UINT ID_WINDOW_CASCADE = 57650;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_HELP_FINDER = 57667;
inline constexpr UINT ID_CONTEXT_HELP = 57669;
inline constexpr UINT ID_HELP = 57670;
inline constexpr UINT ID_HELP_INDEX = 57671;
inline constexpr UINT ID_NEXT_PANE = 57680;
inline constexpr UINT ID_PREV_PANE = 57681;
// The framework gives its toolbar and status bar windows these same numbers (0xE800 and 0xE801),
// so one id both names a bar and toggles it.
inline constexpr UINT ID_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;
// Status bar panes for the Caps Lock, Num Lock and Scroll Lock states, not menu commands.
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;

// The system commands of a child window that its keys send: Ctrl+F6, Ctrl+Shift+F6, Ctrl+F4.
inline constexpr UINT SC_NEXTWINDOW = 0xF040;
// Windows uses the low four bits of a WM_SYSCOMMAND parameter itself, so they are zero here and a
// received value is masked with 0xFFF0 before it is compared.
inline constexpr UINT SC_PREVWINDOW = 0xF050;
inline constexpr UINT SC_CLOSE = 0xF060;

// The application's commands.
inline constexpr UINT ID_FILE_PAGE_SETUP = 32771;
inline constexpr UINT ID_SELECT_TEXT_FONT = 32774;
// The form ids have gaps and follow no table order, so a form has to be looked up by its id, not
// reckoned as an offset from the first.
inline constexpr UINT ID_FORM_SUPPLIERS = 32781;
inline constexpr UINT ID_FORM_CUSTOMERS = 32789;
inline constexpr UINT ID_FORM_PRODUCTS = 32797;
inline constexpr UINT ID_FORM_ORDER_DETAILS = 32798;
inline constexpr UINT ID_FORM_EMPLOYEES = 32799;
inline constexpr UINT ID_FORM_ORDERS = 32800;
inline constexpr UINT ID_FORM_CATEGORIES = 32806;
inline constexpr UINT ID_FORM_SHIPPERS = 32809;
// Also in RequiredCommands(), as are the dependency displays, the print column widths, the text
// font and Config Database.
inline constexpr UINT ID_SETUP_FORM_SIZES = 32846;
inline constexpr UINT ID_SETUP_DEPENDENCY_DISPLAYS = 32847;
inline constexpr UINT ID_PRINT_DOTTED_LINES = 32848;
inline constexpr UINT ID_PRINT_SOLID_LINES = 32849;
inline constexpr UINT ID_PRINT_NO_GRID_LINES = 32850;
inline constexpr UINT ID_PRINT_COL_HEADER_LINES = 32851;
inline constexpr UINT ID_PRINT_COL_LINES = 32852;
inline constexpr UINT ID_SETUP_PRINT_COL_WIDTHS = 32853;
inline constexpr UINT ID_SETUP_PASSWORDS = 32855;
inline constexpr UINT ID_SETUP_ACCESS_CONTROL = 32856;
inline constexpr UINT ID_CREATE_DATABASE = 32930;
inline constexpr UINT ID_OPEN_DATABASE = 32931;
inline constexpr UINT ID_CONFIG_DATABASE = 32932;
inline constexpr UINT ID_CHARMAP = 32944;
inline constexpr UINT ID_SPLASH_CONTINUE = 32945;
inline constexpr UINT ID_SPLASH_EXIT = 32946;

// The main frame's menu, toolbar, accelerators and title.
inline constexpr UINT IDR_MAINFRAME = 300;
