// The start-up link map worked out from a database's field names and types, by the same passes and
// rules as the program's link discoverers, so a schema can be checked against a golden map.
#pragma once

#include "QtPrinters.h"

#include <QString>

#include <array>
#include <vector>

class CDaoDatabase;

struct TableLink {
    QString table;
    int field = -1;
    bool operator==(const TableLink &) const = default;
};

using LinkRow = std::array<TableLink, 40>;

namespace LinkDiscovery {

// Slot names by TableID default (10 + slot, read as atoi reads it), the first table of a role
// winning; names holding "MSys" are passed over.
std::array<QString, 8> TableRoles(CDaoDatabase &database);

// Rows 0 to 7 of the link map.
std::array<LinkRow, 8> DiscoverLinks(CDaoDatabase &database);

} // namespace LinkDiscovery
