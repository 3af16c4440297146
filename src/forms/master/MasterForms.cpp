/*
 * Registers a factory for the document and view pair of each master-data form under that form's
 * template id.
 */
#include "forms/master/MasterForms.h"

#include "core/TableFormFactory.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CCategoryDoc.h"
#include "forms/master/CCategoryView.h"
#include "forms/master/CCustomerDoc.h"
#include "forms/master/CCustomerView.h"
#include "forms/master/CEmployDoc.h"
#include "forms/master/CEmployView.h"
#include "forms/master/CShipperDoc.h"
#include "forms/master/CShipperView.h"
#include "forms/master/CSupplierDoc.h"
#include "forms/master/CSupplierView.h"

// The document and the view each pass their own MasterForm value to their base class, as
// CShipperDoc and CShipperView do, so a pair must name the same form. A new form needs its own
// line here.
void RegisterMasterForms() {
    CMultiDocTemplate::RegisterFactory(IDR_SUPPLIERS_TEMPLATE,
                                       TableFormFactory<CSupplierDoc, CSupplierView>());
    CMultiDocTemplate::RegisterFactory(IDR_CUSTOMERS_TEMPLATE,
                                       TableFormFactory<CCustomerDoc, CCustomerView>());
    CMultiDocTemplate::RegisterFactory(IDR_CATEGORIES_TEMPLATE,
                                       TableFormFactory<CCategoryDoc, CCategoryView>());
    CMultiDocTemplate::RegisterFactory(IDR_EMPLOYEES_TEMPLATE, TableFormFactory<CEmployDoc, CEmployView>());
    CMultiDocTemplate::RegisterFactory(IDR_SHIPPERS_TEMPLATE, TableFormFactory<CShipperDoc, CShipperView>());
}
