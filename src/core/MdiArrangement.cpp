#include "core/MdiArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

QSize UsableSize(const QSize &area) {
    return {qMin(area.width(), 240), qMin(area.height(), 160)};
}

// A window that was only ever shown maximized has no normal size of its own to go back to.
void GiveUsableSize(QMdiSubWindow &window, const QSize &area) {
    const QSize usable = UsableSize(area);
    if (window.width() < usable.width() || window.height() < usable.height())
        window.resize(area * 2 / 3);
}

// Windows larger than what is left of the area from their place run past its edge; the cascade starts
// again at the top left only once a usable part of the next one would no longer show.
bool ShowsUsablePartAt(int offset, const QSize &area) {
    const QSize usable = UsableSize(area);
    return offset + usable.width() <= area.width() && offset + usable.height() <= area.height();
}

// Restoring a minimized window restacks the others, so every window is restored before any is stacked.
QList<QMdiSubWindow *> RestoredStack(QMdiArea &area) {
    QList<QMdiSubWindow *> stack;
    for (QMdiSubWindow *window : area.subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible())
            stack.append(window);
    for (QMdiSubWindow *window : stack)
        if (window->isMinimized() || window->isMaximized())
            window->showNormal();
    return stack;
}

} // namespace

void MdiArrangement::Cascade(QMdiArea &area) {
    QMdiSubWindow *active = area.activeSubWindow();
    const QList<QMdiSubWindow *> stack = RestoredStack(area);
    const QSize space = area.viewport()->size();
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    int offset = 0;
    for (QMdiSubWindow *window : stack) {
        GiveUsableSize(*window, space);
        if (!ShowsUsablePartAt(offset, space))
            offset = 0;
        window->move(offset, offset);
        window->raise();
        offset += step;
    }
    if (active)
        area.setActiveSubWindow(active);
}

void MdiArrangement::ArrangeIcons(QMdiArea &area) {
    const int width = area.viewport()->width();
    int left = 0;
    int bottom = area.viewport()->height();
    for (QMdiSubWindow *window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        if (left > 0 && left + window->width() > width) {
            left = 0;
            bottom -= window->height();
        }
        window->move(left, bottom - window->height());
        left += window->width();
    }
}
