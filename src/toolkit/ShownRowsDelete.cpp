#include "toolkit/ShownRowsDelete.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <vector>

namespace {

bool AnyLinked(CDaoDatabase &database, const ShownRowsDelete::Steps &steps, const BoundCondition &rows) {
    if (!steps.anyLinked)
        return false;
    // Read afresh inside the transaction: a key another user changed is checked as it is stored now.
    CDaoRecordset set(&database);
    set.Open(dbOpenDynaset, steps.selectOf(rows.text), 0, rows.parameters);
    return steps.anyLinked(set);
}

size_t CountLeft(CDaoDatabase &database, const ShownRowsDelete::Steps &steps,
                 const std::vector<std::int64_t> &rowids) {
    size_t left = 0;
    for (const BoundCondition &rows : CriteriaBuilder::OnRowsOnly(QString(), rowids)) {
        CDaoRecordset set(&database);
        set.Open(dbOpenDynaset, steps.selectOf(rows.text), 0, rows.parameters);
        left += set.Rowids().size();
    }
    return left;
}

// The rows shown but for those another user changed since the user saw them, and those that are
// another record now than the one the search read in their rowid, on the page or off it.
std::vector<std::int64_t> RowsToDelete(const CDaoRecordset &grid, std::vector<std::int64_t> rowids,
                                       const ShownRowsDelete::Steps &steps) {
    std::vector<std::int64_t> changed = grid.RowsNoLongerAsRead();
    if (steps.changedSinceShown) {
        const std::vector<std::int64_t> onThePage = steps.changedSinceShown();
        changed.insert(changed.end(), onThePage.begin(), onThePage.end());
    }
    std::sort(changed.begin(), changed.end());
    std::erase_if(rowids, [&changed](std::int64_t rowid) {
        return std::binary_search(changed.begin(), changed.end(), rowid);
    });
    return rowids;
}

} // namespace

ShownRowsDelete::Outcome ShownRowsDelete::Delete(CDaoDatabase &database, const CDaoRecordset &grid,
                                                 const QString &condition, const Steps &steps) {
    CWaitCursor wait;
    const std::vector<std::int64_t> rowids = grid.Rowids();
    DaoTransaction transaction(database);
    for (const BoundCondition &rows :
         CriteriaBuilder::OnRowsOnly(condition, RowsToDelete(grid, rowids, steps))) {
        if (AnyLinked(database, steps, rows))
            throw CDaoException(QStringLiteral("Another user linked records to the records displayed\nafter "
                                               "the Block Delete was asked for !!\nNo record has been "
                                               "deleted."),
                                daoErrDataChanged);
        if (steps.beforeDelete)
            steps.beforeDelete(rows);
        database.Execute(steps.deleteOf(rows.text), rows.parameters, dbFailOnError);
    }
    // Every row shown that matched has gone: the rows of the grid still there are those that did not.
    const Outcome outcome{rowids.size(), CountLeft(database, steps, rowids)};
    transaction.Commit();
    return outcome;
}

void ShownRowsDelete::TellKept(QWidget *owner, const Outcome &outcome) {
    if (outcome.kept == 0)
        return;
    const QString text =
        outcome.kept == 1
            ? QStringLiteral("1 of the %1 records displayed was changed after\nthe search ran.\nIt has not "
                             "been deleted !!")
                  .arg(outcome.shown)
            : QStringLiteral("%1 of the %2 records displayed were changed after\nthe search ran.\nThey have "
                             "not been deleted !!")
                  .arg(outcome.kept)
                  .arg(outcome.shown);
    MessageBox(owner, text, QStringLiteral("Block Delete"), MB_OK | MB_ICONEXCLAMATION);
}
