// The refresh bus's routing: for each of the three refresh messages, which senders make the target
// form end its pending edit and which of its tables it re-queries, in order.
#pragma once

#include "platform/ui/WinTypes.h"

#include <vector>

class RemoteUpdateTarget;

struct RemoteUpdateRoute {
    int senderViewId;
    bool endEditFirst;
    std::vector<int> tableSlots;
};

class RemoteUpdateRouter {
public:
    // The route of the sender under message; null for a sender that is not listed (ignored).
    static const RemoteUpdateRoute *Find(UINT message, int senderViewId);
    // Runs the sender's route on target; nothing when the target is absent or the sender unlisted. A
    // failed refresh does not stop the next one.
    static void Deliver(UINT message, int senderViewId, RemoteUpdateTarget *target);
};
