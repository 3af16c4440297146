/*
 * Shows a frameless dialog with a painted background, logo and note, whose two picture buttons end
 * it with IDOK for Continue or IDCANCEL for Exit.
 */
#include "core/CSplashDlg.h"

#include "core/CommandIds.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "res/Resources.h"
#include "toolkit/DrawingHelpers.h"

#include <QPainter>
#include <QPushButton>

namespace {

QPushButton *MakeFaceButton(CSplashDlg *dialog, const QString &text, UINT id, const QRect &rect, int face) {
    auto *button = new QPushButton(dialog);
    button->setObjectName(text);
    button->setAccessibleName(text);
    button->setProperty("commandId", id);
    button->setGeometry(rect);
    const QPixmap picture = LoadMappedBitmapResource(face, ToQColor(GetSysColor(COLOR_BTNFACE)));
    button->setIcon(picture);
    button->setIconSize(picture.size());
    return button;
}

} // namespace

CSplashDlg::CSplashDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(ApplicationTitle());
    // setWindowFlags replaces the whole set, so Qt::Dialog is repeated to keep this a top-level
    // dialog without a frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(DialogUnitsToPixelsX(302), DialogUnitsToPixelsY(177));
    // These are pixels, unlike the window's dialog units, and QRect counts both corners: 150 to
    // 223 is 74 wide and 249 to 271 is 23 high. Exit starts at 229, leaving 5 free pixels between
    // the two.
    m_pContinueButton = MakeFaceButton(this, QStringLiteral("Continue"), ID_SPLASH_CONTINUE,
                                       QRect(QPoint(150, 249), QPoint(223, 271)), IDB_SPLASH_CONTINUE);
    m_pExitButton = MakeFaceButton(this, QStringLiteral("Exit"), ID_SPLASH_EXIT,
                                   QRect(QPoint(229, 249), QPoint(302, 271)), IDB_SPLASH_EXIT);
    m_pContinueButton->setDefault(true);
    connect(m_pContinueButton, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
    connect(m_pExitButton, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
}

void CSplashDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(RGB(162, 192, 192)));
    // A failed load leaves the pixmap null, so the next paint tries again.
    if (m_logo.isNull())
        m_logo = LoadBitmapResource(IDB_SPLASH_LOGO);
    painter.drawPixmap(12, 10, m_logo);
    DrawTextAt(&painter, 33, 192, QStringLiteral("BEFORE CONTINUING, ENSURE THAT YOU ARE FAMILIAR WITH THE"),
               nullptr, RGB(0, 0, 0));
    DrawTextAt(&painter, 32, 208, QStringLiteral("STARTUP INSTRUCTIONS FOUND IN THE README FILE."), nullptr,
               RGB(0, 0, 0));
}
