/*
 * Holds the fixed description of the eight application tables and finds a row by slot, form code
 * or view id. The rows are constant, and the two searches return a slot that SlotInfo accepts, or
 * -1, which it does not.
 */
#include "core/TableSlotScheme.h"

#include "core/CommandIds.h"

#include <array>

namespace {

// A row's position is its slot, so rows must stay in TableSlotIndex order, with tableId equal to
// kTableIdBase plus the slot: Products, slot 5, has 15.
const std::array<TableSlotInfo, kAppTableCount> kSlots = {{
    {"Suppliers", 10, "Suppl", FORM_SUPPLIERS, IDD_SUPPLIERS_FORM, IDR_SUPPLIERS_TEMPLATE, ID_FORM_SUPPLIERS,
     "SUPPL", nullptr, RK_SUPPLIERS, 768, 431, DEP_SUPPLIERS},
    {"Customers", 11, "Customer", FORM_CUSTOMERS, IDD_CUSTOMERS_FORM, IDR_CUSTOMERS_TEMPLATE,
     ID_FORM_CUSTOMERS, "CUST", "CLIENT", RK_CUSTOMERS, 768, 431, DEP_CUSTOMERS},
    {"Categories", 12, "Catgry", FORM_CATEGORIES, IDD_CATEGORIES_FORM, IDR_CATEGORIES_TEMPLATE,
     ID_FORM_CATEGORIES, "CAT", nullptr, RK_CATEGORIES, 640, 425, DEP_CATEGORIES},
    {"Employees", 13, "Employ", FORM_EMPLOYEES, IDD_EMPLOYEES_FORM, IDR_EMPLOYEES_TEMPLATE, ID_FORM_EMPLOYEES,
     "EMPL", nullptr, RK_EMPLOYEES, 785, 475, DEP_EMPLOYEES},
    {"Order Details", 14, "OrdDet", FORM_ORDER_DETAILS, IDD_ORDER_DETAILS_FORM, IDR_ORDER_DETAILS_TEMPLATE,
     ID_FORM_ORDER_DETAILS, "DETAILS", nullptr, RK_ORDER_DETAILS, 728, 450, -1},
    {"Products", 15, "Products", FORM_PRODUCTS, IDD_PRODUCTS_FORM, IDR_PRODUCTS_TEMPLATE, ID_FORM_PRODUCTS,
     "PROD", nullptr, RK_PRODUCTS, 792, 441, DEP_PRODUCTS},
    {"Orders Received", 16, "Orders", FORM_ORDERS, IDD_ORDERS_FORM, IDR_ORDERS_TEMPLATE, ID_FORM_ORDERS,
     "RECEIVED", nullptr, RK_ORDERS, 799, 440, DEP_ORDERS},
    {"Shippers", 17, "Shipper", FORM_SHIPPERS, IDD_SHIPPERS_FORM, IDR_SHIPPERS_TEMPLATE, ID_FORM_SHIPPERS,
     "SHIP", nullptr, RK_SHIPPERS, 493, 359, DEP_SHIPPERS},
}};

} // namespace

const TableSlotInfo &SlotInfo(int slot) {
    // A negative slot becomes a huge index in the cast, so at() throws std::out_of_range for it
    // just as for 8 and above.
    return kSlots.at(static_cast<std::size_t>(slot));
}

// Form codes do not follow the slot order, hence the search: FORM_SHIPPERS is 5 but gives slot 7.
int SlotOfFormCode(int formCode) {
    for (int slot = 0; slot < kAppTableCount; ++slot)
        if (kSlots[slot].formCode == formCode)
            return slot;
    return -1;
}

int SlotOfViewId(int viewId) {
    for (int slot = 0; slot < kAppTableCount; ++slot)
        if (kSlots[slot].viewId == viewId)
            return slot;
    return -1;
}
