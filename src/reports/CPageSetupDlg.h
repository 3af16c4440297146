// The "Page Setup" dialog and the texts it keeps for every printed page: the company line, the header
// ("&f" the file, "&p" the page) and the footer, which can be switched off, plus a page-number offset
// that lives only as long as the program. One instance serves the whole run.
#pragma once

#include "platform/ui/CDialog.h"

#include <QString>

class QLineEdit;
class QRadioButton;

class CPageSetupDlg : public CDialog {
public:
    explicit CPageSetupDlg(QWidget *parent = nullptr);

    void LoadSettings();
    void SaveSettings();
    void FormatHeader(QString &header, QString &company, const QString *path, int page) const;
    void FormatFooter(QString &footer, int page) const;
    static void ReplaceToken(QString &text, const QString &token, const QString &value);

    QString m_strCompany;
    QString m_strHeader;
    int m_nPageSel = -1;
    int m_nPageOffset = 0;
    QString m_strFooter;
    QString m_strFooterStored;
    QString m_strHeaderStored;
    QString m_strCompanyStored;
    int m_nPageSelStored = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void OnTogglePageNumber();
    void OnClose();

    QLineEdit *m_pCompanyEdit = nullptr;
    QLineEdit *m_pHeaderEdit = nullptr;
    QLineEdit *m_pOffsetEdit = nullptr;
    QRadioButton *m_pFooterRadio = nullptr;
    bool m_bExchanging = false;
};

// The application's one page setup, made on first use and owned by the application object (which must
// exist).
CPageSetupDlg &AppPageSetup();
