/*
 * Counts distinct customers by walking the recordset into a set of normalised names, and words the
 * message for a search that matches several.
 */
#include "reports/InvoiceCustomerSearch.h"

#include "platform/dao/CDaoRecordset.h"

#include <QSet>

int InvoiceCustomerSearch::CountCustomers(CDaoRecordset &set, int field) {
    QSet<QString> customers;
    if (set.IsBOF() && set.IsEOF())
        return 0;
    // The walk moves the caller's own record position, hence the MoveFirst after it.
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        customers.insert(set.GetFieldValue(field).ToString().trimmed().toCaseFolded());
    set.MoveFirst();
    return int(customers.size());
}

QString InvoiceCustomerSearch::ManyCustomersText(int count) {
    return QStringLiteral("The search matches %1 Customers !!\nSearch for the one Customer whose invoice "
                          "you\nintend to print before continuing !!")
        .arg(count);
}
