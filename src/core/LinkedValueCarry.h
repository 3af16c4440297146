// What a save carries into the related tables' rows that hold copies of the record's linked values
// (a supplier's name in its products, a product's name and price in its order lines): only the linked
// values this save changes, into the rows that hold the record's key as stored and another copy. A copy
// the user did not change stays as the row holds it (an order line keeps the price it was sold at), and
// the edit right is asked only for a table whose rows the save rewrites. Both form families carry
// through here, inside the save's transaction.
#pragma once

#include "platform/dao/COleVariant.h"
#include "toolkit/CriteriaBuilder.h"

#include <QString>

#include <vector>

class CDaoDatabase;
class CDaoRecordset;
class COrdersApp;

// The copies a save carries into one related table.
struct CarriedValues {
    int tableSlot = -1;
    // The related rows of the record: their field holding its key, the key as stored, bound.
    BoundCondition rows;
    // The related fields and the values this save gives them, pairing by position.
    std::vector<QString> fields;
    std::vector<COleVariant> values;
};

class LinkedValueCarry {
public:
    // Whether the save of the record in the recordset's edit changes the field: the value it writes
    // differs from the one stored.
    static bool SaveChanges(const CDaoRecordset &record, int field);
    // The edit right on each table whose rows would change (else SaveRefused with refusal, nothing
    // written), then each table's rows rewritten, in the order the save of a record of formSlot
    // carries into them. A copy with no fields writes nothing.
    static void Carry(COrdersApp &app, CDaoDatabase &database, int formSlot,
                      const std::vector<CarriedValues> &copies, const QString &refusal);

private:
    // The rows of the copy that hold another value in one of its fields.
    static BoundCondition RowsToRewrite(const CarriedValues &copy);
    static bool AnyRow(CDaoDatabase &database, const QString &table, const BoundCondition &rows);
};
