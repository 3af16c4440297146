// "Column Width Select" (dialog 130): the 21 print-list column widths of one table slot ("Seq" and up
// to 20 fields), whole numbers of characters from 0 to 80.
#pragma once

#include "core/TableSlotScheme.h"
#include "platform/ui/CDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

class CColWidthSelectDlg : public CDialog {
public:
    static constexpr int kFirstEditId = 1117;
    static constexpr int kMaxWidth = 80;

    CColWidthSelectDlg(QWidget *parent, const QString names[kPrintWidthCols], int slot);

    static bool IsDigitText(const QString &text);
    void OnChangeWidth(int i);
    // Stores every text that is a width; true when all were.
    bool StoreWidths();

    const QString *m_pColumnNames = nullptr;
    int m_nSlot = 0;
    int m_nSavedWidths[kPrintWidthCols] = {};
    bool m_bModified = false;
    // The widths in the settings were changed by this run (OK, or No to the restore question).
    bool m_bStored = false;
    QString m_strWidths[kPrintWidthCols];
    QLineEdit *m_editWidths[kPrintWidthCols] = {};
    int m_nNameCount = 0;
    int m_nRowPitch = 27;
    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    int HideUnusedEdits();
    int *SlotWidths();
    bool m_bExchanging = false;
};
