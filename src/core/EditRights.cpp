#include "core/EditRights.h"

#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "core/TableSlotScheme.h"
#include "toolkit/SaveRefused.h"

std::vector<int> EditRights::TablesCarriedInto(int slot) {
    switch (slot) {
    case SLOT_SUPPLIERS:
    case SLOT_CATEGORIES:
        return {SLOT_PRODUCTS};
    case SLOT_CUSTOMERS:
        return {SLOT_ORDERS, SLOT_ORDER_DETAILS};
    case SLOT_EMPLOYEES:
    case SLOT_SHIPPERS:
        return {SLOT_ORDERS};
    case SLOT_PRODUCTS:
    case SLOT_ORDERS:
        return {SLOT_ORDER_DETAILS};
    default:
        // An order line copies nothing into another table; its stock booking is the system's own.
        return {};
    }
}

std::vector<int> EditRights::Refused(COrdersApp &app, int slot, const RowsChange &rowsChange) {
    std::vector<int> refused;
    // Whether rows change is looked up only where it matters: a table the user may edit is written
    // either way.
    for (const int table : TablesCarriedInto(slot))
        if (!app.Security().HasRight(table, AccessRight::Edit) && rowsChange(table))
            refused.push_back(table);
    return refused;
}

bool EditRights::Check(COrdersApp &app, int slot, const RowsChange &rowsChange) {
    return app.CheckAccessOn(Refused(app, slot, rowsChange), AccessRight::Edit);
}

void EditRights::CheckWithinSave(COrdersApp &app, int slot, const RowsChange &rowsChange,
                                 const QString &description) {
    std::vector<int> refused = Refused(app, slot, rowsChange);
    if (!refused.empty())
        throw SaveRefused(description, [&app, refused = std::move(refused)] {
            app.CheckAccessOn(refused, AccessRight::Edit);
        });
}
