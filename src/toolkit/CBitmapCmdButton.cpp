/*
 * Stacks two bitmap-faced child buttons of equal size in one widget and shows one of them at a
 * time. The constructor places the widget, builds both faces and wires only the normal one to the
 * parent; Enable then swaps which face is visible.
 */
#include "toolkit/CBitmapCmdButton.h"

#include "platform/ui/CMessageTarget.h"
#include "toolkit/BitmapFaceButton.h"
#include "toolkit/ButtonBitmaps.h"

CBitmapCmdButton::CBitmapCmdButton(QWidget *parent, UINT commandId, const ButtonRect &rect, int normalBitmap,
                                   int grayedBitmap, const ButtonBitmaps &bitmaps)
    : QWidget(parent), m_nCommandID(commandId), m_nNormalBitmap(normalBitmap), m_nGrayedBitmap(grayedBitmap),
      m_pParentWnd(dynamic_cast<CMessageTarget *>(parent)) {
    // The right and bottom edges lie outside, so plain differences give the size: left 10 and
    // right 34 make 24 pixels.
    setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    const QRect face(0, 0, width(), height());
    m_pNormal =
        new BitmapFaceButton(this, QStringLiteral("Normal"), 32952, face, bitmaps.Bitmap(normalBitmap));
    m_pGrayed =
        new BitmapFaceButton(this, QStringLiteral("Grayed"), 32953, face, bitmaps.Bitmap(grayedBitmap));
    m_pGrayed->hide();
    connect(m_pNormal, &QAbstractButton::clicked, this,
            [this] { SendMessage(m_pParentWnd, m_nCommandID, 0, 0); });
}

void CBitmapCmdButton::Enable(bool enable) {
    if (!m_pNormal || !m_pGrayed)
        return;
    m_pNormal->setVisible(enable);
    m_pGrayed->setVisible(!enable);
}

bool CBitmapCmdButton::IsEnabledFace() const {
    // isHidden tells the face's own state, so the answer holds even while the parent window is not
    // on screen.
    return m_pNormal && !m_pNormal->isHidden();
}
