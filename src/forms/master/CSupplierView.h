// The view of the Suppliers form.
#pragma once

#include "forms/master/CMasterView.h"

class CSupplierView : public CMasterView {
public:
    CSupplierView() : CMasterView(MasterForm::Suppliers) {}
};
