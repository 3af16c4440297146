/*
 * Edits width, height and row offset of the first eight table slots in a grid of three boxes per
 * row. Values go from the slots into m_strValues and from there into the boxes; each edit is
 * checked at once and put back if it is not a number. OnOK checks the rows before it writes any
 * slot, while OnCancel writes back the sizes saved by the constructor. Box numbers run along the
 * rows, so box / 3 is the slot and box % 3 the value.
 */
#include "setups/CFormSizesDlg.h"

#include "core/COrdersApp.h"
#include "platform/os/WindowHelp.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "setups/FormSizeRules.h"
#include "setups/NumberText.h"
#include "setups/SetupDialogLayout.h"
#include "toolkit/DrawingHelpers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

const int CFormSizesDlg::kBoxIds[kRows][3] = {
    {1052, 1051, 1179}, {1054, 1053, 1180}, {1057, 1058, 1181}, {1168, 1167, 1182},
    {1170, 1169, 1184}, {1171, 1172, 1185}, {1173, 1174, 1187}, {1055, 1056, 1188},
};

namespace {

// In dialog units, and used both for the boxes and for the labels painted beside them, so a
// changed row moves both.
constexpr int kRowY[CFormSizesDlg::kRows] = {39, 56, 73, 90, 107, 124, 141, 158};
constexpr int kColumnX[3] = {81, 126, 170};
constexpr int kLabelGap = 8;
const QString kInvalidText = QStringLiteral("Invalid Number or Character !!\nRestoring to Previous Value...");

// Row offsets may carry a minus sign; widths and heights may not.
bool IsRowOffset(int box) {
    return box % 3 == 2;
}

// The value of the slot record that a box edits.
int &BoxField(TableSlot &slot, int box) {
    // Box 14, for example, is row 14 / 3 = 4 and column 14 % 3 = 2, the row offset of slot 4. The
    // reference points into the record passed in, so a caller that changes a copy must store it
    // back with SetSlot.
    switch (box % 3) {
    case 0:
        return slot.nFormWidth;
    case 1:
        return slot.nFormHeight;
    default:
        return slot.nRowOffset;
    }
}

} // namespace

CFormSizesDlg::CFormSizesDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(QStringLiteral("Setup Form Sizes"));
    SetWindowHelp(this, SetupDialogLayout::SetupsHelp());
    setFixedSize(DialogUnitsToPixelsX(225), DialogUnitsToPixelsY(207));
    const COrdersApp *app = AfxGetApp();
    // All the slots are saved, not just the eight shown, because OnCancel writes every slot back.
    for (int slot = 0; app && slot < kTableSlotCount; ++slot) {
        m_SavedSizes[slot].nFormWidth = app->Scheme().Slot(slot).nFormWidth;
        m_SavedSizes[slot].nFormHeight = app->Scheme().Slot(slot).nFormHeight;
        m_SavedSizes[slot].nRowOffset = app->Scheme().Slot(slot).nRowOffset;
    }
    const char *const headings[3] = {"Width :", "Height :", "Row Offset :"};
    const int headingX[3] = {82, 127, 170};
    for (int column = 0; column < 3; ++column) {
        auto *label = new QLabel(QString::fromLatin1(headings[column]), this);
        label->setGeometry(MapDialogRect(QRect(headingX[column], 26, 44, 8)));
        DialogTextFit::WidenToText(label);
        // Headings and boxes go into one list so that PlaceBoxesBesideLabels can shift them by the
        // same distance.
        m_columnControls << label;
    }
    for (int box = 0; box < kBoxes; ++box) {
        const int row = box / 3;
        const int column = box % 3;
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::number(kBoxIds[row][column]));
        const int y = (row == 5 && column == 2) ? 125 : kRowY[row];
        edit->setGeometry(MapDialogRect(QRect(kColumnX[column], y, 40, 14)));
        connect(edit, &QLineEdit::textChanged, this, [this, box] { OnChangeValue(box); });
        m_pBoxes[box] = edit;
        m_columnControls << edit;
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IDOK));
    ok->setGeometry(MapDialogRect(QRect(60, 184, 50, 14)));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(MapDialogRect(QRect(116, 184, 50, 14)));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

bool CFormSizesDlg::IsNumberText(const QString &text, bool allowMinus) {
    return NumberText::IsNumberText(text, allowMinus);
}

bool CFormSizesDlg::OnInitDialog() {
    const COrdersApp *app = AfxGetApp();
    m_nNamedSlots = 0;
    for (int slot = 0; app && slot < kTableSlotCount; ++slot)
        if (!app->Scheme().TableName(slot).isEmpty())
            ++m_nNamedSlots;
    move(310, 72);
    for (int box = 0; app && box < kBoxes; ++box) {
        // A copy, since BoxField needs a record it may change; here the value is just read.
        TableSlot slot = app->Scheme().Slot(box / 3);
        m_strValues[box] = QString::number(BoxField(slot, box));
    }
    UpdateData(false);
    PlaceBoxesBesideLabels();
    return true;
}

// A row without a name, or with a width or height of 0, gets no label, though its boxes stay. The
// application object is used unchecked, so callers test AfxGetApp() first.
bool CFormSizesDlg::HasLabel(int row) const {
    const TableSlot &slot = AfxGetApp()->Scheme().Slot(row);
    return !slot.strTableName.isEmpty() && slot.nFormWidth != 0 && slot.nFormHeight != 0;
}

QString CFormSizesDlg::LabelText(int row) {
    return AfxGetApp()->Scheme().TableName(row) + QStringLiteral(" Form :");
}

// The boxes were placed for short names in a narrower font: they move right as far as the widest label
// painted beside them needs, with the headings above them, and the dialog grows to hold them.
void CFormSizesDlg::PlaceBoxesBesideLabels() {
    const QFontMetrics metrics(StockVariableFont());
    // Rows without a label are left out, so a long name whose sizes are 0 does not push the boxes.
    int widest = 0;
    for (int row = 0; AfxGetApp() && row < kRows; ++row)
        if (HasLabel(row))
            widest = std::max(widest, metrics.horizontalAdvance(LabelText(row)));
    // The shift is in pixels and goes only to the right: with a widest label of 150 and the first
    // box at x 130 it is 9 + 150 + 8 - 130 = 37. At 0 or less the layout stays as built.
    const int shift = kLabelX + widest + kLabelGap - m_pBoxes[0]->x();
    if (shift <= 0)
        return;
    for (QWidget *moved : m_columnControls)
        moved->move(moved->x() + shift, moved->y());
    DialogTextFit::GrowToChildren(this);
}

bool CFormSizesDlg::DoDataExchange(bool saveAndValidate) {
    // setText emits textChanged, so without this flag filling the boxes would run OnChangeValue
    // for each changed box and could raise its warning.
    m_bExchanging = true;
    for (int box = 0; box < kBoxes; ++box) {
        if (saveAndValidate)
            m_strValues[box] = m_pBoxes[box]->text();
        else if (m_pBoxes[box]->text() != m_strValues[box])
            m_pBoxes[box]->setText(m_strValues[box]);
    }
    m_bExchanging = false;
    return true;
}

void CFormSizesDlg::OnChangeValue(int box) {
    if (m_bExchanging)
        return;
    // The last accepted text must be kept before UpdateData overwrites it with what was typed. If
    // "640" becomes "640x", the warning appears and "640" goes back into the box.
    const QString accepted = m_strValues[box];
    UpdateData(true);
    m_strValues[box] = m_strValues[box].trimmed();
    if (IsNumberText(m_strValues[box], IsRowOffset(box)))
        return;
    MessageBox(this, kInvalidText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
    m_strValues[box] = accepted;
    UpdateData(false);
}

void CFormSizesDlg::OnOK() {
    UpdateData(true);
    for (QString &value : m_strValues)
        value = value.trimmed();
    // This loop checks and writes nothing, so a refusal in the last row leaves the slots of the
    // earlier rows untouched too.
    for (int row = 0; row < kRows; ++row) {
        const int box = row * 3;
        // A blank table name is replaced by the slot's role name, so that the size rules still get
        // a name for the form.
        const QString formName = AfxGetApp()->Scheme().TableName(row).trimmed().isEmpty()
                                     ? QString::fromLatin1(SlotInfo(row).roleName)
                                     : AfxGetApp()->Scheme().TableName(row).trimmed();
        const bool wellFormed = IsNumberText(m_strValues[box], false) &&
                                IsNumberText(m_strValues[box + 1], false) &&
                                IsNumberText(m_strValues[box + 2], true);
        if (!wellFormed)
            continue; // a value already out of form when the dialog opened keeps its slot value
        if (const auto refusal = FormSizeRules::Refusal(formName, m_strValues[box], m_strValues[box + 1],
                                                        m_strValues[box + 2])) {
            MessageBox(this, *refusal, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
            m_pBoxes[box]->setFocus();
            return;
        }
    }
    TableScheme &scheme = AfxGetApp()->Scheme();
    for (int box = 0; box < kBoxes; ++box) {
        if (!IsNumberText(m_strValues[box], IsRowOffset(box)))
            continue;
        // The slot is read afresh for each box, so the copy already holds what the previous box of
        // the same row wrote, and SetSlot does not undo it.
        TableSlot slot = scheme.Slot(box / 3);
        BoxField(slot, box) = *NumberText::ToInt(m_strValues[box]);
        scheme.SetSlot(box / 3, slot);
    }
    EndDialog(IDOK);
    MessageBox(this,
               QStringLiteral("The Form must be restarted before these changes\nwill become effective !!"),
               QStringLiteral("WARNING "), MB_OK);
}

void CFormSizesDlg::OnCancel() {
    COrdersApp *app = AfxGetApp();
    for (int slot = 0; app && slot < kTableSlotCount; ++slot) {
        app->Scheme().SetFormSize(slot, m_SavedSizes[slot].nFormWidth, m_SavedSizes[slot].nFormHeight);
        app->Scheme().SetRowOffset(slot, m_SavedSizes[slot].nRowOffset);
    }
    EndDialog(IDCANCEL);
}

void CFormSizesDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 7, 7,
               QStringLiteral("NB: These settings are only used when the table structure has"), nullptr,
               RGB(120, 0, 0));
    DrawTextAt(&painter, 29, 19, QStringLiteral("been changed, or for for big screen setup !!"), nullptr,
               RGB(120, 0, 0));
    // Each label stays beside its own row of boxes, also when a slot before it has no name.
    const COrdersApp *app = AfxGetApp();
    for (int row = 0; app && row < kRows; ++row)
        if (HasLabel(row))
            DrawTextAt(&painter, kLabelX, DialogUnitsToPixelsY(kRowY[row]) + 3, LabelText(row), nullptr,
                       RGB(0, 0, 0));
}
