// Refreshes that arrive while the recordset they would re-query is in the middle of a save (an event
// loop runs inside the save, for instance under a notice) wait here and run once the save is over.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class DeferredRefreshes {
public:
    using Busy = std::function<bool()>;
    explicit DeferredRefreshes(Busy busy);

    // Runs action now unless busy; otherwise keeps it, in order, for when busy ends.
    void RunOrDefer(std::function<void()> action);
    bool HasPending() const { return !m_pending.empty(); }
    // Runs what waited when no longer busy; the timer calls it.
    void RunPending();

private:
    Busy m_busy;
    std::vector<std::function<void()>> m_pending;
    QTimer m_timer;
};
