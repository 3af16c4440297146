// Dialog 158, " Print Invoice Setup": the invoice title colour, logo, tax, company block and clause
// that the invoice output reads. It works on copies; only a successful OK stores them.
#pragma once

#include "platform/ui/CDialog.h"
#include "reports/InvoiceSetupForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CInvoiceSetupDlg : public CDialog, public InvoiceSetupForm {
public:
    explicit CInvoiceSetupDlg(QWidget *pParent);

    // With toName the name of the application's colour code, else the code of m_strTitleColourName.
    QString MapTitleColour(bool toName, int *code = nullptr) const;

    void OnTaxPercentChange();
    void OnBrowseLogo();

    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;

protected:
    bool DoDataExchange(bool saveAndValidate) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *AddEdit(int id, const char *name, const QRect &units);
    void AddLabel(const QString &text, int y);
    void BuildControls();

    QComboBox *m_cbTitleColours = nullptr;
    QLineEdit *m_pLogoFile = nullptr;
    QLineEdit *m_pTaxPercent = nullptr;
    QCheckBox *m_pAddToTotals = nullptr;
    QLineEdit *m_pTaxNumber = nullptr;
    QLineEdit *m_pTitleKeyword = nullptr;
    QLineEdit *m_pName = nullptr;
    QLineEdit *m_pAddress = nullptr;
    QLineEdit *m_pPhone = nullptr;
    QLineEdit *m_pFax = nullptr;
    QLineEdit *m_pEMail = nullptr;
    QPlainTextEdit *m_pClause = nullptr;
    bool m_bExchanging = false;
};
