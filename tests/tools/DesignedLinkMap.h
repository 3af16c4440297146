// The link map the schema was designed to give, slot by slot: the entries that are not ("", -1). Every
// other entry of the eight rows stays ("", -1); in particular the discount fields, ListPrice and NetPrice
// (not Currency), the freight, ShipPostalCode and the shippers' phone get no link.
#pragma once

#include "core/TableLink.h"
#include "core/TableSlotScheme.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

using LinkEntries = std::map<int, std::pair<QString, int>>;

inline const std::vector<std::pair<int, LinkEntries>> &DesignedLinkMap() {
    const QString P = QStringLiteral("Products"), OD = QStringLiteral("OrderDetails"),
                  OR = QStringLiteral("OrdersReceived"), S = QStringLiteral("Suppliers"),
                  C = QStringLiteral("Customers"), K = QStringLiteral("Categories"),
                  E = QStringLiteral("Employees"), SH = QStringLiteral("Shippers");
    static const std::vector<std::pair<int, LinkEntries>> map = {
        {SLOT_SUPPLIERS, {{0, {P, 2}}, {1, {P, 3}}}},
        {SLOT_CUSTOMERS, {{0, {OD, 1}}, {1, {OD, 2}}, {20, {OR, 1}}, {21, {OR, 2}}}},
        {SLOT_CATEGORIES, {{0, {P, 4}}}},
        {SLOT_EMPLOYEES, {{0, {OR, 15}}, {1, {OR, 3}}}},
        {SLOT_ORDER_DETAILS,
         {{0, {OR, 0}}, {1, {OR, 1}}, {2, {OR, 2}}, {3, {P, 1}}, {4, {P, 5}}, {5, {P, 15}}, {8, {P, 0}}}},
        {SLOT_PRODUCTS,
         {{2, {S, 0}}, {3, {S, 1}}, {4, {K, 0}}, {20, {OD, 8}}, {21, {OD, 3}}, {25, {OD, 4}}, {35, {OD, 5}}}},
        {SLOT_ORDERS,
         {{1, {C, 0}},
          {2, {C, 1}},
          {3, {E, 1}},
          {7, {SH, 0}},
          {15, {E, 0}},
          {20, {OD, 0}},
          {21, {OD, 1}},
          {22, {OD, 2}}}},
        {SLOT_SHIPPERS, {{0, {OR, 7}}}},
    };
    return map;
}

inline LinkEntries LinkEntriesOf(const TableLink (&row)[kLinksPerSlot]) {
    LinkEntries entries;
    for (int entry = 0; entry < kLinksPerSlot; ++entry) {
        const TableLink &link = row[entry];
        if (!link.strLinkedTable.isEmpty() || link.nLinkedField != -1)
            entries[entry] = {link.strLinkedTable, link.nLinkedField};
    }
    return entries;
}
