// What a form's main grid shows: the search and sort it was last re-queried with, and its rows. The
// commands that act on the records shown (print, block delete, invoice) and the status box read them
// here, never from the search block, which keeps what was typed since, also into a dialog that was
// cancelled.
#pragma once

#include "toolkit/CriteriaBuilder.h"
#include "toolkit/SearchSortBlock.h"

#include <QString>

#include <span>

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

    // Opens listing on the rows the grid shows (its set: grid), each as stored now, in the grid's order:
    // a row changed since the search still shows, one added elsewhere does not, one deleted elsewhere is
    // passed over. An ORDER BY in statement sorts them first, rows alike keeping the grid's order. Throws
    // as the open does.
    static void OpenListing(CDaoRecordset &listing, const QString &statement, const CDaoRecordset &grid);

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
