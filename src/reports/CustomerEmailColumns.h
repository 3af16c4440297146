// The columns of the Customers table that the e-mail dialog shows: the first whose name holds "NAME",
// the first holding "MAIL" and the first holding "CONTACT" but not "TITLE".
#pragma once

#include <QString>
#include <QStringList>

class CustomerEmailColumns {
public:
    // From the table's source-field names in field order. A name that cannot go into SQL is not taken.
    static CustomerEmailColumns Find(const QStringList &fieldNames);

    // "SELECT name, mail, contact FROM table" over the columns found, every name quoted; empty when none
    // was found, so that no statement without columns is ever run. table may carry blanks either side.
    QString SelectText(const QString &table) const;
    bool AnyFound() const { return m_nNameCol >= 0 || m_nMailCol >= 0 || m_nContactCol >= 0; }
    // Where each column stands in the reopened set (name, mail, contact order); -1 when missing.
    int GridFieldOfName() const;
    int GridFieldOfMail() const;
    int GridFieldOfContact() const;

    int m_nNameCol = -1;
    int m_nMailCol = -1;
    int m_nContactCol = -1;
    QString m_strNameField;
    QString m_strMailField;
    QString m_strContactField;
};
