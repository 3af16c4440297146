/*
 * Books product stock as order lines are saved or deleted, and prints a customer's invoice.
 * OnGridBeforeUpdate books a new or changed line, or gives back a deleted one, inside the
 * transaction that writes the line; for a new line the booking waits in m_newLineBooking until
 * OnGridAfterUpdate can store it under the line's bookmark. A successful booking goes on to
 * AfterBooking, which holds the redisplay back until that transaction has ended. The invoice
 * command needs an active search on a customer column and hands the print job to a hook.
 */
#include "forms/orders/COrdDetailsView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CoreHooks.h"
#include "core/FormControlIds.h"
#include "core/PrintListRequest.h"
#include "core/RemoteUpdateMessages.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/DisplayNumber.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordsetHelpers.h"

#include <utility>

namespace {

constexpr WPARAM kViewId = IDD_ORDER_DETAILS_FORM;
// The print format of the lines grouped under their orders, the shape an invoice takes.
constexpr int kGroupedFormat = 2;

// Built at the first call and kept for the life of the program. ProductsTable() and OrdersTable()
// take the related tables by positions 0 and 1, so Products stays ahead of Orders here.
const OrderView::Traits &OrderDetailsTraits() {
    static const OrderView::Traits traits{
        .layout =
            {
                .mainSlot = SLOT_ORDER_DETAILS,
                .viewId = IDD_ORDER_DETAILS_FORM,
                .mainGridId = IDC_ORDER_DETAILS_GRID,
                .navBarId = IDC_ORDER_DETAILS_NAVBAR,
                .oneRecordGridId = IDC_ORDER_DETAILS_ONE_RECORD_GRID,
                .oneRecord = 0,
                .relatedGridOffset = 34,
                .oneRecordOffset = 37,
                .helpContext = IDH_ORDER_DETAILS_FORM,
                .orderDetailsButtons = true,
                .statusLeft = 304,
                .dependencyStatusLeft = 297,
                .dependencyStatusTop = 5,
                .tableWord = QStringLiteral("Order Details table"),
                .emptySortText = QStringLiteral("No Order Details records found to sort !!"),
                .emptySearchText = QStringLiteral("No Order Details records found to search !!"),
                .remoteNotice = QStringLiteral(
                    "Order Details table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!"),
                .hintText = QStringLiteral("Selecting a record below will add it to the Orders Table."),
                .wideLinkTable = 1,
                .wideLinkExtra = 2,
                .printRelatedSlot = SLOT_ORDERS,
                .printReportKind = RK_ORDER_DETAILS,
                .printDialogVariant = PRINT_ORDER_ORDER_DETAILS,
            },
        .related =
            {
                {.slot = SLOT_PRODUCTS,
                 .gridId = IDC_ORDER_DETAILS_PRODUCTS_GRID,
                 .pair = 0,
                 .rowsBase = 5,
                 .pickName = "Products",
                 .recordsName = "Products",
                 .bothOnText = "Products Sort+Srch On.",
                 .sortOnText = "Products Sort Active.",
                 .searchOnText = "Products Search Active."},
                {.slot = SLOT_ORDERS,
                 .gridId = IDC_ORDER_DETAILS_ORDERS_GRID,
                 .pair = 1,
                 .rowsBase = 5,
                 .pickName = "Orders Received records",
                 .recordsName = "Orders",
                 .bothOnText = "Orders Sort+Srch On.",
                 .sortOnText = "Orders Sort Active.",
                 .searchOnText = "Orders Search Active."},
            },
    };
    return traits;
}

} // namespace

COrdDetailsView::COrdDetailsView()
    : OrderView(OrderDetailsTraits()), m_afterBooking([this] {
          // Tells m_afterBooking whether a transaction is still open; without a document or
          // database the answer is no, so a refresh need not wait.
          const OrderDocument *doc = Document();
          return doc && doc->GetDatabase() && doc->GetDatabase()->InTransaction();
      }) {
    AddCommand(ID_PRINT_INVOICE, [this] { OnPrintInvoice(); });
}

COrdDetailsView::~COrdDetailsView() {
    // The grids go while this class's overrides still answer; once the base destructor runs,
    // virtual calls no longer reach them.
    DestroyGrids();
}

int *COrdDetailsView::PrintCombination() const {
    return AfxGetApp()->Printing().PrintCombOrdDetails();
}

// Returns false on every call, so the user is left to set a search first, if need be the OrderID
// one that covers the whole table.
bool COrdDetailsView::ConfirmPrintWithoutSearch() {
    AfxMessageBox(
        QStringLiteral("Order Details table not in Search Mode !!\nSearch for the Customer whose order you\n"
                       "intend to process first before continuing !!\nIf you intend to print the entire "
                       "table, which\ncould take a very long time to format, if very\nlarge, set the "
                       "OrderID search criteria to \"1~\"."),
        MB_OK | MB_ICONEXCLAMATION);
    SetActiveGrid(-1, true);
    return false;
}

// Tests the name alone; the Text type is checked by FindCustomerColumn. One part from each list
// must occur, anywhere and in either order: "CustName" passes, "CustPhone" lacks the second part,
// and "custid" matches neither list.
bool COrdDetailsView::IsCustomerColumnName(const QString &name) {
    const auto hasAny = [&name](std::initializer_list<const char *> parts) {
        for (const char *part : parts)
            if (name.contains(QLatin1String(part), Qt::CaseSensitive))
                return true;
        return false;
    };
    return hasAny({"Cust", "CUST", "CLIENT", "Client"}) && hasAny({"Id", "ID", "Name", "NAME"});
}

int COrdDetailsView::FindCustomerColumn(const SearchSortBlock &search, int fieldCount) {
    // The cap keeps the loop inside the search block's arrays when the table has more columns than
    // they hold.
    const int count = std::min(fieldCount, SearchSortBlock::kColumns);
    // A customer column left blank in the search is passed over, so a later one with a value can
    // still be found.
    for (int i = 0; i < count; ++i)
        if (search.types[i] == dbText && IsCustomerColumnName(search.names[i]) && !search.values[i].isEmpty())
            return i;
    return -1;
}

void COrdDetailsView::RefuseInvoice(const QString &text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    SetActiveGrid(-1, true);
}

void COrdDetailsView::OnPrintInvoice() {
    if (!HasAllGrids())
        return;
    if (m_pGrid->IsEditing()) {
        ShowEditModeRefusal();
        return;
    }
    if (!m_shown.SearchActive()) {
        RefuseInvoice(
            QStringLiteral("Order Details table not in Search Mode !!\nSearch for the Customer whose "
                           "invoice you\nintend to print first before continuing !!"));
        return;
    }
    const int customerColumn = FindCustomerColumn(m_shown.Search(), m_nFieldCount);
    if (customerColumn == -1) {
        RefuseInvoice(QStringLiteral("Order Details Customer ID or Customer Name\nsearch data not found !! "
                                     "Search for the Customer\nwhose invoice you intend to print first "
                                     "before\ncontinuing !!"));
        return;
    }
    const auto &printInvoice = GetCoreHooks().printInvoice;
    if (!printInvoice) {
        ReportMissingHook(QStringLiteral("printInvoice"));
        return;
    }
    CMainFrame *frame = AfxGetApp()->MainFrame();
    if (!frame)
        return;
    PrintListRequest request;
    // The customer column is looked up again by name, because its position in the search block
    // need not be its position in the print recordset. m_pPrintSet is read only once
    // OpenPrintRequest has returned true.
    if (OpenPrintRequest(kGroupedFormat, request))
        printInvoice(*frame, this, request,
                     FindFieldIndex(m_pPrintSet.get(), m_shown.Search().names[customerColumn], false));
}

void COrdDetailsView::OnGridBeforeUpdate(UINT) {
    // A save that failed after booking may have left its record here; cleared first, it can't be
    // stored under the next line.
    m_newLineBooking.reset();
    if (!HasAllGrids())
        return;
    if (!m_pGrid->IsEditing()) {
        BookDeletedLine();
        return;
    }
    const bool modified = m_pGrid->IsModified();
    const int keyColumn = FirstLinkedColumn(SLOT_PRODUCTS, true);
    if (keyColumn == -1)
        return;
    if (modified && !m_strPickedKey.isEmpty()) {
        // The picked product key goes into the recordset before the booking, since
        // UpdateProductStock reads the key from there and only the quantity from the grid.
        m_pSet->SetFieldValue(keyColumn, COleVariant(m_strPickedKey, VT_BSTRT));
        ClearPickedKey();
    }
    UpdateProductStock();
}

// Booked against the line as stored now, inside the save's transaction: the grid has checked that no
// one changed it since it was read.
void COrdDetailsView::UpdateProductStock() {
    const int quantityField = FindFieldIndex(m_pSet, QStringLiteral("Quantity"), false);
    const int keyField = FindFieldIndex(m_pSet, QStringLiteral("ProdID"), false);
    if (quantityField < 0 || keyField < 0)
        return;
    OrderLine after;
    const QString quantity = m_pGrid->GetFieldText(quantityField, false);
    // A null quantity reads as the word NULL in the grid and is parsed as empty text.
    after.quantity = ParseDisplayInteger(quantity == QStringLiteral("NULL") ? QString() : quantity);
    after.productKey = GetFieldDisplayText(m_pSet, keyField);
    OrderDocument *doc = Document();
    if (!doc->IsDatabaseOpen())
        return;
    const bool added = m_pGrid->m_bAddMode;
    // A new line has no stored state and no bookmark yet, so it is booked with nothing before and
    // -1. For a stored line changed from 10 to 12, Book compares a before of 10 with an after of
    // 12.
    const std::optional<OrderLine> before = added ? std::nullopt : StockBooking::ReadStoredLine(*m_pSet);
    const StockBooking::Outcome outcome = StockBooking::Book(
        *doc->GetDatabase(), ProductsTableName(), added ? -1 : m_pSet->GetBookmark(), before, after);
    m_newLineBooking = outcome.toRemember;
    if (outcome.booked)
        AfterBooking();
}

// A new line's booking is remembered once the line is written and has its key, in the same transaction.
void COrdDetailsView::OnGridAfterUpdate(UINT gridId) {
    // The exchange empties the member before any test, so one booking is written at most once, and
    // an after-update of another grid drops it.
    std::optional<BookedLine> booked = std::exchange(m_newLineBooking, std::nullopt);
    if (booked && gridId == m_layout.mainGridId)
        StockLedger::Write(*Document()->GetDatabase(), m_pSet->GetLastModifiedBookmark(), *booked);
}

// A deleted line gives back the quantity it holds as stored now, in the delete's own transaction.
void COrdDetailsView::BookDeletedLine() {
    if (!PositionOnCurrentRecord())
        return;
    // Without the reread, ReadLine could work from values fetched before another user changed the
    // line.
    m_pSet->RereadRow();
    const std::optional<OrderLine> line = StockBooking::ReadLine(*m_pSet);
    if (line && StockBooking::Book(*Document()->GetDatabase(), ProductsTableName(), m_pSet->GetBookmark(),
                                   line, std::nullopt)
                    .booked)
        AfterBooking();
}

// Gives back a whole block at once, using the delete's own condition and parameters to pick the
// lines. It has to run while those rows still exist, because afterwards the condition would no
// longer find them.
void COrdDetailsView::BeforeBlockDelete(const BoundCondition &rows) {
    const QString lines = AfxGetApp()->Scheme().TableName(SLOT_ORDER_DETAILS);
    if (StockBooking::GiveBack(*Document()->GetDatabase(), ProductsTableName(), lines, rows.text,
                               rows.parameters))
        AfterBooking();
}

QString COrdDetailsView::ProductsTableName() {
    return AfxGetApp()->Scheme().TableName(SLOT_PRODUCTS);
}

// The stock shown anywhere is read again once the booking's transaction is over: committed, it shows
// the new stock; rolled back, the stock as it stayed.
void COrdDetailsView::AfterBooking() {
    m_afterBooking.RunOrDefer([this] { ShowBookedStock(); });
}

void COrdDetailsView::ShowBookedStock() {
    // This may run well after the booking, so the grids are checked again.
    if (!HasAllGrids())
        return;
    if (m_bOneRecordShown)
        m_pOneRecordGrid->ResetToFirst(true);
    if (ProductsTable().columnFlag)
        ProductsTable().grid->ResetToFirst(true);
    COrdersApp *app = AfxGetApp();
    // An open Products form is told too, with kViewId naming this form as the sender.
    if (CMainFrame *frame = app->MainFrame(); frame && app->Forms().IsOpen(SLOT_PRODUCTS))
        SendMessage(frame, WM_REMOTEUPDATE_PRODUCTS, kViewId, 0);
}
