/*
 * Applies one command's state to its actions, skipping those already destroyed, whose QPointer has
 * become null.
 */
#include "platform/ui/CCmdUI.h"

#include <algorithm>

#include <QAction>
#include <QMenu>

void CCmdUI::Enable(bool on) {
    for (const QPointer<QAction> &action : m_actions)
        if (action)
            action->setEnabled(on);
}

void CCmdUI::SetCheck(int check) {
    for (const QPointer<QAction> &action : m_actions) {
        if (!action)
            continue;
        // Must come first: QAction ignores setChecked(true) while it is not checkable.
        action->setCheckable(true);
        action->setChecked(check != 0);
    }
}

void CCmdUI::ShowInMenus(bool shown) {
    for (const QPointer<QAction> &action : m_actions) {
        if (!action)
            continue;
        // An action that sits in no menu is left as it is.
        const QList<QObject *> holders = action->associatedObjects();
        if (std::any_of(holders.begin(), holders.end(),
                        [](QObject *holder) { return qobject_cast<QMenu *>(holder); }))
            action->setVisible(shown);
    }
}
