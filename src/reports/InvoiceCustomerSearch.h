// What the invoice command asks of the Order Details search: the column that names the customer, and
// that the search result holds the lines of one customer only.
#pragma once

#include <QString>

class CDaoRecordset;
struct SearchSortBlock;

class InvoiceCustomerSearch {
public:
    // A Text column whose name holds "Cust", "CUST", "CLIENT" or "Client" and "Id", "ID", "Name" or
    // "NAME" (case-sensitive, as written).
    static bool IsCustomerColumnName(const QString &name);
    // The first of the fieldCount columns that is such a column and has a search value; -1 for none.
    static int FindCustomerColumn(const SearchSortBlock &search, int fieldCount);
    // How many different customers the set's field holds (blanks and case ignored, as the database
    // compares text); the set is left on its first record.
    static int CountCustomers(CDaoRecordset &set, int field);
    static QString ManyCustomersText(int count);
};
