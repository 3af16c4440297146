/*
 * Runs two check boxes as one either-or choice between file and clipboard. The flags m_bUseFile
 * and m_bUseClipboard sit between the boxes and the caller's remembered flag: opening fills them
 * from it, each click reads the boxes, sets the other flag to the opposite and writes both back,
 * and OK stores the result.
 */
#include "toolkit/CPictureChoiceDlg.h"

#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace {

QPushButton *AddButton(QWidget *dialog, const QString &text, int x) {
    auto *button = new QPushButton(text, dialog);
    button->setGeometry(MapDialogRect(QRect(x, 41, 50, 14)));
    return button;
}

} // namespace

// useFile is kept as a reference, so the caller's flag must outlive the dialog. The buttons are
// fitted and the dialog grown only after the boxes have their final widths.
CPictureChoiceDlg::CPictureChoiceDlg(QWidget *parent, bool &useFile, const QString &caption,
                                     const QString &fileText, int fileTextWidth, const QString &clipboardText,
                                     int clipboardTextWidth)
    : CDialog(parent), m_bRememberedUseFile(useFile), m_pFileBox(new QCheckBox(fileText, this)),
      m_pClipboardBox(new QCheckBox(clipboardText, this)) {
    setWindowTitle(caption);
    setFixedSize(MapDialogRect(QRect(0, 0, 186, 62)).size());
    m_pFileBox->setGeometry(MapDialogRect(QRect(13, 11, fileTextWidth, 10)));
    m_pClipboardBox->setGeometry(MapDialogRect(QRect(13, 23, clipboardTextWidth, 10)));
    QPushButton *ok = AddButton(this, QStringLiteral("OK"), 41);
    ok->setDefault(true);
    QPushButton *cancel = AddButton(this, QStringLiteral("Cancel"), 95);
    // The frames were made for a narrower font: each box takes the width its whole text needs, on its
    // own line still, and the buttons the width of their labels.
    for (QCheckBox *box : {m_pFileBox, m_pClipboardBox})
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    DialogTextFit::FitRow({ok, cancel});
    DialogTextFit::GrowToChildren(this);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The clicked signal comes from the user's clicks and not from setChecked, so writing the
    // flags back to the boxes does not run these handlers again.
    connect(m_pClipboardBox, &QCheckBox::clicked, this, [this] { OnClipboardChoice(); });
    connect(m_pFileBox, &QCheckBox::clicked, this, [this] { OnFileChoice(); });
}

// Both flags start false and just one is set here, which gives the pair its one-checked state from
// the start.
bool CPictureChoiceDlg::OnInitDialog() {
    if (m_bRememberedUseFile)
        m_bUseFile = true;
    else
        m_bUseClipboard = true;
    UpdateData(false);
    return true;
}

bool CPictureChoiceDlg::DoDataExchange(bool saveAndValidate) {
    if (saveAndValidate) {
        m_bUseClipboard = m_pClipboardBox->isChecked();
        m_bUseFile = m_pFileBox->isChecked();
    } else {
        m_pClipboardBox->setChecked(m_bUseClipboard);
        m_pFileBox->setChecked(m_bUseFile);
    }
    return true;
}

// Clicking the box that is already checked clears it, and the negation then checks the other one,
// so the pair is never left both on or both off.
void CPictureChoiceDlg::OnClipboardChoice() {
    UpdateData(true);
    m_bUseFile = !m_bUseClipboard;
    UpdateData(false);
}

void CPictureChoiceDlg::OnFileChoice() {
    UpdateData(true);
    m_bUseClipboard = !m_bUseFile;
    UpdateData(false);
}

void CPictureChoiceDlg::OnOK() {
    // The click handlers keep m_bUseFile current, so it can be stored as it stands; Cancel leaves
    // the caller's flag alone.
    m_bRememberedUseFile = m_bUseFile;
    CDialog::OnOK();
}
