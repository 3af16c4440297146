// What a command-state update handler sets on the menu items and buttons of one command.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QList>
#include <QPointer>

class QAction;

class CCmdUI {
public:
    CCmdUI(UINT id, const QList<QPointer<QAction>> &actions) : m_nID(id), m_actions(actions) {}

    const UINT m_nID;

    void Enable(bool on = true);
    // 0 clear, anything else checked.
    void SetCheck(int check = 1);
    // Shows or removes the command's menu items; its buttons stay, greyed by Enable. The menus collapse
    // the separators a removed item leaves side by side.
    void ShowInMenus(bool shown);

private:
    QList<QPointer<QAction>> m_actions;
};
