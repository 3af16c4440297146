// The block delete of both form families: the rows a grid shows that still match its search go in one
// write transaction, checked there for records another user linked to them since they were shown; a
// row of the page whose stored values differ from what it showed, a row whose own key is not the one
// the search read (another record in a rowid the engine gave out again), on the page or off it, and a
// row beyond the page that no longer matches, stay, and the user is told how many.
#pragma once

#include "toolkit/CriteriaBuilder.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;
class QWidget;

class ShownRowsDelete {
public:
    // A form's part: its statements of a clause, and what it checks and does before each block goes.
    struct Steps {
        std::function<QString(const QString &clause)> selectOf;
        std::function<QString(const QString &clause)> deleteOf;
        // True when a row of the set (open on rows about to go) has linked records, or its check
        // failed; empty when the form's records have none to check.
        std::function<bool(CDaoRecordset &rows)> anyLinked;
        // In the transaction, before a block of rows goes (what they hold elsewhere, such as stock).
        std::function<void(const BoundCondition &rows)> beforeDelete;
        // In the transaction, first: the rowids of the rows the user sees whose stored values differ
        // from what they showed. They stay, as a single delete of one would.
        std::function<std::vector<std::int64_t>()> changedSinceShown;
    };
    struct Outcome {
        size_t shown = 0;
        // Rows shown that another user changed since (on the page), that are another record than the
        // search read in their rowid, or that no longer match the search (beyond the page): not deleted.
        size_t kept = 0;
    };

    // Deletes the rows of grid (its rowids) that match condition, but for those changed since shown and
    // those another record took the rowid of since the search read them (the own keys grid read with
    // its keyset).
    // Throws CDaoException, with every row
    // left as it was, when the database refuses or a row about to go has linked records.
    static Outcome Delete(CDaoDatabase &database, const CDaoRecordset &grid, const QString &condition,
                          const Steps &steps);
    // When rows shown were kept: a box, owned by owner, that says how many and why.
    static void TellKept(QWidget *owner, const Outcome &outcome);
};
