/*
 * Asks for a database name and hands it over in m_strName; creating the database is left to the
 * caller. The text passes between the edit box and the member in DoDataExchange.
 */
#include "core/CCreateDatabaseDlg.h"

#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCreateDatabaseDlg::CCreateDatabaseDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(QStringLiteral("Create a New Database From Template"));
    setFixedSize(DialogUnitsToPixelsX(220), DialogUnitsToPixelsY(62));
    auto *label = new QLabel(QStringLiteral("Enter Name of Database to Create :"), this);
    label->setGeometry(MapDialogRect(QRect(7, 8, 120, 10)));
    DialogTextFit::WidenToText(label);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("Name"));
    m_pEdit->setGeometry(MapDialogRect(QRect(7, 20, 206, 13)));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(50, 41, 50, 14)));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(MapDialogRect(QRect(120, 41, 50, 14)));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    DialogTextFit::GrowToChildren(this);
}

// Works in both directions: true reads the box into m_strName without surrounding blanks, false
// fills the box from it. A blank entry gives an empty name and still returns true, so the caller
// has to deal with that case.
bool CCreateDatabaseDlg::DoDataExchange(bool saveAndValidate) {
    if (saveAndValidate)
        m_strName = m_pEdit->text().trimmed();
    else
        m_pEdit->setText(m_strName);
    return true;
}
