/*
 * Runs the program's own role scan and link discovery on an open database and returns plain values
 * that tests can compare. LinkMap needs the names from TableRoles in every table slot before the
 * first discovery run, and one field cache serves the runs of all slots.
 */
#include "ProgramDiscovery.h"

#include "core/LinkDiscovery.h"
#include "core/TableRoleScan.h"

namespace ProgramDiscovery {

std::array<QString, kAppTableCount> TableRoles(CDaoDatabase &database) {
    std::array<QString, kAppTableCount> roles;
    TableRoleScan::Run(database, [&roles](int slot, const QString &name) {
        if (roles[slot].isEmpty())
            roles[slot] = name;
    });
    return roles;
}

std::array<LinkEntries, kAppTableCount> LinkMap(CDaoDatabase &database) {
    TableSlot tableSlots[kAppTableCount];
    const std::array<QString, kAppTableCount> roles = TableRoles(database);
    for (int slot = 0; slot < kAppTableCount; ++slot)
        tableSlots[slot].strTableName = roles[slot];
    LinkDiscovery::FieldCache cache;
    std::array<LinkEntries, kAppTableCount> map;
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        LinkRow row;
        LinkMatcher::Reset(row);
        LinkDiscovery::Run(slot, database, tableSlots, row, cache);
        map[slot] = LinkEntriesOf(row);
    }
    return map;
}

} // namespace ProgramDiscovery
