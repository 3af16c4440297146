// The document of the Shippers form.
#pragma once

#include "forms/master/CMasterDoc.h"

class CShipperDoc : public CMasterDoc {
public:
    CShipperDoc() : CMasterDoc(MasterForm::Shippers) {}
};
