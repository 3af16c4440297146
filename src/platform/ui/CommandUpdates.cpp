/*
 * Keeps actions in step with their commands by asking one handler per command id for the current
 * state. An application-wide event filter notes that something happened, and the dispatcher's
 * signal before waiting queues a single update; opening a menu updates at once. Actions and owners
 * are held by QPointer, and dead ones are swept out before each round of handlers.
 */
#include "platform/ui/CommandUpdates.h"

#include "platform/ui/ReportException.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMenu>

CommandUpdates &CommandUpdates::Instance() {
    // The instance is a child of qApp and dies with it; the QPointer then turns null, so a later
    // application gets a new one.
    static QPointer<CommandUpdates> instance;
    if (!instance)
        instance = new CommandUpdates(qApp);
    return *instance;
}

CommandUpdates::CommandUpdates(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CommandUpdates::onAboutToBlock);
}

void CommandUpdates::AddAction(UINT id, QAction *action) {
    m_actions[id].append(action);
}

void CommandUpdates::AddHandler(UINT id, QObject *owner, Handler handler) {
    m_handlers[id].push_back({owner, std::move(handler)});
}

void CommandUpdates::UpdateAll() {
    // Like the framework, no idle updates under a modal box or dialog; and a handler that shows a box
    // runs an event loop, which would come back here.
    if (m_bUpdating || QApplication::activeModalWidget())
        return;
    m_bUpdating = true;
    // Must precede handlerFor, which without a route takes the first registration unchecked.
    forgetDestroyed();
    const QList<QObject *> route = m_route ? m_route() : QList<QObject *>();
    for (const auto &[id, actions] : m_actions) {
        const Registration *registration = handlerFor(id, route);
        if (!registration)
            continue;
        // A copy, since a handler may register more handlers.
        const Handler handler = registration->handler;
        CCmdUI cmdUI(id, actions);
        RunReportingExceptions([&] { handler(cmdUI); });
    }
    m_bUpdating = false;
}

bool CommandUpdates::eventFilter(QObject *watched, QEvent *event) {
    // The filter sees the event before the menu does, so the states are set first. Repaints and
    // events during an update do not count, since an update causes them itself and would call for
    // another.
    if (event->type() == QEvent::Show && qobject_cast<QMenu *>(watched))
        UpdateAll();
    else if (!m_bUpdating && watched != this && !isRepaint(event->type()))
        m_bEventsSinceUpdate = true;
    return QObject::eventFilter(watched, event);
}

bool CommandUpdates::isRepaint(QEvent::Type type) {
    return type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::UpdateLater;
}

void CommandUpdates::onAboutToBlock() {
    // The loop may report it is about to wait while posted events are still due, so the update is queued
    // behind them.
    if (!m_bEventsSinceUpdate || m_bUpdateQueued)
        return;
    m_bUpdateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so that events arriving later can queue the next one.
            m_bUpdateQueued = false;
            m_bEventsSinceUpdate = false;
            UpdateAll();
        },
        Qt::QueuedConnection);
}

// With a route, the order of owners decides, and handlers whose owner is not on it are passed
// over. Null leaves the command's actions unchanged. The pointer is good only until registrations
// change.
const CommandUpdates::Registration *CommandUpdates::handlerFor(UINT id, const QList<QObject *> &route) const {
    const auto found = m_handlers.find(id);
    if (found == m_handlers.end() || found->second.empty())
        return nullptr;
    const std::vector<Registration> &registrations = found->second;
    if (!m_route)
        return &registrations.front();
    for (QObject *owner : route)
        for (const Registration &registration : registrations)
            if (registration.owner == owner)
                return &registration;
    return nullptr;
}

// Emptied lists stay in the maps, hence the empty check in handlerFor.
void CommandUpdates::forgetDestroyed() {
    for (auto &[id, registrations] : m_handlers)
        std::erase_if(registrations, [](const Registration &r) { return r.owner.isNull(); });
    for (auto &[id, actions] : m_actions)
        actions.removeIf([](const QPointer<QAction> &action) { return action.isNull(); });
}
