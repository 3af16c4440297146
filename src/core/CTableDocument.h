// What every table form's document shares: the application's database, reopened when a form finds it
// closed, and closing, which puts the database suffix back into the main title the framework's
// frame-title update removed.
#pragma once

#include "core/CDocument.h"

class CDaoDatabase;

class CTableDocument : public CDocument {
public:
    CTableDocument();

    void OnCloseDocument() override;
    CDaoDatabase *GetDatabase() const { return m_pDatabase; }
    // Whether the database can be used, opened again when it was closed; false without one.
    bool IsDatabaseOpen();

protected:
    CDaoDatabase *m_pDatabase = nullptr;
};
