// A stand-in refresh target that records what the refresh bus asked of it, in order.
#pragma once

#include "core/RemoteUpdateTarget.h"

#include <QObject>
#include <QStringList>

class RecordingTarget : public QObject, public RemoteUpdateTarget {
public:
    void EndEditForRemoteUpdate() override { calls << QStringLiteral("end"); }
    bool RefreshTable(int slot, bool skipRequery, bool resetColumns, bool bDelete) override {
        calls << QStringLiteral("%1%2%3%4")
                     .arg(slot)
                     .arg(skipRequery ? "s" : "")
                     .arg(resetColumns ? "" : "!r")
                     .arg(bDelete ? "d" : "");
        return !failRefresh;
    }

    QStringList calls;
    bool failRefresh = false;
};
