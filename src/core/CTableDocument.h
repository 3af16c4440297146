// What every table form's document shares: closing puts the database suffix back into the main title,
// which the framework's frame-title update removed.
#pragma once

#include "core/CDocument.h"

class CTableDocument : public CDocument {
public:
    void OnCloseDocument() override;
};
