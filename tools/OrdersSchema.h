// The one definition of the tables that the template and the sample database hold: the eight
// application tables, each ending in its TableID role field, and the two security tables.
#pragma once

#include "TableDesign.h"

#include <vector>

namespace OrdersSchema {

inline constexpr const char *kPasswordTable = "PASSWORD";
inline constexpr const char *kAccessControlTable = "ACCESSCONTROL";
inline constexpr const char *kTableIdField = "TableID";

// In creation order: the application tables by role (TableID 10 to 17), then PASSWORD and
// ACCESSCONTROL.
const std::vector<TableDesign> &Tables();

// The table with this name (case-insensitive); throws std::out_of_range for an unknown name.
const TableDesign &Table(const char *name);

} // namespace OrdersSchema
