/*
 * Fills in what OrderDocument works from for this form: which tables are related, in what order
 * they open and which select strings belong to the empty checks.
 */
#include "forms/orders/COrdDetailsDoc.h"

COrdDetailsDoc::COrdDetailsDoc() {
    InitColumnRefs(m_ProductsColumnRefs);
    InitColumnRefs(m_OrdersColumnRefs);
    InitColumnRefs(m_CustomersColumnRefs);
    m_nMainSlot = 4;
    m_pszMainKeyWord = "PROD";
    m_tableIds = {11, 14, 15, 16};
    m_tableNameSlots = {4, 5, 6, 1};
    enum { Orders, Products, Customers };
    // The enum above gives positions in this list, so the two must keep the same order; the
    // entries point at this object's own members.
    m_related = {
        {6, 2, &m_strSelectOrders, &m_rsOrders, m_OrdersColumnRefs, -1, ShowRule::DependencyRow, 5,
         RefExclusion::LinkTargets},
        {5, 1, &m_strSelectProducts, &m_rsProducts, m_ProductsColumnRefs, 20, ShowRule::ProductNames, 6,
         RefExclusion::LinkTargets},
        {1, 3, &m_strSelectCustomers, &m_rsCustomers, m_CustomersColumnRefs, 40, ShowRule::DependencyRow, 2,
         RefExclusion::FirstField},
    };
    // Products leads here though Orders leads m_related; the pair numbers in the view's traits
    // follow this order.
    m_pairs = {
        {Products, {true, false, false, true, {}}},
        {Orders, {false, false, false, true, {}}},
        {Customers, {false, false, false, true, {}}},
    };
    m_mapOpenOrder = {Products, Orders, Customers};
    m_docOpenOrder = {Products, Orders, Customers};
    m_emptyChecks = {{&m_strSelect, "Order Details"},
                     {&m_strSelectOrders, "Orders"},
                     {&m_strSelectProducts, "Products"},
                     {&m_strSelectCustomers, "Customers"}};
    m_strTitle = QStringLiteral("Order Details Form");
}
