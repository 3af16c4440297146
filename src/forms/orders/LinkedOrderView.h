// What the Products and Orders Received views share beyond the order-processing view: the guard of a
// record that order lines refer to (a key change and a delete) and the copy of its changed linked
// values into those lines when it is saved.
#pragma once

#include "forms/orders/OrderView.h"

class LinkedOrderView : public OrderView {
public:
    using OrderView::OrderView;

protected:
    // The guard of the key columns; columns after lastGuarded are never checked.
    LRESULT GuardLinkedRecord(UINT gridId, LPARAM lParam, int lastGuarded, bool askOnKeyChange);
    // The key the record had when its save began, taken at the save's first notice.
    void NoteSavedKey(UINT gridId, LPARAM lParam);
    // Whether the saved record has order lines to copy into (a failed check counts).
    bool HasLinesToUpdate();

    bool ConfirmWholeTablePrint(const QString &advice);
};
