// What the invoice print asks of the Order Details search result: that it holds the lines of one
// customer only.
#pragma once

#include <QString>

class CDaoRecordset;

class InvoiceCustomerSearch {
public:
    // How many different customers the set's field holds (blanks and case ignored, as the database
    // compares text); the set is left on its first record.
    static int CountCustomers(CDaoRecordset &set, int field);
    static QString ManyCustomersText(int count);
};
