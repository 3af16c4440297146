// The engine's wait on another program's lock (a writer's, or the readers a commit waits for): up to a
// time, in growing steps, as the engine's own busy timeout waits. The program may be told when a
// statement of its user-interface thread begins to wait and when that statement is done, so that the
// user sees it waits (the wait cursor) instead of a program that hangs.
#pragma once

#include <functional>

struct sqlite3;

class LockWait {
public:
    // true when a statement begins to wait, false when it is done, waited out or not.
    using Notice = std::function<void(bool waiting)>;

    // Makes the connection wait up to timeoutMs for a lock; the engine's result code.
    static int Install(sqlite3 *db, int timeoutMs);
    // The notice for the waits of the calling thread; an empty one ends it. A wait under way ends first.
    static void SetNotice(Notice notice);

    // Around each engine call that may wait: tells the end of a wait begun inside it.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

private:
    static int Wait(void *timeoutMs, int count);
    static void Begin();
    static void End();
};
