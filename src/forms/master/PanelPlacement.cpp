/*
 * Maps a form and its panels to fixed layout numbers, and applies the row change to a grid.
 */
#include "forms/master/PanelPlacement.h"

#include <algorithm>

PanelPlacement PanelPlacement::Of(MasterForm form, bool picture, bool memo) {
    switch (form) {
    case MasterForm::Suppliers:
    case MasterForm::Customers:
        return {LayoutVariant::B, 0, 0, 0};
    case MasterForm::Categories:
        return picture ? PanelPlacement{LayoutVariant::D, 120, 120, -7}
                       : PanelPlacement{LayoutVariant::C, 0, 0, 0};
    case MasterForm::Employees:
        // The memo is tested first, so an Employees form with both panels takes layout E.
        if (memo)
            return {LayoutVariant::E, 88, 86, -5};
        if (picture)
            return {LayoutVariant::D, 68, 66, -4};
        return {LayoutVariant::A, -49, -52, 1};
    default:
        return {LayoutVariant::A, 0, 0, 0};
    }
}

int PanelPlacement::Rows(int rows) const {
    // With 8 rows and a change of -7 the sum is 1, so 2 is returned.
    return std::max(2, rows + rowDelta);
}
