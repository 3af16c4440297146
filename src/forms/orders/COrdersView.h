// The Orders Received form: orders with the Customers, Employees and Shippers grids to pick from, and
// the guard of orders that order lines refer to.
#pragma once

#include "forms/orders/LinkedOrderView.h"

class COrdersView : public LinkedOrderView {
public:
    COrdersView();
    ~COrdersView() override;

    RelatedTable &CustomersTable() { return m_related[0]; }
    RelatedTable &EmployeesTable() { return m_related[1]; }
    RelatedTable &ShippersTable() { return m_related[2]; }

protected:
    void OnGridBeforeUpdate(UINT gridId) override;
    LRESULT OnGridKeyChange(UINT gridId, LPARAM lParam) override;
    int *PrintCombination() const override;
    bool ConfirmPrintWithoutSearch() override;
};
