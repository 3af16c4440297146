/*
 * Ties three template ids, those of Order Details, Products and Orders, each to a factory made
 * from one document class and its view class; a new order form needs its own pair registered here
 * in the same way.
 */
#include "forms/orders/OrderForms.h"

#include "core/TableFormFactory.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/COrdDetailsDoc.h"
#include "forms/orders/COrdDetailsView.h"
#include "forms/orders/COrdersDoc.h"
#include "forms/orders/COrdersView.h"
#include "forms/orders/CProductsDoc.h"
#include "forms/orders/CProductsView.h"

namespace OrderForms {

void RegisterFactories() {
    CMultiDocTemplate::RegisterFactory(IDR_ORDER_DETAILS_TEMPLATE,
                                       TableFormFactory<COrdDetailsDoc, COrdDetailsView>());
    CMultiDocTemplate::RegisterFactory(IDR_PRODUCTS_TEMPLATE,
                                       TableFormFactory<CProductsDoc, CProductsView>());
    CMultiDocTemplate::RegisterFactory(IDR_ORDERS_TEMPLATE, TableFormFactory<COrdersDoc, COrdersView>());
}

} // namespace OrderForms
