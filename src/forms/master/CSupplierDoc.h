// The document of the Suppliers form.
#pragma once

#include "forms/master/CMasterDoc.h"

class CSupplierDoc : public CMasterDoc {
public:
    CSupplierDoc() : CMasterDoc(MasterForm::Suppliers) {}
};
