// The column editor's "Config" table in the open database: made when missing, and emptied and
// refilled only while it is the editor's own.
#pragma once

#include "setups/ConfigRow.h"

#include <QString>

#include <optional>
#include <vector>

class CDaoDatabase;

namespace ConfigTable {

// Makes the table when missing; the refusal when a table of that name is not the editor's.
std::optional<QString> Prepare(CDaoDatabase &database);
// The table's rows replaced by these. Throws CDaoException; refuses a table that is not the editor's.
void Replace(CDaoDatabase &database, const std::vector<ConfigRow> &rows);

} // namespace ConfigTable
