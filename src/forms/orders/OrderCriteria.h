// The WHERE and ORDER BY text of one table of an order-processing form, built from its search and sort
// block, and the sort precedence taken from the order the user ticked the columns in. Every value from
// the user or a record reaches the SQL text as a quoted literal with its apostrophes doubled, or as a
// plain number.
#pragma once

#include "toolkit/SearchSortBlock.h"

#include <QString>

// The filter that keeps the one-record grid on the related record of the main record.
struct OneRecordFilter {
    QString fieldName;
    bool numeric = false;
    // Empty main grid, or no value in the main record's key column.
    bool noValue = false;
    QString value;
};

struct CriteriaOutcome {
    QString clause;
    bool searchActive = false;
    // Left as it was while a print builds its criteria.
    bool sortActive = false;
};

namespace OrderCriteria {

inline constexpr int kSortOrderSize = 20;

// An optional sign, digits and at most one decimal point.
bool IsPlainNumber(const QString &text);
QString QuotedLiteral(const QString &text);
// A plain number as it stands, anything else quoted.
QString NumericValue(const QString &text);

// sortActive is the table's flag before the call; it stays so when printCriteria is set.
CriteriaOutcome Build(const SearchSortBlock &block, int columnCount, const int *sortOrder,
                      const OneRecordFilter *filter, bool printCriteria, bool sortActive);
void BuildSortOrder(const SearchSortBlock &block, int columnCount, int *sortOrder);

} // namespace OrderCriteria
