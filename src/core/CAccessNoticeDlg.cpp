/*
 * Shows one of two notices in the same dialog, chosen by the mode given to the constructor. The
 * constructor makes the buttons, lays out that mode's lines and records the size the dialog grew
 * to; OnInitDialog then uses that size to make the shorter layout for a missing database. OK,
 * Cancel and Help all end the dialog, and Help opens a help topic first.
 */
#include "core/CAccessNoticeDlg.h"

#include "platform/os/Help.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "res/Resources.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kHelpButtonId = 1154;
constexpr int kTextLeft = 52;
// Pixels taken off the recorded height in mode 1, which shows two lines where the refusal shows
// ten.
constexpr int kModeOneShortening = 120;
// The line height the lines' places were chosen for, and the room kept between them and the buttons.
constexpr int kPlacedLineHeight = 12;
constexpr int kGapBelowLines = 6;

QPushButton *MakeButton(QWidget *parent, const QString &text, const QString &name, const QRect &units) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(MapDialogRect(units));
    return button;
}

} // namespace

CAccessNoticeDlg::CAccessNoticeDlg(QWidget *parent, int mode) : CDialog(parent), m_nMode(mode) {
    setFixedSize(DialogUnitsToPixelsX(221), DialogUnitsToPixelsY(130));
    m_nCreateWidth = width();
    m_nCreateHeight = height();
    auto *icon = new QLabel(this);
    icon->setPixmap(LoadIconResource(307).pixmap(32, 32));
    icon->setGeometry(8, 8, 32, 32);
    m_btnOK = MakeButton(this, QStringLiteral("OK"), QStringLiteral("IDOK"), QRect(20, 108, 50, 14));
    m_btnOK->setDefault(true);
    m_btnCancel =
        MakeButton(this, QStringLiteral("Cancel"), QStringLiteral("IDCANCEL"), QRect(85, 108, 50, 14));
    m_btnHelp =
        MakeButton(this, QStringLiteral("Help"), QString::number(kHelpButtonId), QRect(150, 108, 50, 14));
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_btnHelp, &QPushButton::clicked, this, [this] { OnHelp(); });
    AddLines();
    DialogTextFit::GrowToChildren(this);
    // Recorded again after the growth, because OnInitDialog works out the short layout from these
    // two values and has to start from the final size.
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

// The lines keep their places, spread out as far as the font is higher than the one they were placed
// for; the buttons stay below them.
void CAccessNoticeDlg::AddLines() {
    // A font 18 pixels high gives 18 / 12 = 1.5, so the line placed at 23 moves to 35. A font of
    // 12 pixels or less keeps the factor at 1, so the lines are not squeezed together.
    const double spread = std::max(1.0, fontMetrics().height() / double(kPlacedLineHeight));
    int bottom = 0;
    for (const Line &line : LinesOf(m_nMode)) {
        QLabel *label = DialogTextFit::AddStaticText(
            this, QString::fromLatin1(line.text), QPoint(kTextLeft, qRound(line.y * spread)), RGB(0, 0, 0));
        bottom = std::max(bottom, label->geometry().bottom() + 1);
    }
    for (QPushButton *button : {m_btnOK, m_btnCancel, m_btnHelp})
        button->move(button->x(), std::max(button->y(), bottom + kGapBelowLines));
}

QList<CAccessNoticeDlg::Line> CAccessNoticeDlg::LinesOf(int mode) {
    // Only kDatabaseNotFound selects the question; every other mode value gets the refusal text.
    if (mode == kDatabaseNotFound)
        return {{11, "Could not find the SQLite database files !!"},
                {23, "Do you wish to find it yourself ?"}};
    return {
        {9, "You are not cleared to perform this operation  !!"},
        {33, "For multi users, contact your Administrator !! For,"},
        {45, "single users, look in the Linux \"User Accounts\""},
        {57, "settings (the name you log in with) for your Logon"},
        {69, "name. Select \"Security:Setup User Access Control\""},
        {81, "from the Application's menu bar, and add your logon"},
        {93, "name and privileges for each table."},
        {117, "NOTE : If you do not have a login name, create one !!"},
        {129, "If you are not a registered user then you cannot access"},
        {141, "the system !! (Linux)"},
    };
}

bool CAccessNoticeDlg::OnInitDialog() {
    setWindowTitle(ApplicationTitle());
    if (m_nMode == kDatabaseNotFound) {
        setFixedSize(m_nCreateWidth, m_nCreateHeight - kModeOneShortening);
        move(220, 172);
        const QSize buttonSize = m_btnOK->size();
        // The buttons hang from the new bottom edge: a recorded height of 260 shrinks to 140 and
        // puts them at 104. This replaces the places AddLines gave them, and the dialog is then
        // grown again in case they no longer fit.
        const int top = height() - 36;
        m_btnOK->setGeometry(QRect(QPoint(50, top), buttonSize));
        m_btnCancel->setGeometry(QRect(QPoint(128, top), buttonSize));
        m_btnHelp->setGeometry(QRect(QPoint(208, top), buttonSize));
        DialogTextFit::GrowToChildren(this);
    }
    return CDialog::OnInitDialog();
}

void CAccessNoticeDlg::OnHelp() {
    WinHelp(m_nMode == kDatabaseNotFound ? 98442 : 98441, HELP_CONTEXT);
    // Help closes the notice with the same result as OK, so a caller cannot tell the two apart.
    EndDialog(IDOK);
}
