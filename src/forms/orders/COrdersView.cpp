/*
 * Keeps order lines in step with the orders they refer to. A key change is noted and then guarded
 * by code shared through LinkedOrderView. When a changed order is saved, OnGridBeforeUpdate copies
 * its linked values to the order lines and then posts a refresh of the Order Details. A delete
 * takes a separate path through BeforeRecordDelete, and a new order is let through without
 * copying.
 */
#include "forms/orders/COrdersView.h"

#include "core/COrdersApp.h"
#include "core/FormControlIds.h"
#include "core/TableSlotScheme.h"
#include "toolkit/CRecordGrid.h"

namespace {

// The related tables stand in the order in which CustomersTable(), EmployeesTable() and
// ShippersTable() number them, and .pair follows the same order in the document's m_pairs.
const OrderView::Traits &OrdersTraits() {
    static const OrderView::Traits traits{
        .layout =
            {
                .mainSlot = SLOT_ORDERS,
                .viewId = IDD_ORDERS_FORM,
                .mainGridId = IDC_ORDERS_GRID,
                .navBarId = IDC_ORDERS_NAVBAR,
                .oneRecordGridId = IDC_ORDERS_ONE_RECORD_GRID,
                .oneRecord = 0,
                .helpContext = IDH_ORDERS_FORM,
                .statusLeft = 270,
                .dependencyStatusLeft = 327,
                .tableWord = QStringLiteral("Table"),
                .emptySortText = QStringLiteral("No records found to sort !!"),
                .emptySearchText = QStringLiteral("No records found to search !!"),
                .remoteNotice = QStringLiteral(
                    "Orders Received table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!"),
                .hintText = QStringLiteral("Selecting a record below will add it to the Orders Table."),
                .wideLinkTable = 0,
                .wideLinkExtra = 1,
                .printRelatedSlot = SLOT_CUSTOMERS,
                .printReportKind = RK_ORDERS,
                .printDialogVariant = PRINT_ORDER_ORDERS,
            },
        .related =
            {
                {.slot = SLOT_CUSTOMERS,
                 .gridId = IDC_ORDERS_CUSTOMERS_GRID,
                 .pair = 0,
                 .pickName = "Customers",
                 .recordsName = "Customers",
                 .bothOnText = "Customer Sort+Srch On.",
                 .sortOnText = "Customer Sort Active",
                 .searchOnText = "Customer Search Active."},
                {.slot = SLOT_EMPLOYEES,
                 .gridId = IDC_ORDERS_EMPLOYEES_GRID,
                 .pair = 1,
                 .pickName = "Employees",
                 .recordsName = "Employees",
                 .bothOnText = "Employee Sort+Srch On.",
                 .sortOnText = "Employee Sort Active.",
                 .searchOnText = "Employee Search Active."},
                {.slot = SLOT_SHIPPERS,
                 .gridId = IDC_ORDERS_SHIPPERS_GRID,
                 .pair = 2,
                 .pickName = "Shippers",
                 .recordsName = "Shippers",
                 .bothOnText = "Shipper Sort+Srch On.",
                 .sortOnText = "Shipper Sort Active.",
                 .searchOnText = "Shipper Search Active."},
            },
    };
    return traits;
}

} // namespace

COrdersView::COrdersView() : LinkedOrderView(OrdersTraits()) {}

COrdersView::~COrdersView() {
    DestroyGrids();
}

int *COrdersView::PrintCombination() const {
    return AfxGetApp()->Printing().PrintCombOrders();
}

// Here the answer comes from ConfirmWholeTablePrint, where the Order Details form refuses
// outright.
bool COrdersView::ConfirmPrintWithoutSearch() {
    return ConfirmWholeTablePrint(QStringLiteral(
        "Rather selectively \"Search\" for the Customers\nwhose Order Details you intend to print !!"));
}

LRESULT COrdersView::OnGridKeyChange(UINT gridId, LPARAM lParam) {
    if (!HasAllGrids())
        return 0;
    // The key is noted before the guard runs, and the guard's result is what the grid gets back.
    NoteSavedKey(gridId, lParam);
    return GuardLinkedRecord(gridId, lParam, 2, false);
}

void COrdersView::OnGridBeforeUpdate(UINT) {
    // A picked key isn't written here, so it is dropped before any of the early returns.
    ClearPickedKey();
    if (!HasAllGrids())
        return;
    if (!m_pGrid->IsEditing()) {
        BeforeRecordDelete();
        return;
    }
    // Only a change to a stored order goes on; an order being added leaves here.
    if (!m_pGrid->m_bEditMode)
        return;
    // HasLinesToUpdate is asked only for a modified order. The result is kept, so that the refresh
    // is posted just when lines were to be copied, and after the copying.
    const bool pending = m_pGrid->IsModified() && HasLinesToUpdate();
    if (pending)
        CopyLinkedValuesToOrderDetails(0);
    if (pending)
        PostRefreshOrderDetails();
    SetActiveGrid(m_layout.mainSlot, false);
}
