// The Products form: products with the Categories and Suppliers grids to pick from, the computed prices
// of an edited product, and the guard of products that order lines use.
#pragma once

#include "forms/orders/LinkedOrderView.h"

class CProductsView : public LinkedOrderView {
public:
    CProductsView();
    ~CProductsView() override;

    RelatedTable &CategoriesTable() { return m_related[0]; }
    RelatedTable &SuppliersTable() { return m_related[1]; }
    void UpdatePrices();

protected:
    void OnGridBeforeUpdate(UINT gridId) override;
    LRESULT OnGridKeyChange(UINT gridId, LPARAM lParam) override;
    int *PrintCombination() const override;
    bool ConfirmPrintWithoutSearch() override;
};
