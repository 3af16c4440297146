/*
 * Describes the Orders Received tables to OrderDocument: three related tables to pick from, and
 * beside them the Order Details pair, which has no place in the related list.
 */
#include "forms/orders/COrdersDoc.h"

COrdersDoc::COrdersDoc() {
    InitColumnRefs(m_CustomersColumnRefs);
    InitColumnRefs(m_EmployeesColumnRefs);
    InitColumnRefs(m_ShippersColumnRefs);
    m_nMainSlot = 6;
    m_bPictureLast = true;
    m_strSelectRelated = QStringLiteral("SELECT * ");
    m_bHasOrderDetailsPair = true;
    m_tableIds = {11, 13, 14, 16, 17};
    m_tableNameSlots = {6, 1, 3, 7, 4, 1, 3, 7};
    enum { Customers, Employees, Shippers };
    // Positions here are those of the enum, and m_pairs and both open orders refer to tables
    // through them; an entry moved without the enum would open or pair the wrong table.
    m_related = {
        {1, 1, &m_strSelectCustomers, &m_rsCustomers, m_CustomersColumnRefs, 20, ShowRule::DependencyRow, 1,
         RefExclusion::LinkTargets},
        {3, 2, &m_strSelectEmployees, &m_rsEmployees, m_EmployeesColumnRefs, -1, ShowRule::EmployeeNames, 4,
         RefExclusion::LinkTargets},
        {7, 3, &m_strSelectShippers, &m_rsShippers, m_ShippersColumnRefs, -1, ShowRule::DependencyRow, 7,
         RefExclusion::LinkTargets},
    };
    // The -1 marks the pair that belongs to no related entry; it goes with m_bHasOrderDetailsPair.
    m_pairs = {
        {Customers, {false, true, false, true, {}}},
        {Employees, {false, true, false, false, {}}},
        {Shippers, {false, false, false, false, {}}},
        {-1, {false, false, true, false, {}}},
    };
    m_mapOpenOrder = {Customers, Employees, Shippers};
    m_docOpenOrder = {Customers, Employees, Shippers};
    m_emptyChecks = {{&m_strSelect, "Orders"},
                     {&m_strSelectCustomers, "Customers"},
                     {&m_strSelectEmployees, "Employees"},
                     {&m_strSelectShippers, "Shippers"}};
    m_strTitle = QStringLiteral("Orders Received Form");
}
