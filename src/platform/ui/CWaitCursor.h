// Shows the wait cursor for as long as the object lives; nests. Boxes and dialogs the host shows
// meanwhile get the normal cursor.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};
