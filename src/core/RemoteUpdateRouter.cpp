/*
 * Decides what an open form refreshes when another form has saved changes. The message selects a
 * table of routes, the sender's view id selects the route in it, and Deliver carries that route
 * out on the target. An unknown message or sender yields no route and nothing happens.
 */
#include "core/RemoteUpdateRouter.h"

#include "core/RemoteUpdateMessages.h"
#include "core/RemoteUpdateTarget.h"
#include "core/TableSlotScheme.h"

namespace {

// The tables are built once and kept for the run, so the route pointer that Find returns stays
// valid.
const std::vector<RemoteUpdateRoute> &RoutesOf(UINT message) {
    static const std::vector<RemoteUpdateRoute> none;
    // The order details form's routes: a save in the customers form ends the pending edit, then
    // refreshes order details before products; one in the orders form refreshes only the orders
    // table and leaves the edit open.
    static const std::vector<RemoteUpdateRoute> orderDetails = {
        {IDD_CUSTOMERS_FORM, true, {SLOT_ORDER_DETAILS, SLOT_PRODUCTS}},
        {IDD_PRODUCTS_FORM, true, {SLOT_ORDER_DETAILS, SLOT_PRODUCTS}},
        {IDD_SUPPLIERS_FORM, false, {SLOT_PRODUCTS}},
        {IDD_CATEGORIES_FORM, false, {SLOT_PRODUCTS}},
        {IDD_SHIPPERS_FORM, false, {SLOT_ORDERS}},
        {IDD_EMPLOYEES_FORM, false, {SLOT_ORDERS}},
        {IDD_ORDERS_FORM, false, {SLOT_ORDERS}},
    };
    static const std::vector<RemoteUpdateRoute> products = {
        {IDD_SUPPLIERS_FORM, true, {SLOT_PRODUCTS, SLOT_SUPPLIERS}},
        {IDD_CATEGORIES_FORM, true, {SLOT_PRODUCTS}},
        {IDD_ORDER_DETAILS_FORM, true, {SLOT_PRODUCTS}},
        // An order, or a customer, deleted with its lines gives their stock back.
        {IDD_ORDERS_FORM, true, {SLOT_PRODUCTS}},
        {IDD_CUSTOMERS_FORM, true, {SLOT_PRODUCTS}},
    };
    static const std::vector<RemoteUpdateRoute> orders = {
        {IDD_CUSTOMERS_FORM, true, {SLOT_ORDERS, SLOT_CUSTOMERS}},
        {IDD_SHIPPERS_FORM, true, {SLOT_ORDERS}},
        {IDD_EMPLOYEES_FORM, true, {SLOT_ORDERS}},
    };
    switch (message) {
    case WM_REMOTEUPDATE_ORDDETAILS:
        return orderDetails;
    case WM_REMOTEUPDATE_PRODUCTS:
        return products;
    case WM_REMOTEUPDATE_ORDERS:
        return orders;
    default:
        return none;
    }
}

} // namespace

const RemoteUpdateRoute *RemoteUpdateRouter::Find(UINT message, int senderViewId) {
    for (const RemoteUpdateRoute &route : RoutesOf(message))
        if (route.senderViewId == senderViewId)
            return &route;
    return nullptr;
}

void RemoteUpdateRouter::Deliver(UINT message, int senderViewId, RemoteUpdateTarget *target) {
    const RemoteUpdateRoute *route = target ? Find(message, senderViewId) : nullptr;
    if (!route)
        return;
    // Has to come before the refreshes, which re-query tables the pending edit may belong to.
    if (route->endEditFirst)
        target->EndEditForRemoteUpdate();
    // The result of RefreshTable is not looked at, so the remaining slots still get their turn
    // after a failure.
    for (const int slot : route->tableSlots)
        target->RefreshTable(slot, {.resetColumns = true});
}
