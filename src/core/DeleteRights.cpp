#include "core/DeleteRights.h"

#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "core/TableSlotScheme.h"

std::vector<int> DeleteRights::TablesDeletedFrom(int slot, LinkedRecords linked) {
    std::vector<int> tables{slot};
    if (linked == LinkedRecords::None)
        return tables;
    // The cascades: a customer's orders and their lines, a category's products and their lines, an
    // order's or a product's lines.
    switch (slot) {
    case SLOT_CUSTOMERS:
        tables.insert(tables.end(), {SLOT_ORDERS, SLOT_ORDER_DETAILS});
        break;
    case SLOT_CATEGORIES:
        tables.insert(tables.end(), {SLOT_PRODUCTS, SLOT_ORDER_DETAILS});
        break;
    case SLOT_ORDERS:
    case SLOT_PRODUCTS:
        tables.push_back(SLOT_ORDER_DETAILS);
        break;
    default:
        break;
    }
    return tables;
}

bool DeleteRights::Check(COrdersApp &app, int slot, LinkedRecords linked) {
    return app.CheckAccessOn(TablesDeletedFrom(slot, linked), AccessRight::Delete);
}
