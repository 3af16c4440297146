// The Order Details form: order lines with the Products and Orders Received grids to pick from, the
// stock booking of each saved line, and the invoice command.
#pragma once

#include "forms/orders/OrderView.h"
#include "forms/orders/StockBooking.h"

#include <functional>

class COrdDetailsView : public OrderView {
public:
    COrdDetailsView();
    ~COrdDetailsView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateProductStock();
    void OnPrintInvoice();
    // The invoice command's work after this view's own checks; the invoices register it.
    static std::function<void(COrdDetailsView &)> &InvoiceCommand();

    RelatedTable &ProductsTable() { return m_related[0]; }
    RelatedTable &OrdersTable() { return m_related[1]; }

protected:
    void OnGridBeforeUpdate(UINT gridId) override;
    LRESULT OnGridKeyChange(UINT gridId, LPARAM lParam) override;
    int PrintRelatedSlot() const override { return 6; }
    int PrintReportKind() const override { return 4; }
    int *PrintCombination() const override;
    UINT PrintDialogVariant() const override { return 32798; }
    bool ConfirmPrintWithoutSearch() override;

private:
    void BookDeletedLine();
    void AfterBooking();

    // The line as stored when its save began; nothing for a new line.
    std::optional<OrderLine> m_lineBefore;
};
