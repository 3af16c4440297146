// The SQL text of the master-data forms: the statement of a slot with a clause, the search and sort
// clause from a view's block, the sort order from the tick numbers, and values written as literals.
#pragma once

#include "toolkit/SearchSortBlock.h"

#include <QString>

#include <array>

class COleVariant;

using SortOrder = std::array<int, SearchSortBlock::kColumns>;

struct Criteria {
    QString clause;
    bool searchActive = false;
    bool sortActive = false;
};

namespace MasterSql {

// select + "FROM" + table, then the clause: bare when it starts " ORDER", else after "WHERE ". With
// bDelete, "DELETE FROM" + table + "WHERE " + the clause cut before its sort part. Empty select: empty.
QString BuildSql(const QString &select, const QString &table, const QString &clause, bool bDelete);
Criteria BuildCriteria(const SearchSortBlock &block, int fieldCount, const SortOrder &order);
// Ticked columns by tick number; columns that share a number sort left to right.
SortOrder BuildSortOrder(const SearchSortBlock &block, int fieldCount);
// Between apostrophes, apostrophes doubled.
QString Quoted(const QString &text);
// The stored value as an SQL literal of its own type; NULL as NULL.
QString Literal(const COleVariant &value);
// A criterion "name = literal" that matches the stored value, "name Is Null" for NULL.
QString EqualsCriterion(const QString &name, const COleVariant &value);

} // namespace MasterSql
