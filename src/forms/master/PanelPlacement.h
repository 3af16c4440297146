// How the picture and memo panels of a master form move its navigation bar and grid, and which fixed
// button layout the form then takes.
#pragma once

#include "forms/master/MasterFormTraits.h"

struct PanelPlacement {
    LayoutVariant variant = LayoutVariant::A;
    int navDy = 0;
    int gridDy = 0;
    int rowDelta = 0;

    static PanelPlacement Of(MasterForm form, bool picture, bool memo);
    // The grid's rows after the move: never fewer than 2.
    int Rows(int rows) const;
};
