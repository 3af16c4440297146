// The Order Details form: order lines with the Products and Orders Received grids to pick from, the
// stock booking of each saved line, and the invoice command.
#pragma once

#include "core/StockBooking.h"
#include "forms/orders/OrderView.h"

class COrdDetailsView : public OrderView {
public:
    COrdDetailsView();
    ~COrdDetailsView() override;

    void UpdateProductStock();
    void OnPrintInvoice();
    // A Text column whose name holds "Cust", "CUST", "CLIENT" or "Client" and "Id", "ID", "Name" or
    // "NAME" (case-sensitive, as written).
    static bool IsCustomerColumnName(const QString &name);
    // The first of the fieldCount columns that is such a column and has a search value; -1 for none.
    static int FindCustomerColumn(const SearchSortBlock &search, int fieldCount);

    RelatedTable &ProductsTable() { return m_related[0]; }
    RelatedTable &OrdersTable() { return m_related[1]; }

protected:
    void OnGridBeforeUpdate(UINT gridId) override;
    void OnGridAfterUpdate(UINT gridId) override;
    void BeforeBlockDelete(const BoundCondition &rows) override;
    int *PrintCombination() const override;
    bool ConfirmPrintWithoutSearch() override;

private:
    // A refusal of the invoice command: the warning, then the focus back to the active grid.
    void RefuseInvoice(const QString &text);
    void BookDeletedLine();
    void AfterBooking();
    void ShowBookedStock();
    static QString ProductsTableName();

    // What shows the booked stock waits for the end of the booking's transaction.
    DeferredRefreshes m_afterBooking;
    // What the new line being saved booked, until it is written.
    std::optional<BookedLine> m_newLineBooking;
};
