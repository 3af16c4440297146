#include "core/TableFormFactory.h"

#include "core/CChildFrame.h"
#include "core/CDocument.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CView.h"

#include <QMdiArea>

#include <memory>

namespace TableForm {

CDocument *Open(CMultiDocTemplate &docTemplate, const std::function<CDocument *()> &makeDocument,
                const std::function<CView *()> &makeView) {
    COrdersApp *app = AfxGetApp();
    CMainFrame *mainFrame = app ? app->MainFrame() : nullptr;
    if (!mainFrame || !mainFrame->MdiArea())
        return nullptr;
    // Whatever is made is deleted on the way out until the frame is shown.
    auto frame = std::make_unique<CChildFrame>(*app);
    CREATESTRUCT cs;
    cs.cx = 640;
    cs.cy = 480;
    if (!frame->PreCreateWindow(cs))
        return nullptr;
    std::unique_ptr<CDocument> madeDocument(makeDocument());
    std::unique_ptr<CView> madeView(madeDocument ? makeView() : nullptr);
    if (!madeView || !frame->Create(cs, madeView.get(), mainFrame->MdiArea()))
        return nullptr;
    // The frame holds the view now, and the view's destruction closes the document.
    CView *view = madeView.release();
    CDocument *document = madeDocument.release();
    document->SetDocTemplate(&docTemplate);
    document->AddView(view);
    if (!document->OnNewDocument())
        return nullptr;
    frame->setWindowTitle(document->GetTitle());
    view->OnInitialUpdate();
    frame.release()->ActivateFrame();
    return document;
}

} // namespace TableForm
