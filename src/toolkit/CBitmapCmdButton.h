// A command button whose caption is its bitmap. A click on the normal face sends the command id to the
// parent as the message number (wParam 0, lParam 0); when disabled the grayed twin face is shown in its
// place and a click on it does nothing.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QWidget>

class BitmapFaceButton;
class ButtonBitmaps;
class CMessageTarget;

inline constexpr UINT ID_SORT_DEPENDENCY = 0x8024;
inline constexpr UINT ID_SEARCH_DEPENDENCY = 0x8025;
inline constexpr UINT ID_PRINT_LISTING = 0x802C;
inline constexpr UINT ID_CANCEL_EDITS = 0x803F;
inline constexpr UINT ID_ADD_REC = 0x8040;
inline constexpr UINT ID_EDIT_REC = 0x8041;
inline constexpr UINT ID_DELETE_REC = 0x8042;
inline constexpr UINT ID_SORT_RECS = 0x804B;
inline constexpr UINT ID_SEARCH = 0x804C;
inline constexpr UINT ID_GEN_HELP = 0x804D;
inline constexpr UINT ID_LOAD_PICTURE = 0x80A7;
inline constexpr UINT ID_SAVE_PICTURE = 0x80A8;
inline constexpr UINT ID_DELETE_PICTURE = 0x80A9;
inline constexpr UINT ID_ZOOM_PICTURE = 0x80AA;
inline constexpr UINT ID_PRINT_INVOICE = 0x80AD;
inline constexpr UINT ID_ZOOM_TEXT = 0x80AE;
inline constexpr UINT ID_PRINT_TEXT = 0x80AF;

// A button's place in its parent as the forms give it: the right and bottom edges lie outside it.
struct ButtonRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CBitmapCmdButton : public QWidget {
    Q_OBJECT
public:
    // The parent receives the command when it is a message target; normalBitmap and grayedBitmap index
    // the button bitmap table.
    CBitmapCmdButton(QWidget *parent, UINT commandId, const ButtonRect &rect, int normalBitmap,
                     int grayedBitmap, const ButtonBitmaps &bitmaps);

    // TRUE shows the normal face, FALSE the grayed one.
    void Enable(bool enable);
    bool IsEnabledFace() const;

    UINT m_nCommandID = 0;
    int m_nNormalBitmap = 0;
    int m_nGrayedBitmap = 0;
    BitmapFaceButton *m_pNormal = nullptr;
    BitmapFaceButton *m_pGrayed = nullptr;

private:
    CMessageTarget *m_pParentWnd = nullptr;
};
