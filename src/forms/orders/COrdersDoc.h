// The document of the Orders Received form: the orders, the Customers, Employees and Shippers tables
// they are picked from, and the Order Details table their key is checked against.
#pragma once

#include "forms/orders/OrderDocument.h"

class COrdersDoc : public OrderDocument {
public:
    COrdersDoc();

    QString m_strSelectCustomers;
    QString m_strSelectEmployees;
    QString m_strSelectShippers;
    ColumnRef m_CustomersColumnRefs[kColumnRefCount];
    ColumnRef m_EmployeesColumnRefs[kColumnRefCount];
    ColumnRef m_ShippersColumnRefs[kColumnRefCount];
    CDaoRecordset m_rsCustomers;
    CDaoRecordset m_rsEmployees;
    CDaoRecordset m_rsShippers;
};
