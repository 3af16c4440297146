/*
 * Staggers the visible, unminimized child windows down the diagonal of the area. Windows are taken
 * from the bottom of the stack up and raised in turn, so their order survives, and the active one
 * is put back last.
 */
#include "core/MdiCascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

// A window that was only ever shown maximized has no normal size of its own to go back to.
void GiveUsableSize(QMdiSubWindow &window, const QSize &area) {
    // In a 900 by 600 area, a window 200 wide becomes 600 by 400; one of at least 240 by 160 keeps
    // its size.
    const QSize usable(qMin(area.width(), 240), qMin(area.height(), 160));
    if (window.width() < usable.width() || window.height() < usable.height())
        window.resize(area * 2 / 3);
}

} // namespace

void MdiCascade::Cascade(QMdiArea &area) {
    QMdiSubWindow *active = area.activeSubWindow();
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    int offset = 0;
    for (QMdiSubWindow *window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        GiveUsableSize(*window, area.viewport()->size());
        // The stagger restarts at the corner before a window would cross the edge: with a step of
        // 28, a window 400 high in an area 600 high fits at 196 but not at 224.
        if (offset + window->height() > area.viewport()->height() ||
            offset + window->width() > area.viewport()->width())
            offset = 0;
        window->move(offset, offset);
        window->raise();
        offset += step;
    }
    if (active)
        area.setActiveSubWindow(active);
}
