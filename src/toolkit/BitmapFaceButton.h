// One face of a bitmap control: a push button that shows only its bitmap, centred in a raised frame.
// It takes no focus and never draws a default-button frame.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QAbstractButton>
#include <QPixmap>

class BitmapFaceButton : public QAbstractButton {
    Q_OBJECT
public:
    // text is the face's window text ("Normal", "FirstGrayed", ...); bitmap may be null (no image).
    BitmapFaceButton(QWidget *parent, const QString &text, UINT id, const QRect &rect, const QPixmap *bitmap);

    UINT Id() const { return m_nID; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UINT m_nID = 0;
    QPixmap m_bitmap;
};
