/*
 * Records a grid's last re-query in one step, so that clause, flags, search block and order
 * describe the same query. DropSort later clears the sort from all but the block.
 */
#include "toolkit/ShownRows.h"

#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"

#include <algorithm>

void ShownRows::Take(const Criteria &criteria, const SearchSortBlock &block, std::span<const int> sortOrder) {
    m_clause = criteria.clause;
    m_bSearchActive = criteria.searchActive;
    m_bSortActive = criteria.sortActive;
    m_search = block;
    // Places beyond a shorter sortOrder stay -1, for no sort; a longer one is cut to fit.
    m_order.fill(-1);
    std::copy_n(sortOrder.begin(), std::min(sortOrder.size(), m_order.size()), m_order.begin());
}

QString ShownRows::Condition() const {
    const QString condition = CriteriaBuilder::ConditionOf(m_clause);
    return condition.trimmed().isEmpty() ? QString() : condition;
}

void ShownRows::DropSort() {
    m_clause = Condition();
    m_bSortActive = false;
    m_order.fill(-1);
}

void ShownRows::OpenListing(CDaoRecordset &listing, const QString &statement, const CDaoRecordset &grid) {
    listing.OpenOnRows(dbOpenDynaset, statement, grid.Rowids());
}
