// Dialog 136: the name of a new database to make from the template.
#pragma once

#include "platform/ui/CDialog.h"

class QLineEdit;

class CCreateDatabaseDlg : public CDialog {
public:
    explicit CCreateDatabaseDlg(QWidget *parent);

    QString m_strName;

protected:
    bool DoDataExchange(bool saveAndValidate) override;

private:
    QLineEdit *m_pEdit = nullptr;
};
