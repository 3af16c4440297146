// What the system asks of an open or save file dialog.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

class QWidget;

inline constexpr UINT OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr UINT OFN_HIDEREADONLY = 0x00000004;
inline constexpr UINT OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr UINT OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr UINT OFN_CREATEPROMPT = 0x00002000;

struct FileDialogRequest {
    bool open = true;
    QWidget *parent = nullptr;
    QString title;      // empty: the toolkit's own
    QString defaultExt; // with or without the leading dot
    QString fileName;   // initial name; a pattern such as "*.mdb" only narrows the list
    QString filter;     // "Text|*.x|Other|*.y;*.z||"
    UINT flags = 0;
};
