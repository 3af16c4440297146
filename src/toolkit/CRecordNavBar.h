// The record navigation bar: First, Next, Prev and Last arrows over a grid. A click on an enabled arrow
// sends WM_GRID_NAVIGATE to the parent (wParam the arrow's id, lParam the bar's id). An arrow that cannot
// move is shown by its grayed twin, which does nothing when clicked.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QWidget>

#include <array>

class BitmapFaceButton;
class ButtonBitmaps;
class CMessageTarget;
class RecordGridCore;

inline constexpr UINT ID_REC_FIRST = 32777;
inline constexpr UINT ID_REC_NEXT = 32778;
inline constexpr UINT ID_REC_PREV = 32779;
inline constexpr UINT ID_REC_LAST = 32780;

class CRecordNavBar : public QWidget {
    Q_OBJECT
public:
    // The bar takes 73 by 19 pixels at (x, y); the parent receives the messages when it is a message
    // target. The arrows show the bitmaps 24 to 31 of the table.
    CRecordNavBar(QWidget *parent, UINT id, int x, int y, const ButtonBitmaps &bitmaps);

    // The move an arrow's WM_GRID_NAVIGATE asks of the grid; any other id moves nothing.
    static void MoveGrid(RecordGridCore &grid, UINT arrowId);

    // Shows the arrows for record position current of 0 to last (last -1: no records).
    void SetPosition(int current, int last);

    UINT m_nBarID = 0;
    BitmapFaceButton *m_pFirst = nullptr;
    BitmapFaceButton *m_pNext = nullptr;
    BitmapFaceButton *m_pPrev = nullptr;
    BitmapFaceButton *m_pLast = nullptr;
    BitmapFaceButton *m_pFirstGrayed = nullptr;
    BitmapFaceButton *m_pNextGrayed = nullptr;
    BitmapFaceButton *m_pPrevGrayed = nullptr;
    BitmapFaceButton *m_pLastGrayed = nullptr;

private:
    BitmapFaceButton *CreateArrow(const char *text, UINT id, int left, int bitmap, bool grayed,
                                  const ButtonBitmaps &bitmaps);
    static void ShowEnabled(BitmapFaceButton *normal, BitmapFaceButton *grayed, bool enabled);

    CMessageTarget *m_pParentWnd = nullptr;
};
