#include "core/TableFormFactory.h"

#include "core/CChildFrame.h"
#include "core/CDocument.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CView.h"

#include <QMdiArea>
#include <QPointer>

namespace TableForm {

CDocument *Open(CMultiDocTemplate &docTemplate, const std::function<CDocument *()> &makeDocument,
                const std::function<CView *()> &makeView) {
    COrdersApp *app = AfxGetApp();
    CMainFrame *mainFrame = app ? app->MainFrame() : nullptr;
    if (!mainFrame || !mainFrame->MdiArea())
        return nullptr;
    auto *frame = new CChildFrame(*app);
    CREATESTRUCT cs;
    cs.cx = 640;
    cs.cy = 480;
    if (!frame->PreCreateWindow(cs)) {
        delete frame;
        return nullptr;
    }
    CDocument *document = makeDocument();
    CView *view = document ? makeView() : nullptr;
    if (!view || !frame->Create(cs, view, mainFrame->MdiArea())) {
        delete view;
        delete frame;
        delete document;
        return nullptr;
    }
    document->SetDocTemplate(&docTemplate);
    document->AddView(view);
    QPointer<CDocument> opened(document);
    if (!document->OnNewDocument()) {
        // The view's destruction clears the form's open mark and closes the document.
        delete frame;
        delete opened.data();
        return nullptr;
    }
    frame->setWindowTitle(document->GetTitle());
    view->OnInitialUpdate();
    frame->ActivateFrame();
    return document;
}

} // namespace TableForm
