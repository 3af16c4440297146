#include "core/MdiWindowList.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

const char *const kEntryProperty = "windowListEntry";
constexpr int kMostEntries = 9;

void RemoveEntries(QMenu &menu) {
    for (QAction *action : menu.actions())
        if (action->property(kEntryProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
}

QAction *AddEntry(QMenu &menu, QAction *action) {
    action->setProperty(kEntryProperty, true);
    menu.addAction(action);
    return action;
}

} // namespace

void MdiWindowList::Fill(QMenu &menu, QMdiArea &area) {
    RemoveEntries(menu);
    const QList<QMdiSubWindow *> windows = area.subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    AddEntry(menu, new QAction(&menu))->setSeparator(true);
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        if (++number > kMostEntries)
            break;
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *entry = AddEntry(menu, new QAction(QStringLiteral("&%1 %2").arg(number).arg(title), &menu));
        entry->setCheckable(true);
        entry->setChecked(window == area.activeSubWindow());
        const QPointer<QMdiSubWindow> target(window);
        const QPointer<QMdiArea> owner(&area);
        QObject::connect(entry, &QAction::triggered, &menu, [target, owner] {
            if (target && owner) {
                if (target->isMinimized())
                    target->showNormal();
                owner->setActiveSubWindow(target);
            }
        });
    }
}
