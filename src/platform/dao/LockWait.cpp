#include "platform/dao/LockWait.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <thread>
#include <utility>

namespace {

// The engine's own steps: short at first, for a lock about to go, then a tenth of a second.
constexpr std::array<int, 12> kStepsMs = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

LockWait::Notice g_notice;
// The thread the notice is for; read by every thread that waits.
std::atomic<std::thread::id> g_noticeThread;
thread_local int t_scopeDepth = 0;
thread_local bool t_told = false;

int StepAt(int count) {
    return kStepsMs[size_t(std::min(count, int(kStepsMs.size()) - 1))];
}

// How long the steps before step count took together.
int WaitedBefore(int count) {
    const int listed = std::min(count, int(kStepsMs.size()));
    return std::accumulate(kStepsMs.begin(), kStepsMs.begin() + listed, 0) +
           (count - listed) * kStepsMs.back();
}

} // namespace

int LockWait::Install(sqlite3 *db, int timeoutMs) {
    return sqlite3_busy_handler(db, &LockWait::Wait, reinterpret_cast<void *>(std::intptr_t(timeoutMs)));
}

void LockWait::SetNotice(Notice notice) {
    End();
    g_noticeThread = std::thread::id();
    g_notice = std::move(notice);
    if (g_notice)
        g_noticeThread = std::this_thread::get_id();
}

LockWait::Scope::Scope() {
    ++t_scopeDepth;
}

LockWait::Scope::~Scope() {
    if (--t_scopeDepth == 0)
        End();
}

int LockWait::Wait(void *timeoutMs, int count) {
    if (count == 0)
        Begin();
    const int timeout = int(reinterpret_cast<std::intptr_t>(timeoutMs));
    const int step = std::min(StepAt(count), timeout - WaitedBefore(count));
    if (step <= 0)
        return 0;
    sqlite3_sleep(step);
    return 1;
}

// Only inside a scope, whose end tells the wait's end too.
void LockWait::Begin() {
    if (t_told || t_scopeDepth == 0 || g_noticeThread.load() != std::this_thread::get_id())
        return;
    t_told = true;
    g_notice(true);
}

void LockWait::End() {
    if (!std::exchange(t_told, false))
        return;
    if (g_notice)
        g_notice(false);
}
