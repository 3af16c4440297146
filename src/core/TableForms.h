// The table forms as the application keeps them: the document templates (and the report's), which of
// the eight forms is open, the form code of the form being opened and the order-processing views the
// refresh bus addresses. Everything is reached by table slot (0 to 7); other slots have nothing.
#pragma once

#include "core/RemoteUpdateTarget.h"
#include "platform/ui/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CMultiDocTemplate;

class TableForms {
public:
    TableForms();
    ~TableForms();
    TableForms(const TableForms &) = delete;
    TableForms &operator=(const TableForms &) = delete;

    bool IsOpen(int slot) const;
    void SetOpen(int slot, bool open);
    // The slot's open mark itself, for the view that clears it when it goes; null for other slots.
    bool *OpenMark(int slot);
    bool AnyFormOpen() const;

    CMultiDocTemplate *TemplateOfSlot(int slot) const;
    void SetTemplateOfSlot(int slot, CMultiDocTemplate *docTemplate);
    CMultiDocTemplate *ReportTemplate() const { return m_pReportTemplate; }
    void SetReportTemplate(CMultiDocTemplate *docTemplate) { m_pReportTemplate = docTemplate; }
    // A document template owned from now on, for as long as the forms live.
    CMultiDocTemplate *AddDocTemplate(UINT resourceId, const QString &documentName);
    // The nine templates of start-up, each kept as its slot's (or the report's).
    void CreateDocTemplates();
    const std::vector<std::unique_ptr<CMultiDocTemplate>> &DocTemplates() const { return m_docTemplates; }

    // The form code of the form being opened; the child frame sizes itself by it.
    int OpeningForm() const { return m_nOpeningForm; }
    void SetOpeningForm(int formCode) { m_nOpeningForm = formCode; }

    // Where the order-processing form of the slot records itself while it lives (Order Details,
    // Products, Orders Received); null for the other slots.
    RemoteUpdateTargetPtr *ViewRecord(int slot);
    const RemoteUpdateTargetPtr *ViewRecord(int slot) const;

private:
    static bool TableForms::*OpenMarkOf(int slot);
    static CMultiDocTemplate *TableForms::*TemplateOf(int slot);
    static RemoteUpdateTargetPtr TableForms::*ViewRecordOf(int slot);

    CMultiDocTemplate *m_pSupplierTemplate = nullptr;
    CMultiDocTemplate *m_pCustomerTemplate = nullptr;
    CMultiDocTemplate *m_pCategoryTemplate = nullptr;
    CMultiDocTemplate *m_pReportTemplate = nullptr;
    CMultiDocTemplate *m_pEmployTemplate = nullptr;
    CMultiDocTemplate *m_pOrdDetailsTemplate = nullptr;
    CMultiDocTemplate *m_pOrdersTemplate = nullptr;
    CMultiDocTemplate *m_pProductsTemplate = nullptr;
    CMultiDocTemplate *m_pShipperTemplate = nullptr;
    bool m_bSuppliersOpen = false;
    bool m_bCategoriesOpen = false;
    bool m_bCustomersOpen = false;
    bool m_bEmployeesOpen = false;
    bool m_bOrdersOpen = false;
    bool m_bOrdDetailsOpen = false;
    bool m_bProductsOpen = false;
    bool m_bShippersOpen = false;
    int m_nOpeningForm = 0;
    // Each order-processing view records itself when it is created and clears the record when it is
    // destroyed.
    RemoteUpdateTargetPtr m_pOrdDetailsView;
    RemoteUpdateTargetPtr m_pOrdersView;
    RemoteUpdateTargetPtr m_pProductsView;
    // Declared last, so that the templates and the views of their documents go before the open marks
    // and records those views clear as they go.
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_docTemplates;
};
