// Which field of a related table holds the values of each listed column of a master-data form: by
// names (overlapping for the first two positions, equal from the third on), by both being Currency
// (Shippers), and by a related name that overlaps the form's own table name, once.
#pragma once

#include "forms/master/ColumnList.h"

struct LinkRules {
    bool postal = false;
    bool currency = false;
    int tableNameBefore = 0;
};

namespace LinkColumnMatch {

// Per listed column, the index of its linked field in related (-1 none).
std::vector<int> Match(const QString &ownTable, const std::vector<ColumnField> &listed,
                       const std::vector<ColumnField> &related, const LinkRules &rules);

} // namespace LinkColumnMatch
