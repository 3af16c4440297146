// The view of the Employees form.
#pragma once

#include "forms/master/CMasterView.h"

class CEmployView : public CMasterView {
public:
    CEmployView() : CMasterView(MasterForm::Employees) {}
};
