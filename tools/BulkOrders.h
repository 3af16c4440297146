// Generated orders over the sample's masters, for measurements on a large database. The same count
// always gives the same rows. Never part of a shipped file.
#pragma once

class CDaoDatabase;

namespace BulkOrders {

inline constexpr int kMaxLinesPerOrder = 4;
// With generated customers, one order in this many belongs to the sample's first customer.
inline constexpr int kOwnerShare = 10;

// Appends count orders to OrdersReceived, numbered on from the highest OrderID there, each with
// 1 to kMaxLinesPerOrder lines in OrderDetails. The orders go round the sample's customers; given
// generatedCustomers (BulkCustomers 0 to generatedCustomers - 1, already written), every kOwnerShare-th
// order goes to the sample's first customer and the others round the generated ones.
void Append(CDaoDatabase &database, int count, int generatedCustomers = 0);

// The number of lines that order number index (0-based among the generated ones) gets.
int LineCount(int index);

} // namespace BulkOrders
