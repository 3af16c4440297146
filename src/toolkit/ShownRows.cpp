#include "toolkit/ShownRows.h"

#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"

#include <algorithm>
#include <unordered_map>

void ShownRows::Take(const Criteria &criteria, const SearchSortBlock &block, std::span<const int> sortOrder) {
    m_clause = criteria.clause;
    m_bSearchActive = criteria.searchActive;
    m_bSortActive = criteria.sortActive;
    m_search = block;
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

std::vector<std::int64_t> ShownRows::AddedAtEnd(std::span<const std::int64_t> gridRowids,
                                                std::span<const std::int64_t> clauseRowids) {
    std::unordered_map<std::int64_t, size_t> place;
    for (size_t i = 0; i < clauseRowids.size(); ++i)
        place.emplace(clauseRowids[i], i);
    // A row the clause no longer gives (deleted or changed elsewhere) is passed over, as the grid does.
    size_t inOrder = 0;
    bool any = false;
    for (size_t last = 0; inOrder < gridRowids.size(); ++inOrder) {
        const auto found = place.find(gridRowids[inOrder]);
        if (found == place.end())
            continue;
        if (any && found->second <= last)
            break;
        last = found->second;
        any = true;
    }
    std::vector<std::int64_t> added;
    for (size_t i = inOrder; i < gridRowids.size(); ++i)
        if (place.count(gridRowids[i]))
            added.push_back(gridRowids[i]);
    // More than a few rows out of the clause's order are not records just added (an edited row keeps
    // its place too): those rows are listed as the clause puts them.
    if (added.size() > CriteriaBuilder::kRowsPerBlock)
        added.clear();
    return added;
}

void ShownRows::OpenInGridOrder(CDaoRecordset &listing,
                                const std::function<QString(const QString &)> &statementOf,
                                const CDaoRecordset &grid) const {
    listing.Open(dbOpenDynaset, statementOf(m_clause));
    const std::vector<std::int64_t> added = AddedAtEnd(grid.Rowids(), listing.Rowids());
    if (added.empty())
        return;
    const BoundCondition inGridOrder = CriteriaBuilder::WithRowsLast(m_clause, added);
    listing.Close();
    listing.Open(dbOpenDynaset, statementOf(inGridOrder.text), 0, inGridOrder.parameters);
}
