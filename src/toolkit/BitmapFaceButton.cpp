/*
 * Paints a push button by hand: the background, a two-line bevel that depends on the pressed
 * state, then the centred bitmap. QAbstractButton tracks the press, and the widget keeps its own
 * QPixmap, so the caller's pointer is used only during construction.
 */
#include "toolkit/BitmapFaceButton.h"

#include "platform/ui/Colors.h"
#include "toolkit/DrawingHelpers.h"

#include <QPainter>

BitmapFaceButton::BitmapFaceButton(QWidget *parent, const QString &text, UINT id, const QRect &rect,
                                   const QPixmap *bitmap)
    : QAbstractButton(parent), m_nID(id) {
    setText(text);
    setObjectName(text);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(rect);
    if (bitmap)
        m_bitmap = *bitmap;
}

void BitmapFaceButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
    const bool down = isDown();
    if (down) {
        DrawFrameLines(&painter, 0, 0, w, h, RGB(0, 0, 0), RGB(255, 255, 255));
        DrawFrameLines(&painter, 1, 1, w - 1, h - 1, RGB(128, 128, 128), RGB(192, 192, 192));
    } else {
        DrawFrameLines(&painter, 0, 0, w, h, RGB(255, 255, 255), RGB(0, 0, 0));
        DrawFrameLines(&painter, 1, 1, w - 1, h - 1, RGB(223, 223, 223), RGB(128, 128, 128));
    }
    if (m_bitmap.isNull())
        return;
    // A pressed face moves its picture one pixel down and right, as push buttons do.
    const int shift = down ? 1 : 0;
    // A 68 by 17 picture in a 74 by 23 button starts at (3, 3), or at (4, 4) while pressed.
    const QPoint origin((w - m_bitmap.width()) / 2 + shift, (h - m_bitmap.height()) / 2 + shift);
    // Keeps a picture larger than the face off the two-pixel bevel.
    painter.setClipRect(QRect(2, 2, w - 4, h - 4));
    painter.drawPixmap(origin, m_bitmap);
}
