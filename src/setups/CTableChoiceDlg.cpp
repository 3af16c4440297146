/*
 * Common base of the dialogs that pick a table from a two-column grid of check boxes. m_bChecked
 * mirrors the boxes and m_pChoice points at the caller's flags; OnInitDialog copies the flags in,
 * and a click passes both arrays to TableChoice::Click and then updates the boxes. Derived classes
 * paint their own text in paintEvent and call PaintNames for the labels.
 */
#include "setups/CTableChoiceDlg.h"

#include "platform/os/WindowHelp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "setups/SetupDialogLayout.h"
#include "toolkit/DrawingHelpers.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

// The names are copied, so a temporary array will do, but choice is kept as a pointer and must
// outlive the dialog; both need TableChoice::kBoxes entries.
CTableChoiceDlg::CTableChoiceDlg(QWidget *parent, const QString &title, int heightUnits, int buttonY,
                                 const QString names[], int *choice)
    : CDialog(parent), m_pChoice(choice) {
    setWindowTitle(title);
    SetWindowHelp(this, SetupDialogLayout::SetupsHelp());
    setFixedSize(DialogUnitsToPixelsX(191), DialogUnitsToPixelsY(heightUnits));
    for (int k = 0; k < TableChoice::kBoxes; ++k) {
        m_strNames[k] = names[k];
        auto *box = new QCheckBox(this);
        box->setObjectName(QString::number(kFirstBoxId + k));
        box->setGeometry(MapDialogRect(QRect(k % 2 == 0 ? 7 : 92, 29 + 12 * (k / 2), 16, 8)));
        // The call is virtual, so a derived OnClickTable handles the click.
        connect(box, &QCheckBox::clicked, this, [this, k] { OnClickTable(k); });
        m_btnBoxes[k] = box;
    }
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QString::number(IDOK));
    m_btnOK->setGeometry(MapDialogRect(QRect(54, buttonY, 40, 14)));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QString::number(IDCANCEL));
    m_btnCancel->setGeometry(MapDialogRect(QRect(97, buttonY, 40, 14)));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

bool CTableChoiceDlg::OnInitDialog() {
    m_nNameCount = 0;
    for (const QString &name : m_strNames)
        if (!name.isEmpty())
            ++m_nNameCount;
    for (int k = 0; k < TableChoice::kBoxes; ++k)
        m_bChecked[k] = m_pChoice[k];
    // The name count must be ready here, as HideUnusedBoxes uses it.
    SetupDialogLayout::ShrinkAndPlace(*this, m_nCreateWidth, m_nCreateHeight, HideUnusedBoxes(), m_btnOK,
                                      m_btnCancel);
    UpdateData(false);
    return true;
}

bool CTableChoiceDlg::DoDataExchange(bool saveAndValidate) {
    m_bExchanging = true;
    for (int k = 0; k < TableChoice::kBoxes; ++k) {
        if (saveAndValidate)
            m_bChecked[k] = m_btnBoxes[k]->isChecked() ? 1 : 0;
        else
            m_btnBoxes[k]->setChecked(m_bChecked[k] != 0);
    }
    m_bExchanging = false;
    return true;
}

// Since n counts from 1, an odd n begins a row. With 5 names, n runs from 6 to 16, and the odd
// values 7, 9, 11, 13 and 15 save five row pitches. Boxes are hidden by count, so the names must
// fill the array from the front.
int CTableChoiceDlg::HideUnusedBoxes() {
    int shrink = 0;
    for (int n = m_nNameCount + 1; n <= TableChoice::kBoxes; ++n) {
        m_btnBoxes[n - 1]->hide();
        if (n % 2 == 1)
            shrink += m_nRowPitch;
    }
    return shrink;
}

void CTableChoiceDlg::OnClickTable(int k) {
    if (m_bExchanging)
        return;
    UpdateData(true);
    TableChoice::Click(k, m_bChecked[k] != 0, m_bChecked, m_pChoice);
    // The boxes are set again from m_bChecked, so that they show what Click left there.
    UpdateData(false);
}

// Takes two names at a time, left then right: names 4 and 5 share y = 49 + 2 * m_nRowPitch.
void CTableChoiceDlg::PaintNames(QPainter &painter) {
    for (int i = 0; i < m_nNameCount; i += 2) {
        const int y = 49 + (i / 2) * m_nRowPitch;
        if (!m_strNames[i].isEmpty())
            DrawTextAt(&painter, 34, y, m_strNames[i].trimmed(), nullptr, RGB(0, 0, 0));
        if (i + 1 < m_nNameCount && !m_strNames[i + 1].isEmpty())
            DrawTextAt(&painter, 162, y, m_strNames[i + 1].trimmed(), nullptr, RGB(0, 0, 0));
    }
}
