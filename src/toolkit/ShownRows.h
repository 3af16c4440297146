// What a form's main grid shows: the search and sort it was last re-queried with. The commands that
// act on the records shown (print, block delete, invoice) and the status box read them here, never
// from the search block, which keeps what was typed since, also into a dialog that was cancelled.
#pragma once

#include "toolkit/CriteriaBuilder.h"
#include "toolkit/SearchSortBlock.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CDaoRecordset;

class ShownRows {
public:
    // After the grid's recordset was opened on criteria, built from block in the sort order.
    void Take(const Criteria &criteria, const SearchSortBlock &block, std::span<const int> sortOrder);
    // The recordset could not be opened on the criteria and shows clause instead.
    void Replace(const QString &clause) { m_clause = clause; }
    // The sort of the block was reset after the grid came back empty: no order is shown.
    void DropSort();

    const QString &Clause() const { return m_clause; }
    // The clause without its ORDER BY part; empty for none.
    QString Condition() const;
    bool SearchActive() const { return m_bSearchActive; }
    bool SortActive() const { return m_bSortActive; }
    // The search values and sort choices as they were when the grid was re-queried.
    const SearchSortBlock &Search() const { return m_search; }
    const SortOrder &Order() const { return m_order; }

    // A record the grid's set added stands at the end of its keyset, where a re-query of the clause
    // would put it in its sorted place. Of the grid's rowids, those past the run that stands in the
    // clause's order (clauseRowids), in the grid's order: the rows a listing puts last.
    static std::vector<std::int64_t> AddedAtEnd(std::span<const std::int64_t> gridRowids,
                                                std::span<const std::int64_t> clauseRowids);
    // Opens listing on the rows shown, in the grid's order (its set: grid); statementOf gives the
    // statement of a clause. Throws as the open does.
    void OpenInGridOrder(CDaoRecordset &listing, const std::function<QString(const QString &)> &statementOf,
                         const CDaoRecordset &grid) const;

private:
    QString m_clause;
    bool m_bSearchActive = false;
    bool m_bSortActive = false;
    SearchSortBlock m_search;
    SortOrder m_order = [] {
        SortOrder none;
        none.fill(-1);
        return none;
    }();
};
