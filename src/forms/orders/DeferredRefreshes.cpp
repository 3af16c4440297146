/*
 * Runs a refresh at once or queues it, and polls the busy test with a repeating timer until the
 * queue can run in arrival order.
 */
#include "forms/orders/DeferredRefreshes.h"

namespace {
constexpr int kRetryMilliseconds = 20;
}

DeferredRefreshes::DeferredRefreshes(Busy busy) : m_busy(std::move(busy)) {
    m_timer.setInterval(kRetryMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { RunPending(); });
}

void DeferredRefreshes::RunOrDefer(std::function<void()> action) {
    // A queue that still holds actions also defers, so a new one can't overtake those that wait.
    if (m_pending.empty() && !m_busy()) {
        action();
        return;
    }
    m_pending.push_back(std::move(action));
    m_timer.start();
}

void DeferredRefreshes::RunPending() {
    if (m_busy())
        return;
    m_timer.stop();
    // Swapped out first, so that an action which defers another one adds to m_pending and not to
    // the vector being walked.
    std::vector<std::function<void()>> pending;
    pending.swap(m_pending);
    for (const auto &action : pending)
        action();
}
