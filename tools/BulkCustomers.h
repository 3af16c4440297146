// Generated customers for measurements on a large database. The same index always gives the same
// customer. Never part of a shipped file.
#pragma once

#include <QString>

class CDaoDatabase;

namespace BulkCustomers {

// Keys are five characters led by a digit, so they never meet the sample's (all letters).
inline constexpr int kMaxCount = 10 * 36 * 36 * 36 * 36;

struct Customer {
    QString id;
    QString name;
    QString address;
    QString city;
    QString postalCode;
    QString country;
};

// Generated customer number index, 0-based.
Customer At(int index);

// Appends customers 0 to count - 1 to Customers; count is at most kMaxCount.
void Append(CDaoDatabase &database, int count);

} // namespace BulkCustomers
