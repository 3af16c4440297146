// A window of the system that takes numbered messages. Derive a widget from its Qt class and from this,
// and answer messages in WindowProc.
#pragma once

#include "platform/ui/WinTypes.h"

#include <memory>

class QObject;

inline constexpr UINT WM_USER = 0x0400;

class CMessageTarget {
public:
    CMessageTarget();
    virtual ~CMessageTarget();
    CMessageTarget(const CMessageTarget &) = delete;
    CMessageTarget &operator=(const CMessageTarget &) = delete;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    friend bool PostMessage(CMessageTarget *target, UINT message, WPARAM wParam, LPARAM lParam);
    // Posted messages are queued on this object, so they die with the target.
    std::unique_ptr<QObject> m_pMailbox;
};

// Calls the target's handler now and returns its result; 0 when the handler threw (the user is told).
LRESULT SendMessage(CMessageTarget *target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message on the event loop; it is dropped when the target is destroyed before it is due.
bool PostMessage(CMessageTarget *target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
