#include "forms/orders/CProductsView.h"

#include "core/COrdersApp.h"
#include "forms/orders/ProductPrices.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/RecordsetHelpers.h"

namespace {

constexpr int kSuppliersSlot = 0;

OrderView::RelatedTable Table(int slot, UINT gridId, int pair, const char *name, const char *sortWord,
                              const char *status, const char *sortOnEnd) {
    OrderView::RelatedTable table;
    table.slot = slot;
    table.gridId = gridId;
    table.pair = pair;
    table.rowsBase = 4;
    table.noneText = QStringLiteral("No %1 available for selection !!\n\n OPERATION CANCELLED !!\n\n")
                         .arg(QLatin1String(name));
    table.emptySortText = QStringLiteral("No %1 records found to sort !!").arg(QLatin1String(sortWord));
    table.emptySearchText = QStringLiteral("No %1 records found to search !!").arg(QLatin1String(sortWord));
    table.bothOnText = QStringLiteral("%1Sort+Srch Active.").arg(QLatin1String(status));
    table.sortOnText = QStringLiteral("%1Sort Active%2").arg(QLatin1String(status), QLatin1String(sortOnEnd));
    table.searchOnText = QStringLiteral("%1Search Active.").arg(QLatin1String(status));
    return table;
}

} // namespace

CProductsView::CProductsView()
    : LinkedOrderView(147, *AfxGetApp()->Forms().ViewRecord(SLOT_PRODUCTS),
                      *AfxGetApp()->Forms().OpenMark(SLOT_PRODUCTS)) {
    m_layout.mainSlot = 5;
    m_layout.viewId = 147;
    m_layout.mainGridId = 32820;
    m_layout.navBarId = 32819;
    m_layout.oneRecordGridId = 32787;
    m_layout.oneRecord = 1;
    m_layout.helpContext = 98423;
    m_layout.statusLeft = 270;
    m_layout.dependencyStatusLeft = 297;
    m_layout.tableWord = QStringLiteral("Table");
    m_layout.emptySortText = QStringLiteral("No records found to sort !!");
    m_layout.emptySearchText = QStringLiteral("No records found to search !!");
    m_layout.remoteNotice =
        QStringLiteral("Products table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!");
    m_layout.hintText = QStringLiteral("Selecting a record below will add it to the Products Table.");
    m_related = {Table(2, 32823, 1, "Categories", "Categories", "Catgry.", ""),
                 Table(kSuppliersSlot, 32786, 0, "Suppliers", "Supplier", "Suppl.", ".")};
}

CProductsView::~CProductsView() {
    DestroyGrids();
}

int *CProductsView::PrintCombination() const {
    return AfxGetApp()->Printing().PrintCombProducts();
}

bool CProductsView::ConfirmPrintWithoutSearch() {
    return ConfirmWholeTablePrint(
        QStringLiteral("Rather selectively \"Search\" for the Supplier  to\nshow a listing of "
                       "the supplied products !! Proceed\nif the table is not too large !!"));
}

LRESULT CProductsView::OnGridKeyChange(UINT gridId, LPARAM lParam) {
    if (!HasAllGrids())
        return 0;
    if (m_pGrid->IsEditing())
        UpdatePrices();
    NoteSavedKey(gridId, lParam);
    return GuardLinkedRecord(gridId, lParam, 1, true);
}

void CProductsView::UpdatePrices() {
    auto field = [this](const char *name) { return FindFieldIndex(m_pSet, QLatin1String(name), false); };
    auto text = [this](int f) -> std::optional<QString> {
        if (f < 0)
            return std::nullopt;
        return GetCurrentCellText(f);
    };
    int cost = field("UnitCost");
    if (cost < 0)
        cost = field("UnitPrice");
    const int net = field("NetPrice");
    PriceTexts texts{text(field("ListPrice")),    text(field("Discount")),
                     text(field("SettlmDiscnt")), text(net),
                     text(field("Markup")),       cost >= 0};
    const PriceUpdate update = ProductPrices::Compute(texts);
    if (update.netPrice)
        m_pGrid->SetFieldText(*update.netPrice, net);
    if (update.cost)
        m_pGrid->SetFieldText(*update.cost, cost);
}

void CProductsView::OnGridBeforeUpdate(UINT) {
    if (!HasAllGrids())
        return;
    if (!m_pGrid->IsEditing()) {
        RunCascadeDelete();
        return;
    }
    bool pending = m_pGrid->IsModified();
    const int supplierKey = FirstLinkedColumn(kSuppliersSlot, true);
    if (supplierKey == -1)
        return;
    if (pending && !m_strPickedKey.isEmpty()) {
        m_pSet->SetFieldValue(supplierKey, COleVariant(m_strPickedKey, VT_BSTRT));
        ClearPickedKey();
    }
    pending = pending && HasLinesToUpdate();
    if (pending)
        CopyLinkedValuesToOrderDetails(1);
    if (pending)
        PostRefreshOrderDetails();
    SetActiveGrid(m_layout.mainSlot, false);
}
