/*
 * Describes the Products tables to OrderDocument and sets the form's title once the document has
 * been built.
 */
#include "forms/orders/CProductsDoc.h"

#include "core/COrdersApp.h"

CProductsDoc::CProductsDoc() {
    InitColumnRefs(m_SuppliersColumnRefs);
    InitColumnRefs(m_CategoriesColumnRefs);
    m_nMainSlot = 5;
    m_pszMainKeyWord = "SUPPL";
    m_strSelectRelated = QStringLiteral("SELECT * ");
    m_bHasOrderDetailsPair = true;
    m_tableIds = {10, 12, 14, 15};
    m_tableNameSlots = {5, 0, 2, 4, 0, 2};
    enum { Suppliers, Categories };
    m_related = {
        {0, 1, &m_strSelectSuppliers, &m_rsSuppliers, m_SuppliersColumnRefs, 20, ShowRule::DependencyRow, 0,
         RefExclusion::LinkTargets},
        {2, 2, &m_strSelectCategories, &m_rsCategories, m_CategoriesColumnRefs, -1, ShowRule::DependencyRow,
         3, RefExclusion::LinkTargets},
    };
    // Suppliers is pair 0 and Categories pair 1, as the view's traits expect; -1 marks the Order
    // Details pair, which has no entry in m_related.
    m_pairs = {
        {Suppliers, {false, false, false, true, {}}},
        {Categories, {false, false, false, false, {}}},
        {-1, {true, false, true, false, {}}},
    };
    m_mapOpenOrder = {Categories, Suppliers};
    m_docOpenOrder = {Categories, Suppliers};
    m_emptyChecks = {{&m_strSelect, "Products"},
                     {&m_strSelectCategories, "Categories"},
                     {&m_strSelectSuppliers, "Suppliers"}};
}

// The title follows the name the Products table has in this database.
bool CProductsDoc::BuildDocument() {
    // The base goes first, and if it fails this method leaves the title alone. Slot 5 is the main
    // slot set in the constructor, so a table called Articles gives "Articles Form".
    if (!OrderDocument::BuildDocument())
        return false;
    m_strTitle = AfxGetApp()->Scheme().TableName(5) + QStringLiteral(" Form");
    return true;
}
