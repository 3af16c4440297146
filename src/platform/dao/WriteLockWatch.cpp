/*
 * Keeps one mutex-guarded list of connections, each with the thread that enrolled it, and asks
 * SQLite for the transaction state of the calling thread's own ones. A connection has to be
 * withdrawn before it is closed, or the next query would reach a dead handle.
 */
#include "platform/dao/WriteLockWatch.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Watched {
    sqlite3 *db;
    std::thread::id thread;
};

std::mutex &WatchMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Watched> &WatchedConnections() {
    static std::vector<Watched> connections;
    return connections;
}

} // namespace

void WriteLockWatch::Enrol(sqlite3 *db) {
    const std::lock_guard<std::mutex> lock(WatchMutex());
    WatchedConnections().push_back({db, std::this_thread::get_id()});
}

void WriteLockWatch::Withdraw(sqlite3 *db) {
    const std::lock_guard<std::mutex> lock(WatchMutex());
    std::erase_if(WatchedConnections(), [db](const Watched &watched) { return watched.db == db; });
}

bool WriteLockWatch::HeldOnThisThread() {
    const std::lock_guard<std::mutex> lock(WatchMutex());
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(WatchedConnections().begin(), WatchedConnections().end(), [self](const Watched &w) {
        // The thread is compared first, so SQLite is not asked about another thread's connection;
        // a read transaction does not count.
        return w.thread == self && sqlite3_txn_state(w.db, "main") == SQLITE_TXN_WRITE;
    });
}
