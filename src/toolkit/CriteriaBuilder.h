// The SQL text every table form re-queries with: the WHERE criteria and ORDER BY part built from a
// grid's search and sort block, the sort precedence from the user's tick numbers, the statement of a
// table with such a clause, and the one way a value reaches that text: a plain number as it stands,
// anything else as a quoted literal, a stored value bound. Names go in quoted, so a name can never
// change the statement.
#pragma once

#include "platform/dao/COleVariant.h"
#include "toolkit/SearchSortBlock.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

using SortOrder = std::array<int, SearchSortBlock::kColumns>;

struct Criteria {
    QString clause;
    bool searchActive = false;
    // Whether an ORDER BY part was added; always false when built without one.
    bool sortActive = false;
};

// A condition with its parameters bound.
struct BoundCondition {
    QString text;
    std::vector<COleVariant> parameters;
};

namespace CriteriaBuilder {

// An optional sign, digits and at most one decimal point: never "inf", "nan" or an exponent, which
// would reach the statement as a name or an expression.
bool IsPlainNumber(const QString &text);
// Between apostrophes, every apostrophe inside doubled.
QString QuotedLiteral(const QString &text);
// A plain number as it stands, anything else quoted.
QString NumberLiteral(const QString &text);
QString QuotedName(const QString &name);
// Matches the stored value exactly, whatever bytes it holds: "name = ?n" with the value bound (as the
// n-th parameter), "name Is Null" for NULL.
QString BoundEquals(const QString &name, const COleVariant &value, std::vector<COleVariant> &parameters);
// A row that holds exactly the values' bytes in every named column: "(name IS ?n COLLATE BINARY AND
// ...) ", each value bound; names and values pair by position, one pair at least.
QString BoundSame(std::span<const QString> names, std::span<const COleVariant> values,
                  std::vector<COleVariant> &parameters);
// A row that holds other bytes than the value in any of the named columns: "NOT " + BoundSame.
QString BoundDiffers(std::span<const QString> names, std::span<const COleVariant> values,
                     std::vector<COleVariant> &parameters);

// The criteria of the columns 0 to columnCount - 1 that hold a search value, after the leading
// criterion ("name = value And ", may be empty); then, withSort, the ORDER BY part of the sort order.
Criteria Build(const SearchSortBlock &block, int columnCount, std::span<const int> sortOrder, bool withSort,
               const QString &leading = QString());
// The ticked columns by tick number; of two columns with one number only the one further left sorts,
// and numbers above 98 never do. The places after the last are -1.
void BuildSortOrder(const SearchSortBlock &block, int columnCount, std::span<int> sortOrder);

// select + "FROM" + the table, then the clause: bare when it starts " ORDER", else after "WHERE ".
// With bDelete, "DELETE FROM" + the table + "WHERE " + the clause cut before its sort part. The table
// name may carry blanks either side. An empty select gives an empty text.
QString BuildSql(const QString &select, const QString &table, const QString &clause, bool bDelete);
// The clause without its ORDER BY part: the condition a delete takes.
QString ConditionOf(const QString &clause);

// The condition (no parameters of its own) on the given rows only, in blocks of at most kRowsPerBlock
// rows: "(condition) AND rowid IN (?1, ...)", the rowids bound; none for no rows.
constexpr size_t kRowsPerBlock = 500;
std::vector<BoundCondition> OnRowsOnly(const QString &condition, std::span<const std::int64_t> rowids);

} // namespace CriteriaBuilder
