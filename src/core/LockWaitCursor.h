// The wait cursor while the program waits on another program's lock: up when a statement of the
// user-interface thread begins to wait (unless a wait cursor shows already), down when it is done. A
// save that met another user's lock froze the program for seconds with the text cursor showing.
#pragma once

class LockWaitCursor {
public:
    // Shows it for the waits of the calling thread, for as long as it lives.
    LockWaitCursor();
    ~LockWaitCursor();
    LockWaitCursor(const LockWaitCursor &) = delete;
    LockWaitCursor &operator=(const LockWaitCursor &) = delete;

    // What the database layer tells: a wait begins (true) or is over (false).
    void Show(bool waiting);

private:
    bool m_shown = false;
};
