#include "core/CTableDocument.h"

#include "core/COrdersApp.h"

void CTableDocument::OnCloseDocument() {
    COrdersApp *app = AfxGetApp();
    CDocument::OnCloseDocument();
    if (app)
        app->UpdateMainTitle();
}
