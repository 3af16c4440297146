// Command enable and check states, refreshed when a menu opens and once after each burst of events,
// when the event loop is about to wait. Windows register the actions of a command id and the update
// handlers they own; a handler is forgotten when its owner is destroyed.
#pragma once

#include "platform/ui/CCmdUI.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

class CommandUpdates : public QObject {
public:
    using Handler = std::function<void(CCmdUI &)>;
    // Owners in the order they are asked; the first one with a handler for the command answers it.
    using Route = std::function<QList<QObject *>()>;

    // The application's one instance; needs the QApplication.
    static CommandUpdates &Instance();

    void AddAction(UINT id, QAction *action);
    void AddHandler(UINT id, QObject *owner, Handler handler);
    // Without a route, the handlers of a command are asked in the order they were added.
    void SetRoute(Route route) { m_route = std::move(route); }
    void UpdateAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CommandUpdates(QObject *parent);

    struct Registration {
        QPointer<QObject> owner;
        Handler handler;
    };
    const Registration *handlerFor(UINT id, const QList<QObject *> &route) const;
    static bool isRepaint(QEvent::Type type);
    void onAboutToBlock();
    void forgetDestroyed();

    std::map<UINT, QList<QPointer<QAction>>> m_actions;
    std::map<UINT, std::vector<Registration>> m_handlers;
    Route m_route;
    bool m_bUpdating = false;
    bool m_bEventsSinceUpdate = true;
    bool m_bUpdateQueued = false;
};
