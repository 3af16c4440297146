/*
 * Edits the print column widths of one table slot, working on texts and writing to the
 * application's settings only when the dialog is closed. The constructor takes a snapshot of the
 * widths, which OnInitDialog turns into texts and which later serves for every restore. Each
 * change in a box is checked at once by OnChangeWidth, and OnOK checks all the boxes again before
 * it stores. Cancel can store too, when the user declines to restore, so m_bStored rather than the
 * dialog result tells whether settings were written.
 */
#include "setups/CColWidthSelectDlg.h"

#include "core/COrdersApp.h"
#include "platform/os/WindowHelp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "setups/ColumnLabel.h"
#include "setups/NumberText.h"
#include "setups/SetupDialogLayout.h"
#include "toolkit/DrawingHelpers.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

const QString kInvalidText = QStringLiteral("Invalid Number or Character !!\nRestoring to Previous Value...");
const QString kTooWideText =
    QStringLiteral("Maximum allowed value for column width = 80 !!\nRestoring to Previous Value...");
const QString kFinalCheck = QStringLiteral("Final Check ");

bool IsWidth(const QString &text) {
    if (!CColWidthSelectDlg::IsDigitText(text))
        return false;
    // Digits alone are not enough: a text too long for an int gives no value and fails here, as
    // "81" does by the limit, while "80" passes.
    const std::optional<int> value = NumberText::ToInt(text);
    return value && *value <= CColWidthSelectDlg::kMaxWidth;
}

} // namespace

// Only the pointer to the names is kept, so the caller's array must outlive the dialog; painting
// reads it too. The snapshot stays all zero when the slot has no widths.
CColWidthSelectDlg::CColWidthSelectDlg(QWidget *parent, const QString names[kPrintWidthCols], int slot)
    : CDialog(parent), m_pColumnNames(names), m_nSlot(slot) {
    setWindowTitle(QStringLiteral("Column Width Select"));
    SetWindowHelp(this, SetupDialogLayout::SetupsHelp());
    setFixedSize(DialogUnitsToPixelsX(207), DialogUnitsToPixelsY(236));
    if (const int *widths = SlotWidths())
        std::copy(widths, widths + kPrintWidthCols, m_nSavedWidths);
    for (int i = 0; i < kPrintWidthCols; ++i) {
        auto *edit = new QLineEdit(this);
        // Boxes run in pairs, left then right, 17 units a row: i = 3 lands at (102, 35). The last
        // one would fall on the left at y = 188 and is put in the right column instead.
        edit->setObjectName(QString::number(kFirstEditId + i));
        const QPoint at =
            i == kPrintWidthCols - 1 ? QPoint(102, 188) : QPoint(i % 2 == 0 ? 7 : 102, 18 + 17 * (i / 2));
        edit->setGeometry(MapDialogRect(QRect(at, QSize(24, 14))));
        connect(edit, &QLineEdit::textChanged, this, [this, i] { OnChangeWidth(i); });
        m_editWidths[i] = edit;
    }
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QString::number(IDOK));
    m_btnOK->setDefault(true);
    m_btnOK->setGeometry(MapDialogRect(QRect(54, 214, 40, 14)));
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QString::number(IDCANCEL));
    m_btnCancel->setGeometry(MapDialogRect(QRect(97, 214, 40, 14)));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

// Looked up afresh on each use and possibly null, so every caller tests the result before touching
// it.
int *CColWidthSelectDlg::SlotWidths() {
    COrdersApp *app = AfxGetApp();
    return app ? app->Printing().PrintColWidths(m_nSlot) : nullptr;
}

bool CColWidthSelectDlg::IsDigitText(const QString &text) {
    return NumberText::IsNumberText(text, false);
}

bool CColWidthSelectDlg::OnInitDialog() {
    // The count is used as an index limit for both the boxes and the labels, so names must fill
    // the array from the front; a gap would hide the box of a later column.
    m_nNameCount = 0;
    for (int i = 0; i < kPrintWidthCols; ++i)
        if (!m_pColumnNames[i].isEmpty())
            ++m_nNameCount;
    const COrdersApp *app = AfxGetApp();
    setWindowTitle(QStringLiteral("Set ") + (app ? app->Scheme().TableName(m_nSlot) : QString()) +
                   QStringLiteral(" Column Widths"));
    for (int i = 0; i < kPrintWidthCols; ++i)
        m_strWidths[i] = QString::number(m_nSavedWidths[i]);
    SetupDialogLayout::ShrinkAndPlace(*this, m_nCreateWidth, m_nCreateHeight, HideUnusedEdits(), m_btnOK,
                                      m_btnCancel);
    // Comes after the texts are set and goes through the exchange, which mutes OnChangeWidth, so
    // opening the dialog neither warns nor marks it modified.
    UpdateData(false);
    return true;
}

int CColWidthSelectDlg::HideUnusedEdits() {
    int shrink = 0;
    // n counts from 1, and an odd n opens a new row. With 5 names, box 6 shares the row of box 5
    // and saves nothing, while 7, 9 and so on to 21 free 8 rows, 8 * 27 = 216.
    for (int n = m_nNameCount + 1; n <= kPrintWidthCols; ++n) {
        m_editWidths[n - 1]->hide();
        if (n % 2 == 1)
            shrink += m_nRowPitch;
    }
    return shrink;
}

bool CColWidthSelectDlg::DoDataExchange(bool saveAndValidate) {
    // setText emits textChanged, which would run OnChangeWidth in the middle of the copy; the flag
    // makes it return at once. Texts that already match are left alone, which keeps the cursor
    // where it is.
    m_bExchanging = true;
    for (int i = 0; i < kPrintWidthCols; ++i) {
        if (saveAndValidate)
            m_strWidths[i] = m_editWidths[i]->text();
        else if (m_editWidths[i]->text() != m_strWidths[i])
            m_editWidths[i]->setText(m_strWidths[i]);
    }
    m_bExchanging = false;
    return true;
}

void CColWidthSelectDlg::OnChangeWidth(int i) {
    if (m_bExchanging)
        return;
    UpdateData(true);
    m_strWidths[i] = m_strWidths[i].trimmed();
    // This is the width from when the dialog was opened, not the last text typed: with 12 saved,
    // typing 30 and then 300 brings back 12.
    const QString previous = QString::number(m_nSavedWidths[i]);
    if (!IsDigitText(m_strWidths[i])) {
        MessageBox(this, kInvalidText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        m_strWidths[i] = previous;
        UpdateData(false);
    } else if (!IsWidth(m_strWidths[i])) {
        // A digit string too long for a number is as wide as any other width above the limit.
        MessageBox(this, kTooWideText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        m_strWidths[i] = previous;
        UpdateData(false);
    }
    // A rejected text equals the saved one by now and does not set the flag. Once set, it stays
    // set even if the old width is typed back.
    if (m_strWidths[i] != previous)
        m_bModified = true;
}

// A text that is no width leaves its old setting in place while the others are still written.
// Hidden boxes take part as well. m_bStored tells whether there was an array to write to.
bool CColWidthSelectDlg::StoreWidths() {
    int *widths = SlotWidths();
    bool all = true;
    for (int i = 0; widths && i < kPrintWidthCols; ++i) {
        m_strWidths[i] = m_strWidths[i].trimmed();
        if (IsWidth(m_strWidths[i]))
            widths[i] = *NumberText::ToInt(m_strWidths[i]);
        else
            all = false;
    }
    m_bStored = widths != nullptr;
    return all;
}

void CColWidthSelectDlg::OnOK() {
    UpdateData(true);
    for (int i = 0; i < kPrintWidthCols; ++i) {
        if (IsWidth(m_strWidths[i].trimmed()))
            continue;
        MessageBox(this, kTooWideText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        // A setting can already be out of range when loaded, since loading skips the check. The
        // clamp makes the replacement acceptable on the next OK: a saved 95 becomes 80.
        m_strWidths[i] = QString::number(std::clamp(m_nSavedWidths[i], 0, kMaxWidth));
        UpdateData(false);
        m_editWidths[i]->setFocus();
        return;
    }
    if (MessageBox(this, QStringLiteral("OK to continue ?"), kFinalCheck, MB_YESNO) != IDYES)
        return;
    StoreWidths();
    EndDialog(IDOK);
}

void CColWidthSelectDlg::OnCancel() {
    // Yes puts the snapshot back, No keeps what was typed, and both end with IDCANCEL. Without a
    // change there is no question and the settings are not touched.
    if (m_bModified) {
        UpdateData(true);
        if (MessageBox(this, QStringLiteral("Restore To Previous Values ?"), kFinalCheck, MB_YESNO) ==
            IDYES) {
            if (int *widths = SlotWidths())
                std::copy(m_nSavedWidths, m_nSavedWidths + kPrintWidthCols, widths);
        } else {
            StoreWidths();
        }
        m_bModified = false;
    }
    EndDialog(IDCANCEL);
}

void CColWidthSelectDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 7, 7, QStringLiteral("Type in new column widths. Restart PrintList if active !!"),
               nullptr, RGB(120, 0, 0));
    for (int i = 0; i < m_nNameCount; ++i) {
        // Uses the same row pitch as HideUnusedEdits, so the two must change together. Name 3 goes
        // to row 1 on the right, at (194, 66).
        const int row = i / 2;
        const bool left = i % 2 == 0;
        DrawTextAt(&painter, left ? 52 : 194, 39 + row * m_nRowPitch, MakeColumnLabel(m_pColumnNames[i]),
                   nullptr, RGB(0, 0, 0));
    }
}
