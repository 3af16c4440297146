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

    // Expires when this target is destroyed, which (the Qt class being the first base) is before the Qt
    // class deletes its children: a child learns from it that its owner can take no more messages.
    std::weak_ptr<const void> Lifetime() const { return m_pLifetime; }

private:
    friend bool PostMessage(CMessageTarget *target, UINT message, WPARAM wParam, LPARAM lParam);
    // Posted messages are queued on this object, so they die with the target.
    std::unique_ptr<QObject> m_pMailbox;
    std::shared_ptr<const void> m_pLifetime;
};

// Calls the target's handler now and returns its result; 0 when the handler threw (the user is told).
LRESULT SendMessage(CMessageTarget *target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message on the event loop; it is dropped when the target is destroyed before it is due.
bool PostMessage(CMessageTarget *target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
