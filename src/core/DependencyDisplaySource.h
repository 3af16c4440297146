// What an order-processing form's document gives the dependency display setup: which form it is, its
// table names and, per dependency table, the fields that table offers for display.
#pragma once

#include "core/ColumnRef.h"

#include <QString>

class DependencyDisplaySource {
public:
    // The slot of the form's own table: Order Details, Products or Orders Received.
    virtual int DependencyFormSlot() const = 0;
    // The document's 16 table names, each with one blank on either side.
    virtual const QString *DependencyTableNames() const = 0;
    // The 20 offered fields of the dependency table of that slot; null when the form shows none.
    virtual const ColumnRef *DependencyColumns(int slot) const = 0;

protected:
    ~DependencyDisplaySource() = default;
};
