#include "forms/orders/COrdersView.h"

#include "core/COrdersApp.h"
#include "toolkit/CRecordGrid.h"

namespace {

OrderView::RelatedTable Table(int slot, UINT gridId, int pair, const char *name, const char *status,
                              const char *sortOnEnd) {
    OrderView::RelatedTable table;
    table.slot = slot;
    table.gridId = gridId;
    table.pair = pair;
    table.rowsBase = 4;
    table.noneText = QStringLiteral("No %1 available for selection !!\n\n OPERATION CANCELLED !!\n\n")
                         .arg(QLatin1String(name));
    table.emptySortText = QStringLiteral("No %1 records found to sort !!").arg(QLatin1String(name));
    table.emptySearchText = QStringLiteral("No %1 records found to search !!").arg(QLatin1String(name));
    table.bothOnText = QStringLiteral("%1 Sort+Srch On.").arg(QLatin1String(status));
    table.sortOnText =
        QStringLiteral("%1 Sort Active%2").arg(QLatin1String(status), QLatin1String(sortOnEnd));
    table.searchOnText = QStringLiteral("%1 Search Active.").arg(QLatin1String(status));
    return table;
}

} // namespace

COrdersView::COrdersView()
    : LinkedOrderView(149, *AfxGetApp()->Forms().ViewRecord(SLOT_ORDERS),
                      *AfxGetApp()->Forms().OpenMark(SLOT_ORDERS)) {
    m_layout.mainSlot = 6;
    m_layout.viewId = 149;
    m_layout.mainGridId = 32825;
    m_layout.navBarId = 32824;
    m_layout.oneRecordGridId = 32826;
    m_layout.oneRecord = 0;
    m_layout.helpContext = 98425;
    m_layout.statusLeft = 270;
    m_layout.dependencyStatusLeft = 327;
    m_layout.tableWord = QStringLiteral("Table");
    m_layout.emptySortText = QStringLiteral("No records found to sort !!");
    m_layout.emptySearchText = QStringLiteral("No records found to search !!");
    m_layout.remoteNotice =
        QStringLiteral("Orders Received table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!");
    m_layout.hintText = QStringLiteral("Selecting a record below will add it to the Orders Table.");
    m_layout.wideLinkTable = 0;
    m_layout.wideLinkExtra = 1;
    m_related = {Table(1, 32792, 0, "Customers", "Customer", ""),
                 Table(3, 32827, 1, "Employees", "Employee", "."),
                 Table(7, 32828, 2, "Shippers", "Shipper", ".")};
}

COrdersView::~COrdersView() {
    DestroyGrids();
}

int *COrdersView::PrintCombination() const {
    return AfxGetApp()->Printing().PrintCombOrders();
}

bool COrdersView::ConfirmPrintWithoutSearch() {
    return ConfirmWholeTablePrint(QStringLiteral(
        "Rather selectively \"Search\" for the Customers\nwhose Order Details you intend to print !!"));
}

LRESULT COrdersView::OnGridKeyChange(UINT gridId, LPARAM lParam) {
    if (!HasAllGrids())
        return 0;
    NoteSavedKey(gridId, lParam);
    return GuardLinkedRecord(gridId, lParam, 2, false);
}

void COrdersView::OnGridBeforeUpdate(UINT) {
    ClearPickedKey();
    if (!HasAllGrids())
        return;
    if (!m_pGrid->IsEditing()) {
        RunCascadeDelete();
        return;
    }
    if (!m_pGrid->m_bEditMode)
        return;
    const bool pending = m_pGrid->IsModified() && HasLinesToUpdate();
    if (pending)
        CopyLinkedValuesToOrderDetails(0);
    if (pending)
        PostRefreshOrderDetails();
    SetActiveGrid(m_layout.mainSlot, false);
}
