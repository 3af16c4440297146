#include "core/CAboutDlg.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "res/Resources.h"
#include "toolkit/DrawingHelpers.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget *parent) : CDialog(parent) {
    setFixedSize(DialogUnitsToPixelsX(223), DialogUnitsToPixelsY(124));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(186, 2, 32, 14)));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    for (int i = 0; i < 2; ++i) {
        auto *group = new QGroupBox(this);
        group->setGeometry(MapDialogRect(QRect(31, 45, 160, 70)));
        group->lower();
    }
}

int CAboutDlg::LogoFor(COLORREF buttonFace) {
    return buttonFace == RGB(192, 192, 192) ? IDB_ABOUT_LOGO_CLASSIC : IDB_ABOUT_LOGO;
}

bool CAboutDlg::OnInitDialog() {
    setWindowTitle(ApplicationTitle());
    return CDialog::OnInitDialog();
}

void CAboutDlg::paintEvent(QPaintEvent *event) {
    CDialog::paintEvent(event);
    QPainter painter(this);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    painter.drawPixmap(7, 8, LoadMappedBitmapResource(LogoFor(face), ToQColor(face)));
    const COLORREF black = RGB(0, 0, 0);
    DrawTextAt(&painter, 131, 28, QStringLiteral("Version 6.00"), nullptr, black);
    DrawTextAt(&painter, 131, 42, QStringLiteral("Order management for small traders"), nullptr, black);
    DrawTextAt(&painter, 59, 96, QStringLiteral("Platforms          :   All Microsoft Windows"), nullptr,
               black);
    DrawTextAt(&painter, 59, 124, QStringLiteral("Runs here on Linux with Qt, SQLite and libsodium"), nullptr,
               black);
}
