// The view of the Shippers form.
#pragma once

#include "forms/master/CMasterView.h"

class CShipperView : public CMasterView {
public:
    CShipperView() : CMasterView(MasterForm::Shippers) {}
};
