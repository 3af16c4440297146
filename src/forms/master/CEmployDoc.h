// The document of the Employees form.
#pragma once

#include "forms/master/CMasterDoc.h"

class CEmployDoc : public CMasterDoc {
public:
    CEmployDoc() : CMasterDoc(MasterForm::Employees) {}
};
