// The edit right a save needs on the tables it rewrites: a record's linked values are carried into the
// rows of the related tables that hold copies of them (a supplier's into its products, a customer's
// into its orders and their lines, a product's or an order's into its lines). Both form families ask
// here before the key change's first question and, inside the save's transaction, before anything is
// written, so a user without the right is refused with every table as it was. The stock an order line
// books is the system's own and needs no right.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class COrdersApp;

class EditRights {
public:
    // Whether saving the record changes rows of the table (by slot).
    using RowsChange = std::function<bool(int tableSlot)>;

    // The tables a save of a record of slot carries its linked values into, in the order it writes them.
    static std::vector<int> TablesCarriedInto(int slot);
    // The edit right on each of those tables whose rows the save changes; else the refusal notice,
    // once, and false. Only a table the user may not edit is asked about.
    static bool Check(COrdersApp &app, int slot, const RowsChange &rowsChange);
    // The same check inside a save's write transaction: throws SaveRefused with description when a
    // right is missing, the notice going with it, to be shown once the transaction has ended.
    static void CheckWithinSave(COrdersApp &app, int slot, const RowsChange &rowsChange,
                                const QString &description);

private:
    static std::vector<int> Refused(COrdersApp &app, int slot, const RowsChange &rowsChange);
};
