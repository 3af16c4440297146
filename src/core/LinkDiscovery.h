// Builds one table's row of the link map from the open database: reads the fields of its own table and
// of the related tables of its passes and matches them.
#pragma once

#include "core/LinkMatcher.h"
#include "core/TableSlot.h"

#include <map>

class CDaoDatabase;

class LinkDiscovery {
public:
    // The fields read so far, by table name, so that a run over all tables reads each table once.
    using FieldCache = std::map<QString, LinkTable>;

    // Fills row (already reset) for the table of slot, whose roles tableSlots holds. A table that cannot be
    // opened shows the database's description and leaves the row reset.
    static void Run(int slot, CDaoDatabase &database, const TableSlot *tableSlots, LinkRow &row,
                    FieldCache &cache);
};
