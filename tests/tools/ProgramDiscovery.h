// The table roles and the link map as the program itself finds them in an open database.
#pragma once

#include "DesignedLinkMap.h"

#include <QString>

#include <array>

class CDaoDatabase;

namespace ProgramDiscovery {

// Slot names by "TableID" default, the first table of a role winning.
std::array<QString, kAppTableCount> TableRoles(CDaoDatabase &database);

// Rows 0 to 7 of the link map, each as the entries that are not ("", -1).
std::array<LinkEntries, kAppTableCount> LinkMap(CDaoDatabase &database);

} // namespace ProgramDiscovery
