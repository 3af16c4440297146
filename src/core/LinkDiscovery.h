// Builds one table's row of the link map from the open database: opens its own table and the related
// tables of its passes as dynasets and matches their fields.
#pragma once

#include "core/LinkMatcher.h"
#include "core/TableSlot.h"

class CDaoDatabase;

class LinkDiscovery {
public:
    // Fills row (already reset) for the table of slot, whose roles tableSlots holds. A table that cannot be
    // opened shows the database's description and leaves the row reset.
    static void Run(int slot, CDaoDatabase &database, const TableSlot *tableSlots, LinkRow &row);
};
