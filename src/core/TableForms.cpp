/*
 * Turns a table slot into one of the application's per-form members. Static lookups give a pointer
 * to member for a slot, or null for a slot without one, and the slot accessors apply it to this
 * object, so the range checks sit in the lookups alone. With a null lookup the getters answer
 * false or null and the setters do nothing. CreateDocTemplates fills the template pointers, which
 * only refer to templates that the vector owns.
 */
#include "core/TableForms.h"

#include "core/CMultiDocTemplate.h"
#include "core/TableSlotScheme.h"

TableForms::TableForms() = default;

// Defined here, where CMultiDocTemplate is a complete type, because destroying the vector's
// unique_ptr elements needs its destructor.
TableForms::~TableForms() = default;

bool TableForms::*TableForms::OpenMarkOf(int slot) {
    // Indexed by slot, so the entries must follow TableSlotIndex and not the order in which the
    // class declares the marks: entry 1 is Customers and entry 2 Categories.
    static constexpr bool TableForms::*kMarks[kAppTableCount] = {
        &TableForms::m_bSuppliersOpen, &TableForms::m_bCustomersOpen,  &TableForms::m_bCategoriesOpen,
        &TableForms::m_bEmployeesOpen, &TableForms::m_bOrdDetailsOpen, &TableForms::m_bProductsOpen,
        &TableForms::m_bOrdersOpen,    &TableForms::m_bShippersOpen};
    return slot >= 0 && slot < kAppTableCount ? kMarks[slot] : nullptr;
}

CMultiDocTemplate *TableForms::*TableForms::TemplateOf(int slot) {
    static constexpr CMultiDocTemplate *TableForms::*kTemplates[kAppTableCount] = {
        &TableForms::m_pSupplierTemplate,   &TableForms::m_pCustomerTemplate,
        &TableForms::m_pCategoryTemplate,   &TableForms::m_pEmployTemplate,
        &TableForms::m_pOrdDetailsTemplate, &TableForms::m_pProductsTemplate,
        &TableForms::m_pOrdersTemplate,     &TableForms::m_pShipperTemplate};
    // Slots 8 to 15 exist in the table scheme but have no form, so they get null like a negative
    // slot.
    return slot >= 0 && slot < kAppTableCount ? kTemplates[slot] : nullptr;
}

RemoteUpdateTargetPtr TableForms::*TableForms::ViewRecordOf(int slot) {
    switch (slot) {
    case SLOT_ORDER_DETAILS:
        return &TableForms::m_pOrdDetailsView;
    case SLOT_PRODUCTS:
        return &TableForms::m_pProductsView;
    case SLOT_ORDERS:
        return &TableForms::m_pOrdersView;
    default:
        return nullptr;
    }
}

bool TableForms::IsOpen(int slot) const {
    const auto mark = OpenMarkOf(slot);
    return mark && this->*mark;
}

void TableForms::SetOpen(int slot, bool open) {
    if (const auto mark = OpenMarkOf(slot))
        this->*mark = open;
}

// The pointer leads into this object, so whoever keeps it must not use it after the TableForms is
// destroyed.
bool *TableForms::OpenMark(int slot) {
    const auto mark = OpenMarkOf(slot);
    return mark ? &(this->*mark) : nullptr;
}

bool TableForms::AnyFormOpen() const {
    for (int slot = 0; slot < kAppTableCount; ++slot)
        if (IsOpen(slot))
            return true;
    return false;
}

CMultiDocTemplate *TableForms::TemplateOfSlot(int slot) const {
    const auto docTemplate = TemplateOf(slot);
    return docTemplate ? this->*docTemplate : nullptr;
}

void TableForms::SetTemplateOfSlot(int slot, CMultiDocTemplate *docTemplate) {
    if (const auto member = TemplateOf(slot))
        this->*member = docTemplate;
}

CMultiDocTemplate *TableForms::AddDocTemplate(UINT resourceId, const QString &documentName) {
    // Each template sits behind its own unique_ptr, so the raw pointers handed out stay valid when
    // the vector grows and moves its elements.
    m_docTemplates.push_back(std::make_unique<CMultiDocTemplate>(resourceId, documentName));
    return m_docTemplates.back().get();
}

// A second call would add nine more templates and repoint the members to them, while the earlier
// ones stay owned until destruction.
void TableForms::CreateDocTemplates() {
    const auto make = [this](UINT id, const char *name) {
        return AddDocTemplate(id, QString::fromLatin1(name));
    };
    m_pReportTemplate = make(IDR_REPORT_TEMPLATE, "report document");
    m_pSupplierTemplate = make(IDR_SUPPLIERS_TEMPLATE, "Suppliers form");
    m_pCustomerTemplate = make(IDR_CUSTOMERS_TEMPLATE, "Customers form");
    m_pCategoryTemplate = make(IDR_CATEGORIES_TEMPLATE, "Categories form");
    m_pShipperTemplate = make(IDR_SHIPPERS_TEMPLATE, "Shippers form");
    m_pEmployTemplate = make(IDR_EMPLOYEES_TEMPLATE, "Employees form");
    m_pOrdDetailsTemplate = make(IDR_ORDER_DETAILS_TEMPLATE, "Order Details form");
    m_pProductsTemplate = make(IDR_PRODUCTS_TEMPLATE, "Products form");
    m_pOrdersTemplate = make(IDR_ORDERS_TEMPLATE, "Orders Received form");
}

RemoteUpdateTargetPtr *TableForms::ViewRecord(int slot) {
    const auto record = ViewRecordOf(slot);
    return record ? &(this->*record) : nullptr;
}

const RemoteUpdateTargetPtr *TableForms::ViewRecord(int slot) const {
    const auto record = ViewRecordOf(slot);
    return record ? &(this->*record) : nullptr;
}
