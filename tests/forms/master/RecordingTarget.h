// A stand-in refresh target that records what the refresh bus asked of it, in order.
#pragma once

#include "core/RemoteUpdateTarget.h"

#include <QObject>
#include <QStringList>

class RecordingTarget : public QObject, public RemoteUpdateTarget {
public:
    void EndEditForRemoteUpdate() override { calls << QStringLiteral("end"); }
    bool RefreshTable(int slot, RefreshOptions options) override {
        calls << QStringLiteral("%1%2%3%4")
                     .arg(slot)
                     .arg(options.skipRequery ? "s" : "")
                     .arg(options.resetColumns ? "" : "!r")
                     .arg(options.blockDelete ? "d" : "");
        return !failRefresh;
    }

    QStringList calls;
    bool failRefresh = false;
};
