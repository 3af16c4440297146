/*
 * Takes the session's database pointer once, at construction; it stays null when there is no
 * application object, and IsDatabaseOpen passes it on as it is.
 */
#include "core/CTableDocument.h"

#include "core/COrdersApp.h"

CTableDocument::CTableDocument() {
    if (COrdersApp *app = AfxGetApp())
        m_pDatabase = app->Session().Database();
}

void CTableDocument::OnCloseDocument() {
    COrdersApp *app = AfxGetApp();
    CDocument::OnCloseDocument();
    if (app)
        app->UpdateMainTitle();
}

bool CTableDocument::IsDatabaseOpen() {
    return COrdersApp::IsDatabaseUsable(m_pDatabase);
}
