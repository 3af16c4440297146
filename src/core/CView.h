// A view of the MDI framework: the widget inside a child frame that shows its document. Destroying the
// view takes it off its document, which closes when no view is left.
#pragma once

#include "platform/ui/CMessageTarget.h"

#include <QWidget>

class CDocument;
class QPainter;

class CView : public QWidget, public CMessageTarget {
public:
    CView();
    ~CView() override;

    CDocument *GetDocument() const { return m_pDocument; }
    // The child frame around the view; null before it is placed in one.
    QWidget *GetParentFrame() const;

    // After the document opened, before the frame is first shown.
    virtual void OnInitialUpdate();
    // When the view's frame becomes or stops being the active child.
    virtual void OnActivateView(bool activate, CView *activateView, CView *deactiveView);
    virtual void OnDraw(QPainter &painter);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class CDocument;
    void SetDocument(CDocument *document) { m_pDocument = document; }

    CDocument *m_pDocument = nullptr;
};
