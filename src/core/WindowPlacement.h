// The main window's placement as the settings store keeps it ("FrameWndPos"): flags, show command,
// minimized and maximized positions and the normal rectangle (right and bottom exclusive).
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

inline constexpr UINT SW_HIDE = 0;
inline constexpr UINT SW_SHOWNORMAL = 1;
inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;
inline constexpr UINT SW_SHOW = 5;
inline constexpr UINT SW_MINIMIZE = 6;
inline constexpr UINT SW_SHOWMINNOACTIVE = 7;
inline constexpr UINT SW_RESTORE = 9;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x2;

struct WINDOWPLACEMENT {
    UINT length = 0;
    UINT flags = 0;
    UINT showCmd = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    int normalLeft = 0;
    int normalTop = 0;
    int normalRight = 0;
    int normalBottom = 0;

    // The ten numbers joined by ",".
    QString Format() const;
    // Fills this from text; false (this unchanged) unless ten numbers parse. Numbers after the tenth
    // are ignored.
    bool Parse(const QString &text);
};
