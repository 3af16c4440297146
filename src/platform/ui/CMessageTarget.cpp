/*
 * Delivers messages to a target's WindowProc, either at once or through the event loop, where a
 * posted message ends up in SendMessage too.
 */
#include "platform/ui/CMessageTarget.h"

#include "platform/ui/ReportException.h"

#include <QObject>

CMessageTarget::CMessageTarget()
    : m_pMailbox(std::make_unique<QObject>()), m_pLifetime(std::make_shared<int>(0)) {}

CMessageTarget::~CMessageTarget() = default;

LRESULT SendMessage(CMessageTarget *target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!target)
        return 0;
    LRESULT result = 0;
    RunReportingExceptions([&] { result = target->WindowProc(message, wParam, lParam); });
    return result;
}

bool PostMessage(CMessageTarget *target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!target)
        return false;
    // The mailbox is the call's context object: Qt discards the queued call with it, so the
    // captured raw target is not used after destruction.
    return QMetaObject::invokeMethod(
        target->m_pMailbox.get(),
        [target, message, wParam, lParam] { SendMessage(target, message, wParam, lParam); },
        Qt::QueuedConnection);
}
