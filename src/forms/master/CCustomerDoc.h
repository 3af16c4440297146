// The document of the Customers form.
#pragma once

#include "forms/master/CMasterDoc.h"

class CCustomerDoc : public CMasterDoc {
public:
    CCustomerDoc() : CMasterDoc(MasterForm::Customers) {}
};
