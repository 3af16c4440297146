#include "SetupFormsFixture.h"

#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CView.h"
#include "core/CommandIds.h"
#include "forms/master/MasterForms.h"
#include "forms/orders/OrderForms.h"
#include "platform/dao/CDaoRecordset.h"
#include "reports/ReportsSubsystem.h"
#include "setups/SetupCommands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QMdiSubWindow *SubWindowOf(CMainFrame &frame, const CView *view) {
    for (QMdiSubWindow *window : frame.MdiArea()->subWindowList())
        if (window->widget() == view)
            return window;
    return nullptr;
}

} // namespace

SetupFormsTest::SetupFormsTest() {
    SetupCommands::RegisterSetupHooks();
    RegisterMasterForms();
    OrderForms::RegisterFactories();
    RegisterReportHooks();
}

SetupFormsTest::~SetupFormsTest() {
    CloseForms();
}

void SetupFormsTest::OpenSampleWithForms() {
    OpenSample();
    m_app->m_TableRoles.DiscoverTableLinks(*m_app, 10, nullptr);
    const auto make = [](UINT id, const char *name) {
        return new CMultiDocTemplate(id, QString::fromLatin1(name));
    };
    m_app->m_pReportTemplate = make(IDR_REPORT_TEMPLATE, "report document");
    m_app->m_pSupplierTemplate = make(IDR_SUPPLIERS_TEMPLATE, "Suppliers form");
    m_app->m_pCustomerTemplate = make(IDR_CUSTOMERS_TEMPLATE, "Customers form");
    m_app->m_pCategoryTemplate = make(IDR_CATEGORIES_TEMPLATE, "Categories form");
    m_app->m_pShipperTemplate = make(IDR_SHIPPERS_TEMPLATE, "Shippers form");
    m_app->m_pEmployTemplate = make(IDR_EMPLOYEES_TEMPLATE, "Employees form");
    m_app->m_pOrdDetailsTemplate = make(IDR_ORDER_DETAILS_TEMPLATE, "Order Details form");
    m_app->m_pProductsTemplate = make(IDR_PRODUCTS_TEMPLATE, "Products form");
    m_app->m_pOrdersTemplate = make(IDR_ORDERS_TEMPLATE, "Orders Received form");
    Frame().resize(1024, 768);
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        m_app->m_TableSlots[slot].nFormWidth = 700;
        m_app->m_TableSlots[slot].nFormHeight = 420;
    }
}

CView *SetupFormsTest::OpenForm(int slot) {
    Frame().OpenTableForm(slot);
    QMdiSubWindow *active = Frame().MdiArea()->activeSubWindow();
    auto *view = active ? dynamic_cast<CView *>(active->widget()) : nullptr;
    return view && *m_app->OpenMark(slot) ? view : nullptr;
}

void SetupFormsTest::Activate(CView *view) {
    if (QMdiSubWindow *window = SubWindowOf(Frame(), view))
        Frame().MdiArea()->setActiveSubWindow(window);
}

void SetupFormsTest::CloseForm(CView *view) {
    if (QMdiSubWindow *window = SubWindowOf(Frame(), view))
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SetupFormsTest::CloseForms() {
    if (!m_frame)
        return;
    m_frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList SetupFormsTest::FieldNamesOf(const CDaoRecordset &set) {
    QStringList names;
    for (int i = 0; i < set.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        set.GetFieldInfo(i, info);
        names << info.m_strName;
    }
    return names;
}
