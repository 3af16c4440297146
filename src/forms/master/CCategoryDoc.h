// The document of the Categories form.
#pragma once

#include "forms/master/CMasterDoc.h"

class CCategoryDoc : public CMasterDoc {
public:
    CCategoryDoc() : CMasterDoc(MasterForm::Categories) {}
};
