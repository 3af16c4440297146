#include "platform/ui/CCmdUI.h"

#include <QAction>

void CCmdUI::Enable(bool on) {
    for (const QPointer<QAction> &action : m_actions)
        if (action)
            action->setEnabled(on);
}

void CCmdUI::SetCheck(int check) {
    for (const QPointer<QAction> &action : m_actions) {
        if (!action)
            continue;
        action->setCheckable(true);
        action->setChecked(check != 0);
    }
}
