/*
 * Edits one row of display flags through check boxes laid out in two columns. Box i stands for
 * m_pColumns[i], whose nFieldIndex says which flag in m_pSelection it reads and writes, so box
 * order and flag order may differ. OnInitDialog loads the flags and shrinks the dialog to the
 * offered columns. Each click then stores its flag directly in the caller's row, and OnCancel
 * restores the copy taken by the constructor.
 */
#include "setups/CDependencyColumnsDlg.h"

#include "platform/os/WindowHelp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "setups/ColumnLabel.h"
#include "setups/SetupDialogLayout.h"
#include "toolkit/DrawingHelpers.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace {

// Only the fields a row holds flags for can be set.
bool InRow(int fieldIndex) {
    return fieldIndex >= 0 && fieldIndex < CDependencyColumnsDlg::kBoxes;
}

} // namespace

// The flags are copied for Cancel, but both pointers are kept as well, so the caller's arrays must
// outlive the dialog, and each must hold kBoxes (20) entries.
CDependencyColumnsDlg::CDependencyColumnsDlg(QWidget *parent, const QString &caption, int *selection,
                                             const ColumnRef *columns)
    : CDialog(parent), m_strCaption(caption), m_pColumns(columns), m_pSelection(selection) {
    setWindowTitle(QStringLiteral("Setup Dependency Table Displays"));
    SetWindowHelp(this, SetupDialogLayout::SetupsHelp());
    setFixedSize(DialogUnitsToPixelsX(191), DialogUnitsToPixelsY(174));
    std::copy(selection, selection + kBoxes, m_SavedSelection);
    for (int i = 0; i < kBoxes; ++i) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QString::number(kFirstBoxId + i));
        box->setGeometry(MapDialogRect(QRect(i % 2 == 0 ? 7 : 92, 29 + 12 * (i / 2), 16, 8)));
        connect(box, &QCheckBox::clicked, this, [this, i] { OnClickColumn(i); });
        m_btnBoxes[i] = box;
    }
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QString::number(IDOK));
    m_btnOK->setGeometry(MapDialogRect(QRect(54, 152, 40, 14)));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QString::number(IDCANCEL));
    m_btnCancel->setGeometry(MapDialogRect(QRect(97, 152, 40, 14)));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

bool CDependencyColumnsDlg::OnInitDialog() {
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    m_nColumnCount = 0;
    for (int i = 0; i < kBoxes; ++i) {
        if (!m_pColumns[i].strColumnName.isEmpty())
            ++m_nColumnCount;
        // The flag is looked up by field index, not by box: with nFieldIndex 7 in m_pColumns[2],
        // box 2 shows m_pSelection[7]. A field outside the row shows as unchecked.
        const int field = m_pColumns[i].nFieldIndex;
        m_bChecked[i] = InRow(field) ? m_pSelection[field] : 0;
    }
    // HideUnusedBoxes relies on the m_nColumnCount just counted.
    SetupDialogLayout::ShrinkAndPlace(*this, m_nCreateWidth, m_nCreateHeight, HideUnusedBoxes(), m_btnOK,
                                      m_btnCancel);
    UpdateData(false);
    return true;
}

// Hides by count, so the named columns must come first in m_pColumns. Each even index starts a new
// row and adds one pitch: with 5 columns, boxes 5 to 19 are hidden, and the indexes 6, 8 and so on
// up to 18 give 7 rows, 7 * 19 = 133.
int CDependencyColumnsDlg::HideUnusedBoxes() {
    int shrink = 0;
    for (int i = m_nColumnCount; i < kBoxes; ++i) {
        m_btnBoxes[i]->hide();
        if (i % 2 == 0)
            shrink += m_nRowPitch;
    }
    return shrink;
}

bool CDependencyColumnsDlg::DoDataExchange(bool saveAndValidate) {
    m_bExchanging = true;
    for (int i = 0; i < kBoxes; ++i) {
        if (saveAndValidate)
            m_bChecked[i] = m_btnBoxes[i]->isChecked() ? 1 : 0;
        else
            m_btnBoxes[i]->setChecked(m_bChecked[i] != 0);
    }
    m_bExchanging = false;
    return true;
}

// UpdateData reads all the boxes, but just the clicked one's flag is written; an offer whose field
// lies outside the row changes nothing.
void CDependencyColumnsDlg::OnClickColumn(int i) {
    if (m_bExchanging)
        return;
    UpdateData(true);
    const int field = m_pColumns[i].nFieldIndex;
    if (InRow(field))
        m_pSelection[field] = m_bChecked[i];
}

void CDependencyColumnsDlg::OnOK() {
    // The clicks have already written the flags, so Yes has only to close the dialog.
    const int answer =
        MessageBox(this, QStringLiteral("OK to continue ?"), QStringLiteral("Final Check "), MB_YESNO);
    if (answer == IDYES)
        EndDialog(IDOK);
    MessageBox(
        this,
        QStringLiteral(
            "Note: The form must be restarted before these\n          changes will become effective !!"),
        QStringLiteral("Restart Form Prompt"), MB_OK);
}

void CDependencyColumnsDlg::OnCancel() {
    std::copy(m_SavedSelection, m_SavedSelection + kBoxes, m_pSelection);
    EndDialog(IDCANCEL);
}

void CDependencyColumnsDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 8, 4, QStringLiteral("NB : When this table acts as a dependency table for"), nullptr,
               RGB(120, 0, 0));
    DrawTextAt(&painter, 31, 16, QStringLiteral("selection purposes, then the cols to be displayed,"),
               nullptr, RGB(120, 0, 0));
    DrawTextAt(&painter, 31, 28, QStringLiteral("can be selected here !!"), nullptr, RGB(120, 0, 0));
    for (int i = 0; i < kBoxes; ++i) {
        if (m_pColumns[i].strColumnName.isEmpty() || (i % 2 == 1 && i >= m_nColumnCount))
            continue;
        // Even boxes get their label in the left column and odd ones in the right: box 5 is
        // painted at x 162, y 49 + 2 * 19 = 87.
        DrawTextAt(&painter, i % 2 == 0 ? 35 : 162, 49 + (i / 2) * m_nRowPitch,
                   MakeColumnLabel(m_pColumns[i].strColumnName), nullptr, RGB(0, 0, 0));
    }
}
