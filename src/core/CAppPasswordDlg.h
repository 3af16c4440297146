// The application password prompt (dialog 134): four tries, then it closes as if cancelled.
#pragma once

#include "platform/ui/CDialog.h"

#include <QString>

class QLineEdit;

class CAppPasswordDlg : public CDialog {
public:
    // verifier: the application password's verifier (or, in a database not yet converted, its text).
    CAppPasswordDlg(QWidget *parent, QString verifier);

    QString m_strPassword;
    int m_nFailures = 0;

    static constexpr int kAllowedFailures = 4;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QString m_strVerifier;
    QLineEdit *m_pEdit = nullptr;
};
