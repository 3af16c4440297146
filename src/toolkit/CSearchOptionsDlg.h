// The Search Options dialog: one edit per column of a grid's search-sort block, checked against the
// column's type and special kind as the user types. The block holds what is typed; dates appear as
// date text only while the dialog is open, and OK and Cancel both leave the values in stored form.
// Only OK insists on valid values; Cancel leaves in any case, a refused value keeping its old one.
#pragma once

#include "platform/ui/CDialog.h"
#include "toolkit/SearchSortBlock.h"
#include "toolkit/SearchValueRules.h"

#include <array>

class QLineEdit;
class QPushButton;

class CSearchOptionsDlg : public CDialog {
public:
    static constexpr int kFirstEditId = 1009;
    static constexpr int kResetAllId = 1029;

    CSearchOptionsDlg(QWidget *parent, SearchSortBlock *block, const QString &title, bool excludeLast);
    ~CSearchOptionsDlg() override;

    // Shows the message of the first rule the block's value of col breaks.
    bool ValidateValue(int col);
    void ConvertDateValue(int col, QString &value, bool toDisplay) const;
    void InitFormats();
    // The edit of column col; null outside 0 to 19.
    QLineEdit *GetValueEdit(int col) const;

    static bool IsNumericText(const QString &text, bool allowPoint) {
        return SearchValueRules::IsNumericText(text, allowPoint);
    }
    static int CountRangeChars(const QString &text) { return SearchValueRules::CountRangeChars(text); }

    int m_nCreateWidth;
    int m_nCreateHeight;
    int m_nRowStep = 42;
    int m_nColumns = 0;
    bool m_bExcludeLast;
    QString m_strTitle;
    QString m_strDateFormat;
    QString m_strTimeFormat;
    QString m_strDateTimeFormat;
    QString m_strLatLongFormat;
    int m_nLastField = -1;
    SearchSortBlock *m_pBlock;
    std::array<QString, SearchSortBlock::kColumns> m_strValues;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnValueChange(int k);
    void OnResetAll();
    bool ValidateShown();
    // Trims the values and puts dates back into stored form; a value the rules refuse gets back what
    // it held when the dialog opened.
    void StoreValues();
    void ReadEdits();
    void FillEdits();
    SearchColumn Column(int col) const;

    SearchValueRules m_rules;
    // Made in this order, which Tab follows: the value boxes, then the buttons.
    std::array<QLineEdit *, SearchSortBlock::kColumns> m_editValues;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
    QPushButton *m_btnResetAll;
    bool m_bDisplayForm = false; // the block holds date text while the dialog runs
    std::array<QString, SearchSortBlock::kColumns> m_openedValues; // stored form, as the dialog opened
};
