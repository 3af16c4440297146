// The document of the Products form: the products, the Suppliers and Categories tables they are picked
// from, and the Order Details table their key is checked against.
#pragma once

#include "forms/orders/OrderDocument.h"

class CProductsDoc : public OrderDocument {
public:
    CProductsDoc();

    bool BuildDocument() override;

    QString m_strSelectSuppliers;
    QString m_strSelectCategories;
    ColumnRef m_SuppliersColumnRefs[kColumnRefCount];
    ColumnRef m_CategoriesColumnRefs[kColumnRefCount];
    CDaoRecordset m_rsCategories;
    CDaoRecordset m_rsSuppliers;
};
