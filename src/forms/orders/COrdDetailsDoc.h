// The document of the Order Details form: the order lines, the Products and Orders Received tables
// shown beside them, and the Customers table the invoices read.
#pragma once

#include "forms/orders/OrderDocument.h"

class COrdDetailsDoc : public OrderDocument {
public:
    COrdDetailsDoc();

    QString m_strSelectProducts;
    QString m_strSelectOrders;
    QString m_strSelectCustomers;
    ColumnRef m_ProductsColumnRefs[kColumnRefCount];
    ColumnRef m_OrdersColumnRefs[kColumnRefCount];
    ColumnRef m_CustomersColumnRefs[kColumnRefCount];
    CDaoRecordset m_rsProducts;
    CDaoRecordset m_rsOrders;
    CDaoRecordset m_rsCustomers;
};
