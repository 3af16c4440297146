/*
 * Rebuilds the numbered window entries at the end of a menu and makes the chosen window current.
 * Fill first takes out the entries it added earlier, recognized by a property set on each, and
 * leaves the menu's other actions alone. Entries and the dialog for longer lists both end in
 * Activate. Windows may close between filling and choosing, so the handlers hold guarded pointers
 * and test them.
 */
#include "core/MdiWindowList.h"

#include "core/CSelectWindowDlg.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

const char *const kEntryProperty = "windowListEntry";
// The mnemonic is one character, so nine is the last number with a digit key of its own.
constexpr int kMostEntries = 9;

void RemoveEntries(QMenu &menu) {
    for (QAction *action : menu.actions())
        if (action->property(kEntryProperty).toBool()) {
            menu.removeAction(action);
            // Deletion waits for the event loop, so an action still delivering its signal is not
            // destroyed under it.
            action->deleteLater();
        }
}

QAction *AddEntry(QMenu &menu, QAction *action) {
    action->setProperty(kEntryProperty, true);
    menu.addAction(action);
    return action;
}

// The windows the menu numbers: the first nine, the current one taking the ninth place when it
// comes later, so that the menu always shows which window is current.
QList<QMdiSubWindow *> ListedWindows(const QList<QMdiSubWindow *> &windows, QMdiSubWindow *active) {
    // With twelve windows and the eleventh current, entries 1 to 8 are the first eight windows and
    // entry 9 is the eleventh.
    QList<QMdiSubWindow *> listed = windows.mid(0, kMostEntries);
    if (active && windows.size() > kMostEntries && !listed.contains(active))
        listed.last() = active;
    return listed;
}

void AddMoreWindows(QMenu &menu, QMdiArea &area) {
    QAction *more = AddEntry(menu, new QAction(QStringLiteral("&More Windows..."), &menu));
    const QPointer<QMdiArea> owner(&area);
    QObject::connect(more, &QAction::triggered, &menu, [owner] {
        if (!owner)
            return;
        // The dialog runs an event loop of its own, in which the area or a window can go away;
        // hence the second test of owner after it.
        CSelectWindowDlg dialog(owner->window(), *owner);
        // Made current once the dialog has gone, as that hands the keys back to the window that had them.
        if (dialog.DoModal() == IDOK && dialog.Chosen() && owner)
            MdiWindowList::Activate(*owner, *dialog.Chosen());
    });
}

} // namespace

void MdiWindowList::Activate(QMdiArea &area, QMdiSubWindow &window) {
    // Only a minimized window is restored; a maximized one stays maximized.
    if (window.isMinimized())
        window.showNormal();
    area.setActiveSubWindow(&window);
}

void MdiWindowList::Fill(QMenu &menu, QMdiArea &area) {
    RemoveEntries(menu);
    const QList<QMdiSubWindow *> windows = area.subWindowList(QMdiArea::CreationOrder);
    // Without windows the separator is left out too.
    if (windows.isEmpty())
        return;
    AddEntry(menu, new QAction(&menu))->setSeparator(true);
    int number = 0;
    for (QMdiSubWindow *window : ListedWindows(windows, area.activeSubWindow())) {
        QString title = window->windowTitle();
        // A single "&" would be taken as a mnemonic mark: "Salt & Oil" has to be passed as "Salt
        // && Oil" to show as typed.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The title is filled in last, so a "%1" within it is not mistaken for the place of the
        // number.
        QAction *entry =
            AddEntry(menu, new QAction(QStringLiteral("&%1 %2").arg(++number).arg(title), &menu));
        entry->setCheckable(true);
        entry->setChecked(window == area.activeSubWindow());
        const QPointer<QMdiSubWindow> target(window);
        const QPointer<QMdiArea> owner(&area);
        QObject::connect(entry, &QAction::triggered, &menu, [target, owner] {
            if (target && owner)
                Activate(*owner, *target);
        });
    }
    if (windows.size() > kMostEntries)
        AddMoreWindows(menu, area);
}
