/*
 * Lets the user pick the sort columns, their precedence and one direction, writing each click to
 * the SearchSortBlock. UpdateData moves state between the widgets and the m_b fields by way of
 * DoDataExchange: true reads the widgets, false sets them. The click handlers read first, then
 * change the block and, where one click affects another box, write the fields back. OnInitDialog
 * loads the fields from the block, and OnOK has only to confirm, since the block is already up to
 * date.
 */
#include "toolkit/CSortOptionsDlg.h"

#include "platform/os/WindowHelp.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/SearchSortDlgLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

QPushButton *AddButton(QWidget *dialog, const QString &text, int x, int id) {
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(MapDialogRect(QRect(x, 154, 40, 14)));
    DialogTextFit::WidenToText(button);
    return button;
}

QCheckBox *AddBox(QWidget *dialog, int id, const QRect &units) {
    auto *box = new QCheckBox(dialog);
    box->setObjectName(QString::number(id));
    box->setGeometry(MapDialogRect(units));
    return box;
}

std::array<QCheckBox *, SearchSortBlock::kColumns> AddTickBoxes(QWidget *dialog) {
    std::array<QCheckBox *, SearchSortBlock::kColumns> boxes;
    // Even columns stand on the left, odd ones on the right: column 5 gets x 82 and y 31 + 12 * 2
    // = 55, in dialog units.
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        boxes[col] = AddBox(dialog, CSortOptionsDlg::kFirstBoxId + col,
                            QRect(col % 2 == 0 ? 7 : 82, 31 + 12 * (col / 2), 16, 8));
    return boxes;
}

QLabel *AddLabel(QWidget *dialog, const QString &text, int x) {
    auto *label = new QLabel(text, dialog);
    label->setGeometry(MapDialogRect(QRect(x, 17, 42, 8)));
    DialogTextFit::WidenToText(label);
    return label;
}

// A tick box after its label, never over it.
void PlaceAfter(QWidget *box, const QLabel *label) {
    // right() is the label's last pixel, hence the + 1. The box only ever moves rightwards, when
    // its label has grown past the planned place.
    box->move(std::max(box->x(), label->geometry().right() + 1 + DialogUnitsToPixelsX(2)), box->y());
}

} // namespace

CSortOptionsDlg::CSortOptionsDlg(QWidget *parent, SearchSortBlock *block, const QString &title,
                                 bool excludeLast)
    : CDialog(parent), m_bExcludeLast(excludeLast), m_strTitle(title), m_pBlock(block),
      m_btnChecks(AddTickBoxes(this)), m_pAscendingBox(AddBox(this, kAscendingId, QRect(50, 17, 16, 8))),
      m_pDescendingBox(AddBox(this, kDescendingId, QRect(128, 17, 16, 8))),
      m_btnOK(AddButton(this, QStringLiteral("OK"), 21, IDOK)),
      m_btnCancel(AddButton(this, QStringLiteral("Cancel"), 66, IDCANCEL)),
      m_btnResetAll(AddButton(this, QStringLiteral("Reset All"), 111, kResetAllId)) {
    const QSize createSize = MapDialogRect(QRect(0, 0, 171, 176)).size();
    m_nCreateWidth = createSize.width();
    m_nCreateHeight = createSize.height();
    resize(createSize);
    // The label is made and widened before PlaceAfter runs, because the box's position depends on
    // the label's final width.
    PlaceAfter(m_pAscendingBox, AddLabel(this, QStringLiteral("Ascending :"), 7));
    PlaceAfter(m_pDescendingBox, AddLabel(this, QStringLiteral("Descending :"), 79));
    const QFont noteFont = StockVariableFont();
    DialogTextFit::AddStaticText(this, QStringLiteral("NB : Selection order determines order precedence !!"),
                                 QPoint(8, 7), kNoteColour, &noteFont);
    m_btnOK->setDefault(true);
    // The clicked signal comes from the user's clicks and not from setChecked, so
    // UpdateData(false) can refresh the boxes without running the handlers again.
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        connect(m_btnChecks[col], &QCheckBox::clicked, this, [this, col] { OnTick(col); });
    DialogTextFit::GrowToChildren(this);
    // Taken after GrowToChildren, so that FitDialogToRows starts from the width the texts need.
    m_nCreateWidth = width();
    connect(m_pAscendingBox, &QCheckBox::clicked, this, [this] { OnAscending(); });
    connect(m_pDescendingBox, &QCheckBox::clicked, this, [this] { OnDescending(); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_btnResetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
    SetWindowHelp(this, {QStringLiteral("index"), QStringLiteral("sort")});
}

QCheckBox *CSortOptionsDlg::GetTickBox(int col) const {
    return col >= 0 && col < SearchSortBlock::kColumns ? m_btnChecks[col] : nullptr;
}

// The whole state is copied in either direction. A handler must therefore read the boxes before it
// sets them, or ticks not yet in the fields would be overwritten.
bool CSortOptionsDlg::DoDataExchange(bool saveAndValidate) {
    for (int col = 0; col < SearchSortBlock::kColumns; ++col) {
        if (saveAndValidate)
            m_bChecked[col] = m_btnChecks[col]->isChecked();
        else
            m_btnChecks[col]->setChecked(m_bChecked[col]);
    }
    if (saveAndValidate) {
        m_bAscending = m_pAscendingBox->isChecked();
        m_bDescending = m_pDescendingBox->isChecked();
    } else {
        m_pAscendingBox->setChecked(m_bAscending);
        m_pDescendingBox->setChecked(m_bDescending);
    }
    return true;
}

bool CSortOptionsDlg::OnInitDialog() {
    setWindowTitle(m_strTitle.isEmpty() ? QStringLiteral("Sort Options") : m_strTitle);
    // The count also serves as an end index from column 0, as in OnResetAll, so the named columns
    // are expected to come first, without gaps.
    m_nColumns = int(std::count_if(m_pBlock->names.begin(), m_pBlock->names.end(),
                                   [](const QString &name) { return !name.isEmpty(); }));
    if (m_bExcludeLast && m_nColumns > 0)
        --m_nColumns;
    // The block holds a single direction flag; the two box fields start as its opposites, so that
    // exactly one of them is ticked.
    m_bChecked = m_pBlock->sortChecked;
    m_bAscending = m_pBlock->ascending;
    m_bDescending = !m_pBlock->ascending;
    const int cut = HideUnusedRows(AsColumnControls(m_btnChecks), m_nColumns, m_nRowStep);
    FitDialogToRows(*this, QSize(m_nCreateWidth, m_nCreateHeight), cut, QPoint(407, 96),
                    {m_btnOK, m_btnCancel, m_btnResetAll}, {31, 98, 165});
    UpdateData(false);
    return true;
}

void CSortOptionsDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawColumnLabels(painter, *m_pBlock, m_nColumns, 52, m_nRowStep, 36, 148, QString());
}

void CSortOptionsDlg::OnTick(int k) {
    UpdateData(true);
    m_pBlock->sortChecked[k] = m_bChecked[k];
    // The counter never steps back, so a column ticked again goes to the end. Ticking columns 3
    // and 0 in a new dialog gives them 1 and 2; unticking 3 sets it to 0, and ticking it again
    // gives 3, behind column 0.
    m_pBlock->sortSequence[k] = m_bChecked[k] ? ++m_nTickCounter : 0;
}

// Unticking Ascending chooses Descending: a click on the ticked box leaves m_bAscending false, the
// block descending and the other box ticked. Without the write back, both boxes could be on or off
// together.
void CSortOptionsDlg::OnAscending() {
    UpdateData(true);
    m_pBlock->ascending = m_bAscending;
    m_bDescending = !m_bAscending;
    UpdateData(false);
}

// The block has no descending flag, so this box is stored inverted.
void CSortOptionsDlg::OnDescending() {
    UpdateData(true);
    m_pBlock->ascending = !m_bDescending;
    m_bAscending = !m_bDescending;
    UpdateData(false);
}

// m_nTickCounter runs on, so later ticks still get rising numbers: after ticks 1 and 2 and a
// reset, the next tick gets 3.
void CSortOptionsDlg::OnResetAll() {
    m_pBlock->sortChecked.fill(false);
    m_bChecked.fill(false);
    for (int col = 0; col < m_nColumns; ++col)
        m_pBlock->sortSequence[col] = 0;
    m_pBlock->ascending = true;
    m_bAscending = true;
    m_bDescending = false;
    UpdateData(false);
}

void CSortOptionsDlg::OnOK() {
    // Any answer but Yes leaves the dialog open and takes nothing back, as the clicks have already
    // changed the block.
    if (MessageBox(this, QStringLiteral("OK to continue ?"), QStringLiteral("Final Check "), MB_YESNO) !=
        IDYES)
        return;
    UpdateData(true);
    EndDialog(IDOK);
}
