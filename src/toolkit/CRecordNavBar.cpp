/*
 * Draws four record arrows as pairs of overlaid buttons, a live one and a grayed one, and shows
 * one of each pair. A click on a live arrow moves nothing here: it sends WM_GRID_NAVIGATE to the
 * parent, and MoveGrid turns the arrow id of such a message into a move of a grid. SetPosition
 * picks the faces again from the record position it is given.
 */
#include "toolkit/CRecordNavBar.h"

#include "platform/ui/CMessageTarget.h"
#include "toolkit/BitmapFaceButton.h"
#include "toolkit/ButtonBitmaps.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordGridCore.h"

namespace {

constexpr int kArrowSize = 18;

} // namespace

CRecordNavBar::CRecordNavBar(QWidget *parent, UINT id, int x, int y, const ButtonBitmaps &bitmaps)
    : QWidget(parent), m_nBarID(id), m_pParentWnd(dynamic_cast<CMessageTarget *>(parent)) {
    // Four arrows of 18 pixels side by side, plus one pixel each way: 4 * 18 + 1 = 73 and 18 + 1 =
    // 19.
    setGeometry(x, y, 73, 19);
    m_pFirst = CreateArrow("First", ID_REC_FIRST, 0, 24, false, bitmaps);
    m_pFirstGrayed = CreateArrow("FirstGrayed", 32948, 0, 25, true, bitmaps);
    m_pNext = CreateArrow("Next", ID_REC_NEXT, 18, 29, false, bitmaps);
    m_pNextGrayed = CreateArrow("NextGrayed", 32949, 18, 28, true, bitmaps);
    m_pPrev = CreateArrow("Prev", ID_REC_PREV, 36, 31, false, bitmaps);
    m_pPrevGrayed = CreateArrow("PrevGrayed", 32950, 36, 30, true, bitmaps);
    m_pLast = CreateArrow("Last", ID_REC_LAST, 54, 27, false, bitmaps);
    m_pLastGrayed = CreateArrow("LastGrayed", 32951, 54, 26, true, bitmaps);
}

BitmapFaceButton *CRecordNavBar::CreateArrow(const char *text, UINT id, int left, int bitmap, bool grayed,
                                             const ButtonBitmaps &bitmaps) {
    auto *button = new BitmapFaceButton(this, QLatin1String(text), id, QRect(left, 0, kArrowSize, kArrowSize),
                                        bitmaps.Bitmap(bitmap));
    // Until the first SetPosition the live faces show; the grayed ones get no click handler.
    button->setVisible(!grayed);
    if (!grayed) {
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { SendMessage(m_pParentWnd, WM_GRID_NAVIGATE, id, LPARAM(m_nBarID)); });
    }
    return button;
}

void CRecordNavBar::ShowEnabled(BitmapFaceButton *normal, BitmapFaceButton *grayed, bool enabled) {
    normal->setVisible(enabled);
    grayed->setVisible(!enabled);
}

// Both are zero-based, and last is -1 for no records, which grays all four. With a single record
// (0, 0) only First stays live; at 0 of last 5 only Prev is grayed.
void CRecordNavBar::SetPosition(int current, int last) {
    const bool empty = last == -1;
    const bool atFirst = current == 0;
    const bool atLast = current == last;
    ShowEnabled(m_pFirst, m_pFirstGrayed, !empty);
    ShowEnabled(m_pNext, m_pNextGrayed, !empty && !atLast);
    ShowEnabled(m_pPrev, m_pPrevGrayed, !empty && !atFirst);
    ShowEnabled(m_pLast, m_pLastGrayed, !empty && !(atFirst && atLast));
}

void CRecordNavBar::MoveGrid(RecordGridCore &grid, UINT arrowId) {
    switch (arrowId) {
    case ID_REC_FIRST:
        grid.MoveFirst();
        break;
    case ID_REC_NEXT:
        grid.MoveNext();
        break;
    case ID_REC_PREV:
        grid.MovePrev();
        break;
    case ID_REC_LAST:
        grid.MoveLast();
        break;
    // An id that is not a live arrow's leaves the grid where it is.
    default:
        break;
    }
}
