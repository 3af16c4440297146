/*
 * Keeps one process-wide hook behind a function-local static and calls it, when set, with each
 * step name it is given.
 */
#include "platform/dao/DesignFaultSeam.h"

namespace {

DesignFaultSeam::Hook &Installed() {
    static DesignFaultSeam::Hook hook;
    return hook;
}

} // namespace

DesignFaultSeam::Hook DesignFaultSeam::Install(Hook hook) {
    Hook previous = std::move(Installed());
    Installed() = std::move(hook);
    return previous;
}

void DesignFaultSeam::Reach(const QString &step) {
    if (Installed())
        Installed()(step);
}
