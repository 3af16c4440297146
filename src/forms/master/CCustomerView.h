// The view of the Customers form.
#pragma once

#include "forms/master/CMasterView.h"

class CCustomerView : public CMasterView {
public:
    CCustomerView() : CMasterView(MasterForm::Customers) {}
};
