#include "core/CChildFrame.h"

#include "core/COrdersApp.h"
#include "core/CView.h"
#include "res/Resources.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QTimer>

CChildFrame::CChildFrame(COrdersApp &app) : m_app(app) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A subwindow takes its title bar icon when it is made, before it has a parent to inherit one from.
    setWindowIcon(LoadIconResource(IDI_MAINFRAME));
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                const bool active = newState & Qt::WindowActive;
                if (active == bool(oldState & Qt::WindowActive))
                    return;
                if (auto *view = dynamic_cast<CView *>(widget()))
                    view->OnActivateView(active, view, view);
            });
}

bool CChildFrame::PreCreateWindow(CREATESTRUCT &cs) {
    const int slot = SlotOfFormCode(m_app.Forms().OpeningForm());
    if (slot >= 0) {
        cs.cx = m_app.Scheme().Slot(slot).nFormWidth;
        cs.cy = m_app.Scheme().Slot(slot).nFormHeight;
    }
    cs.x = 0;
    cs.y = 0;
    cs.style &= ~WS_MAXIMIZEBOX;
    return true;
}

bool CChildFrame::Create(const CREATESTRUCT &cs, QWidget *view, QMdiArea *area) {
    if (!view || !area)
        return false;
    Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (cs.style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWidget(view);
    area->addSubWindow(this, flags);
    hide();
    setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    // A hidden frame lays its view out only when it is first shown, and the view builds its controls
    // before that: it gets the size it will have in the frame now.
    if (layout())
        layout()->activate();
    return true;
}

void CChildFrame::ActivateFrame(int) {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    showNormal();
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
}

void CChildFrame::changeEvent(QEvent *event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A double click on the title bar still maximizes a window without a maximize box.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        QTimer::singleShot(0, this, [this] { showNormal(); });
}
