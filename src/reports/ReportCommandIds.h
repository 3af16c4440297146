// Command ids of the report menu (resource 301) that the main menu does not have.
#pragma once

#include "platform/ui/WinTypes.h"

inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_EDIT_CLEAR = 57632;
inline constexpr UINT ID_EDIT_FIND = 57636;
inline constexpr UINT ID_EDIT_REPEAT = 57640;
inline constexpr UINT ID_EDIT_REPLACE = 57641;
inline constexpr UINT ID_EDIT_SELECT_ALL = 57642;
inline constexpr UINT ID_SELECT_PRINTER_FONT = 32772;
inline constexpr UINT ID_MIRROR_DISPLAY_FONT = 32773;
inline constexpr UINT ID_SELECT_HEADER_FONT = 32776;
