// Generated orders over the sample's masters, for measurements on a large database. The same count
// always gives the same rows. Never part of a shipped file.
#pragma once

class CDaoDatabase;

namespace BulkOrders {

inline constexpr int kMaxLinesPerOrder = 4;

// Appends count orders to OrdersReceived, numbered on from the highest OrderID there, each with
// 1 to kMaxLinesPerOrder lines in OrderDetails.
void Append(CDaoDatabase &database, int count);

// The number of lines that order number index (0-based among the generated ones) gets.
int LineCount(int index);

} // namespace BulkOrders
