// How a document matches the columns of its main table to the columns of one related table, from the
// column names and types alone: equal or contained names, two currency columns, or a column named after
// the table. The result is one pair of cells per main column in the document's link map.
#pragma once

#include <QString>

#include <vector>

struct LinkColumn {
    QString name;
    short type = 0;
};

struct LinkPairRule {
    // Two currency columns link when their names do not.
    bool currencyRule = false;
    // From main column 2 on, related columns named like a postal code never link.
    bool postalExclusion = false;
    // The related table is Order Details: the table-name rule looks at the related column's name and
    // the main table's name, never at main column 0, and the key flag marks main column 0.
    bool orderDetailsPair = false;
    // The table-name rule never picks related column 0.
    bool skipRelatedZero = false;
    // The related table's bare name, or for an Order Details pair the main table's.
    QString tableName;
};

inline constexpr int kLinkMapRows = 20;
inline constexpr int kLinkMapCells = 8;
using LinkMapRow = int[kLinkMapCells];

namespace LinkColumnRules {

// Writes cells 2 * pair and 2 * pair + 1 of the rows of the main columns that link; other rows keep
// what they hold.
void MapPair(const std::vector<LinkColumn> &mainColumns, const std::vector<LinkColumn> &relatedColumns,
             const LinkPairRule &rule, int pair, LinkMapRow *map);

} // namespace LinkColumnRules
