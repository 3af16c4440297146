// The private messages between the grid cells, the record grid, the navigation bar and the window that
// owns them (WM_USER + 0x64 to WM_USER + 0x6F, and WM_USER + 0x72). Every one is sent, never posted;
// wParam is the sender's id except for the two cell-to-grid messages.
#pragma once

#include "platform/ui/WinTypes.h"

inline constexpr UINT WM_CELL_KEY = 0x464;           // cell -> grid: virtual key, repeat << 16 | flags
inline constexpr UINT WM_CELL_CLICK = 0x465;         // cell -> grid: row, visible column; non-zero drops it
inline constexpr UINT WM_GRID_NAVIGATE = 0x466;      // navigation bar -> parent: arrow id, bar id
inline constexpr UINT WM_GRID_STATECHANGED = 0x467;  // grid -> parent: grid id, 0
inline constexpr UINT WM_GRID_EDITNOTIFY = 0x468;    // grid -> parent: grid id, field or "CANCEL"
inline constexpr UINT WM_GRID_DBLCLK = 0x469;        // cell -> grid: column; grid -> parent: id, field
inline constexpr UINT WM_GRID_ACTIVATED = 0x46A;     // cell -> grid's owner: grid id, 0
inline constexpr UINT WM_GRID_RECORDCHANGED = 0x46B; // grid -> parent: grid id, 0 or 1 (new blank row)
inline constexpr UINT WM_GRID_HASPENDING = 0x46C;    // grid -> parent: 0, 0; non-zero: owner's own data
inline constexpr UINT WM_GRID_BEFOREUPDATE = 0x46D;  // grid -> parent: grid id, 0; cascade now
inline constexpr UINT WM_GRID_KEYCHANGE = 0x46E;     // grid -> parent: grid id, field << 16 | code
inline constexpr UINT WM_GRID_ADDREFUSED = 0x46F;    // grid -> parent: grid id, 0; non-zero: no add mode
inline constexpr UINT WM_GRID_AFTERUPDATE = 0x472;   // grid -> parent: grid id, 0; record written, save open

// Codes in the low word of WM_GRID_KEYCHANGE's lParam.
inline constexpr int GRID_KEY_LINKED_CHANGE = 10; // a linked column's text is about to be committed
inline constexpr int GRID_KEY_NOTICE = 20;        // the field or mode changed, or a save begins
inline constexpr int GRID_KEY_DELETE = 30;        // the record is about to be deleted, field 0 linked

// Virtual keys a cell hands to its grid with WM_CELL_KEY (and the ones it keeps for itself).
inline constexpr UINT VK_TAB = 0x09; // the next field
// Shift+Tab, the previous field: Windows gives it no key of its own, so the cells hand it on with a
// code the virtual keys leave unused.
inline constexpr UINT VK_BACKTAB = 0x0A;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;

// Scroll-bar requests of the grid's record and field bars.
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_ENDSCROLL = 8;

inline constexpr LPARAM MakeKeyChangeParam(int field, int code) {
    return LPARAM((field & 0xFFFF) << 16 | (code & 0xFFFF));
}
inline constexpr int KeyChangeField(LPARAM lParam) {
    return int((lParam >> 16) & 0xFFFF);
}
inline constexpr int KeyChangeCode(LPARAM lParam) {
    return int(lParam & 0xFFFF);
}
