#include "reports/InvoiceCustomerSearch.h"

#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"
#include "toolkit/SearchSortBlock.h"

#include <QSet>

bool InvoiceCustomerSearch::IsCustomerColumnName(const QString &name) {
    const auto hasAny = [&name](std::initializer_list<const char *> parts) {
        for (const char *part : parts)
            if (name.contains(QLatin1String(part), Qt::CaseSensitive))
                return true;
        return false;
    };
    return hasAny({"Cust", "CUST", "CLIENT", "Client"}) && hasAny({"Id", "ID", "Name", "NAME"});
}

int InvoiceCustomerSearch::FindCustomerColumn(const SearchSortBlock &search, int fieldCount) {
    const int count = std::min(fieldCount, SearchSortBlock::kColumns);
    for (int i = 0; i < count; ++i)
        if (search.types[i] == dbText && IsCustomerColumnName(search.names[i]) && !search.values[i].isEmpty())
            return i;
    return -1;
}

int InvoiceCustomerSearch::CountCustomers(CDaoRecordset &set, int field) {
    QSet<QString> customers;
    if (set.IsBOF() && set.IsEOF())
        return 0;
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
