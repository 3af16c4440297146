/*
 * Builds either a Find or a Replace dialog, depending on whether a replace action was given.
 * Controls that only one form has stay null in the other, and the shared code tests for that. Each
 * search button reads the controls into a new request at the moment of the click and passes it to
 * its action, so the dialog itself does no searching and stays open.
 */
#include "reports/CFindReplaceDlg.h"

#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <typename Control> Control *Place(Control *control, const QRect &units) {
    control->setGeometry(MapDialogRect(units));
    return control;
}

// The label starts at 4 and ends two units before the box: with left at 47 it is 41 wide and ends
// at 45. As the box is its buddy, the label's Alt key moves the focus there.
QLineEdit *AddField(QWidget *parent, const char *label, int top, int left, int width) {
    auto *text = Place(new QLabel(QString::fromLatin1(label), parent), QRect(4, top + 2, left - 6, 8));
    auto *edit = Place(new QLineEdit(parent), QRect(left, top, width, 12));
    text->setBuddy(edit);
    return edit;
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(const ReportFindRequest &initial, Actions actions, QWidget *parent)
    : CDialog(parent), m_actions(std::move(actions)) {
    if (m_actions.replace)
        BuildReplace();
    else
        BuildFind();
    m_pWhat->setText(initial.what);
    if (m_pWith)
        m_pWith->setText(initial.with);
    m_pWholeWord->setChecked(initial.wholeWord);
    m_pMatchCase->setChecked(initial.matchCase);
    // Only the Find form has direction buttons; m_pDown and m_pUp are set together or not at all.
    if (m_pDown)
        (initial.down ? m_pDown : m_pUp)->setChecked(true);
    connect(m_pWhat, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // The initial text was set before the signal was connected, so the buttons need this first
    // call to match it.
    UpdateButtons();
    DialogTextFit::SpreadToTexts(this);
}

void CFindReplaceDlg::BuildFind() {
    setWindowTitle(QStringLiteral("Find"));
    setFixedSize(DialogUnitsToPixelsX(236), DialogUnitsToPixelsY(62));
    m_pWhat = AddField(this, "Fi&nd what:", 7, 47, 128);
    m_pWholeWord =
        Place(new QCheckBox(QStringLiteral("Match &whole word only"), this), QRect(4, 26, 100, 12));
    m_pMatchCase = Place(new QCheckBox(QStringLiteral("Match &case"), this), QRect(4, 42, 64, 12));
    auto *direction = Place(new QGroupBox(QStringLiteral("Direction"), this), QRect(106, 26, 74, 28));
    // As children of the group box the two buttons exclude each other, and their positions count
    // from its corner, not the dialog's.
    m_pUp = new QRadioButton(QStringLiteral("&Up"), direction);
    m_pUp->setGeometry(MapDialogRect(QRect(4, 12, 28, 10)));
    m_pDown = new QRadioButton(QStringLiteral("&Down"), direction);
    m_pDown->setGeometry(MapDialogRect(QRect(32, 12, 40, 10)));
    AddButton("&Find Next", QRect(182, 5, 50, 14), m_actions.findNext)->setDefault(true);
    AddButton("Cancel", QRect(182, 23, 50, 14), {});
}

void CFindReplaceDlg::BuildReplace() {
    setWindowTitle(QStringLiteral("Replace"));
    setFixedSize(DialogUnitsToPixelsX(230), DialogUnitsToPixelsY(94));
    m_pWhat = AddField(this, "Fi&nd what:", 7, 54, 114);
    m_pWith = AddField(this, "Re&place with:", 24, 54, 114);
    m_pWholeWord =
        Place(new QCheckBox(QStringLiteral("Match &whole word only"), this), QRect(5, 46, 104, 12));
    m_pMatchCase = Place(new QCheckBox(QStringLiteral("Match &case"), this), QRect(5, 62, 59, 12));
    AddButton("&Find Next", QRect(174, 4, 50, 14), m_actions.findNext)->setDefault(true);
    AddButton("&Replace", QRect(174, 21, 50, 14), m_actions.replace);
    AddButton("Replace &All", QRect(174, 38, 50, 14), m_actions.replaceAll);
    AddButton("Cancel", QRect(174, 55, 50, 14), {});
}

QPushButton *CFindReplaceDlg::AddButton(const char *text, const QRect &units, const Action &action) {
    auto *button = Place(new QPushButton(QString::fromLatin1(text), this), units);
    // Otherwise a focused button would take over the Enter key from the default one; the callers
    // set Find Next as default afterwards.
    button->setAutoDefault(false);
    // An empty action is what marks the Cancel button, so findNext must be given in both forms,
    // and replaceAll along with replace.
    if (!action) {
        button->setObjectName(QStringLiteral("IDCANCEL"));
        connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
        return button;
    }
    m_searchButtons.append(button);
    // The action is copied into the handler, while Request() runs at each click and so sees the
    // current texts and boxes.
    connect(button, &QPushButton::clicked, this, [this, action] { action(Request()); });
    return button;
}

void CFindReplaceDlg::UpdateButtons() {
    // An empty search text disables all searching and replacing; Cancel is not in this list and
    // stays usable.
    for (QPushButton *button : m_searchButtons)
        button->setEnabled(!m_pWhat->text().isEmpty());
}

ReportFindRequest CFindReplaceDlg::Request() const {
    ReportFindRequest request;
    request.what = m_pWhat->text();
    if (m_pWith)
        request.with = m_pWith->text();
    request.wholeWord = m_pWholeWord->isChecked();
    request.matchCase = m_pMatchCase->isChecked();
    // The Replace form has no Up button and therefore always asks for a downward search.
    request.down = !m_pUp || !m_pUp->isChecked();
    return request;
}
