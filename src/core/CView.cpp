/*
 * The default view in the document/view scheme: a paint event opens a painter on the widget and
 * hands it to OnDraw, so a derived view overrides OnDraw rather than paintEvent.
 */
#include "core/CView.h"

#include "core/CDocument.h"

#include <QMdiSubWindow>
#include <QPainter>

CView::CView() = default;

CView::~CView() {
    // A view never given a document has nothing to leave.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget *CView::GetParentFrame() const {
    // Climbs the whole parent chain, since other widgets may stand between the view and its child
    // frame.
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parent))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate() {
    update();
}

void CView::OnActivateView(bool, CView *, CView *) {}

void CView::OnDraw(QPainter &) {}

LRESULT CView::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

void CView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    OnDraw(painter);
}
