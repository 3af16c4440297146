// The view of the Categories form.
#pragma once

#include "forms/master/CMasterView.h"

class CCategoryView : public CMasterView {
public:
    CCategoryView() : CMasterView(MasterForm::Categories) {}
};
