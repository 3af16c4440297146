/*
 * Keeps a document, its views and its template linked in both directions, and ends the document
 * with its last view. AddView and RemoveView keep both sides of a link in step, and
 * OnCloseDocument deletes the frames and then the document itself, so no caller may use it
 * afterwards.
 */
#include "core/CDocument.h"

#include "core/CMultiDocTemplate.h"
#include "core/CView.h"

CDocument::CDocument() = default;

CDocument::~CDocument() {
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    for (CView *view : m_views)
        view->SetDocument(nullptr);
}

bool CDocument::OnNewDocument() {
    return true;
}

void CDocument::OnCloseDocument() {
    // Closing the frames destroys the views, which would close the document again.
    m_bClosing = true;
    // The loop takes views out of m_views, so it walks a copy. Each view is detached before its
    // frame is deleted.
    const QList<CView *> views = m_views;
    for (CView *view : views) {
        view->SetDocument(nullptr);
        m_views.removeAll(view);
        QWidget *frame = view->GetParentFrame();
        delete (frame ? frame : static_cast<QWidget *>(view));
    }
    delete this;
}

void CDocument::SetTitle(const QString &title) {
    m_strTitle = title;
    for (CView *view : m_views)
        if (QWidget *frame = view->GetParentFrame())
            frame->setWindowTitle(title);
}

void CDocument::SetDocTemplate(CMultiDocTemplate *docTemplate) {
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    m_pDocTemplate = docTemplate;
    if (m_pDocTemplate)
        m_pDocTemplate->AddDocument(this);
}

void CDocument::AddView(CView *view) {
    if (!view || m_views.contains(view))
        return;
    m_views.append(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView *view) {
    if (!m_views.removeAll(view))
        return;
    view->SetDocument(nullptr);
    if (m_views.isEmpty() && !m_bClosing)
        OnCloseDocument();
}
