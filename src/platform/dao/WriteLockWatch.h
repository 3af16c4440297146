// Which of the process's connections hold their file's write lock, so that a box or dialog shown while
// one does can be caught: every other user's write waits on that lock for as long as the box is open.
#pragma once

struct sqlite3;

class WriteLockWatch {
public:
    // Every connection the layer opens is watched from its open to its close.
    static void Enrol(sqlite3 *db);
    static void Withdraw(sqlite3 *db);
    // Whether a connection opened on the calling thread holds a write transaction; connections of other
    // threads are not asked, as only their own thread may use them.
    static bool HeldOnThisThread();
};
