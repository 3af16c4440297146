// The forms whose print listing asks for a print order, as the print order dialog knows them.
#pragma once

#include "platform/ui/WinTypes.h"

enum PrintOrderVariant : UINT {
    PRINT_ORDER_PRODUCTS = 32797,
    PRINT_ORDER_ORDER_DETAILS = 32798,
    PRINT_ORDER_ORDERS = 32800,
};
