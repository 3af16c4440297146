/*
 * Recalculates a product's prices while it is edited and carries its changes over to the order
 * lines. OnGridKeyChange updates the prices before the key is noted and guarded.
 * OnGridBeforeUpdate stores a picked supplier key, then copies linked values to the order lines
 * and posts a refresh; a delete goes through BeforeRecordDelete instead.
 */
#include "forms/orders/CProductsView.h"

#include "core/COrdersApp.h"
#include "core/FormControlIds.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/ProductPrices.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/RecordsetHelpers.h"

namespace {

// Categories is listed first but carries pair 1, because .pair counts in the document's m_pairs,
// where Suppliers comes first.
const OrderView::Traits &ProductsTraits() {
    static const OrderView::Traits traits{
        .layout =
            {
                .mainSlot = SLOT_PRODUCTS,
                .viewId = IDD_PRODUCTS_FORM,
                .mainGridId = IDC_PRODUCTS_GRID,
                .navBarId = IDC_PRODUCTS_NAVBAR,
                .oneRecordGridId = IDC_PRODUCTS_ONE_RECORD_GRID,
                .oneRecord = 1,
                .helpContext = IDH_PRODUCTS_FORM,
                .statusLeft = 270,
                .dependencyStatusLeft = 297,
                .tableWord = QStringLiteral("Table"),
                .emptySortText = QStringLiteral("No records found to sort !!"),
                .emptySearchText = QStringLiteral("No records found to search !!"),
                .remoteNotice = QStringLiteral(
                    "Products table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!"),
                .hintText = QStringLiteral("Selecting a record below will add it to the Products Table."),
                .printRelatedSlot = SLOT_SUPPLIERS,
                .printReportKind = RK_PRODUCTS,
                .printDialogVariant = PRINT_ORDER_PRODUCTS,
            },
        .related =
            {
                {.slot = SLOT_CATEGORIES,
                 .gridId = IDC_PRODUCTS_CATEGORIES_GRID,
                 .pair = 1,
                 .pickName = "Categories",
                 .recordsName = "Categories",
                 .bothOnText = "Catgry.Sort+Srch Active.",
                 .sortOnText = "Catgry.Sort Active",
                 .searchOnText = "Catgry.Search Active."},
                {.slot = SLOT_SUPPLIERS,
                 .gridId = IDC_PRODUCTS_SUPPLIERS_GRID,
                 .pair = 0,
                 .pickName = "Suppliers",
                 .recordsName = "Supplier",
                 .bothOnText = "Suppl.Sort+Srch Active.",
                 .sortOnText = "Suppl.Sort Active.",
                 .searchOnText = "Suppl.Search Active."},
            },
    };
    return traits;
}

} // namespace

CProductsView::CProductsView() : LinkedOrderView(ProductsTraits()) {}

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
    // Prices are worked out only during an edit, since the results are written into the grid's
    // fields.
    if (m_pGrid->IsEditing())
        UpdatePrices();
    NoteSavedKey(gridId, lParam);
    return GuardLinkedRecord(gridId, lParam, 1, true);
}

void CProductsView::UpdatePrices() {
    auto field = [this](const char *name) { return FindFieldIndex(m_pSet, QLatin1String(name), false); };
    // A missing column gives nullopt and an existing one its text, even if empty, so Compute can
    // tell the two apart.
    auto text = [this](int f) -> std::optional<QString> {
        if (f < 0)
            return std::nullopt;
        return GetCurrentCellText(f);
    };
    // UnitCost is preferred and UnitPrice stands in for it; the flag cost >= 0 tells Compute
    // whether either exists.
    int cost = field("UnitCost");
    if (cost < 0)
        cost = field("UnitPrice");
    const int net = field("NetPrice");
    PriceTexts texts{text(field("ListPrice")),    text(field("Discount")),
                     text(field("SettlmDiscnt")), text(net),
                     text(field("Markup")),       cost >= 0};
    const PriceUpdate update = ProductPrices::Compute(texts);
    // An unset result leaves the cell as it is. The indexes aren't tested again, so this rests on
    // Compute giving a price only for a column it was told exists.
    if (update.netPrice)
        m_pGrid->SetFieldText(*update.netPrice, net);
    if (update.cost)
        m_pGrid->SetFieldText(*update.cost, cost);
}

void CProductsView::OnGridBeforeUpdate(UINT) {
    if (!HasAllGrids())
        return;
    if (!m_pGrid->IsEditing()) {
        BeforeRecordDelete();
        return;
    }
    bool pending = m_pGrid->IsModified();
    // Without a linked supplier column the method ends here, before any copying or change of
    // active grid.
    const int supplierKey = FirstLinkedColumn(SLOT_SUPPLIERS, true);
    if (supplierKey == -1)
        return;
    // The picked key is cleared once written, so it can't end up in a product saved later.
    if (pending && !m_strPickedKey.isEmpty()) {
        m_pSet->SetFieldValue(supplierKey, COleVariant(m_strPickedKey, VT_BSTRT));
        ClearPickedKey();
    }
    // From here pending means that there are order lines to update, no longer just that the
    // product was modified. The copy comes before the refresh, so that what is read again holds
    // the new values.
    pending = pending && HasLinesToUpdate();
    if (pending)
        CopyLinkedValuesToOrderDetails(1);
    if (pending)
        PostRefreshOrderDetails();
    SetActiveGrid(m_layout.mainSlot, false);
}
