/*
 * Builds the about box in its constructor, which places the button, the texts and the frame in
 * dialog units and then lets the dialog grow to what the font needed. The picture is not a child
 * widget: paintEvent draws it straight onto the dialog at each repaint, so it follows the
 * button-face colour in force at that moment.
 */
#include "core/CAboutDlg.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "res/Resources.h"
#include "toolkit/DrawingHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kFrameMargin = 8;

struct AboutText {
    int x;
    int y;
    const char *text;
};

const AboutText kTexts[] = {
    {131, 28, "Version 6.00"},
    {131, 42, "Order management for small traders"},
    {59, 96, "Platforms          :   Linux"},
    {59, 124, "Runs here on Linux with Qt, SQLite and libsodium"},
};

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : CDialog(parent) {
    setFixedSize(DialogUnitsToPixelsX(223), DialogUnitsToPixelsY(124));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(186, 2, 32, 14)));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    const QFont font = StockVariableFont();
    int right = 0;
    for (const AboutText &text : kTexts) {
        const QLabel *label = DialogTextFit::AddStaticText(this, QString::fromLatin1(text.text),
                                                           QPoint(text.x, text.y), RGB(0, 0, 0), &font);
        right = std::max(right, label->geometry().right() + 1);
    }
    // The frame holds the notes whatever room the font gives them.
    const QRect frame = MapDialogRect(QRect(31, 45, 160, 70));
    // Both boxes take the same rectangle. They are made after the labels and would stack above
    // them, so lower() sends each one behind.
    for (int i = 0; i < 2; ++i) {
        auto *group = new QGroupBox(this);
        // The frame only widens, never narrows. With text ending at right = 300 and frame.right()
        // = 279, it grows by 300 + 8 - 279 - 1 = 28 pixels, which leaves the 8 pixel margin.
        group->setGeometry(frame.adjusted(0, 0, std::max(0, right + kFrameMargin - frame.right() - 1), 0));
        group->lower();
    }
    DialogTextFit::GrowToChildren(this);
}

int CAboutDlg::LogoFor(COLORREF buttonFace) {
    // The match is exact: a face of 191, 192, 192 already takes the other picture.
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
}
