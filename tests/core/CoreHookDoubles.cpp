#include "CoreHookDoubles.h"

#include "core/CMultiDocTemplate.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/CCmdUI.h"

namespace {

// Registering and unregistering walk this one list, so no factory that holds a pointer to a dead
// object is left behind.
const UINT kTemplateIds[] = {IDR_REPORT_TEMPLATE,        IDR_SUPPLIERS_TEMPLATE, IDR_CUSTOMERS_TEMPLATE,
                             IDR_CATEGORIES_TEMPLATE,    IDR_SHIPPERS_TEMPLATE,  IDR_EMPLOYEES_TEMPLATE,
                             IDR_ORDER_DETAILS_TEMPLATE, IDR_PRODUCTS_TEMPLATE,  IDR_ORDERS_TEMPLATE};

} // namespace

CoreHookDoubles::CoreHookDoubles() : m_saved(GetCoreHooks()) {
    CoreHooks &hooks = GetCoreHooks();
    hooks.loadPageSetup = [] {};
    hooks.savePageSetup = [] {};
    hooks.loadReportFontSettings = [] {};
    hooks.saveReportShowCmd = [] {};
    hooks.runPageSetup = [](QWidget *) {};
    hooks.childMenu = [](QMdiSubWindow *) { return nullptr; };
    hooks.reconfigureTable = [this](CMainFrame &, int slot) {
        m_reconfigured.push_back(slot);
        return m_reconfigureAnswer;
    };
    hooks.getReportDocument = [](CMainFrame &) { return nullptr; };
    hooks.printList = [](CMainFrame &, const PrintListRequest *, const PrintListRequest *) {};
    hooks.pasteIntoReport = [](CMainFrame &) {};
    hooks.printInvoice = [](CMainFrame &, QWidget *, const PrintListRequest &, int) {};
    hooks.choosePrintOrder = [](QWidget *, UINT, int) { return false; };
    hooks.selectDependencyTable = [](CMainFrame &, const DependencyDisplaySource &) { return false; };
    // As without a report open: the commands do nothing and stay disabled.
    for (const RequiredCommand &command : RequiredCommands()) {
        // Both maps are filled from the core's own list of required commands, so a command added
        // there is covered here too.
        hooks.commands[command.id] = [](CMainFrame &) {};
        hooks.commandUpdates[command.id] = [](CMainFrame &, CCmdUI &cmdUI) { cmdUI.Enable(false); };
    }
    // The factory notes the id and returns a null document; the cast gives the lambda a QObject
    // pointer as its return type.
    for (const UINT id : kTemplateIds)
        CMultiDocTemplate::RegisterFactory(id, [this](CMultiDocTemplate &docTemplate, const QString &) {
            m_opened.push_back(docTemplate.GetResourceId());
            return static_cast<QObject *>(nullptr);
        });
}

CoreHookDoubles::~CoreHookDoubles() {
    for (const UINT id : kTemplateIds)
        CMultiDocTemplate::UnregisterFactory(id);
    GetCoreHooks() = m_saved;
}
