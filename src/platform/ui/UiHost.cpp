/*
 * Keeps one pointer to the installed host; while it is null, calls go to a desktop host built on
 * first use.
 */
#include "platform/ui/UiHost.h"

#include "platform/ui/DesktopUiHost.h"

namespace {
UiHost *installedHost = nullptr;

UiHost &desktopHost() {
    static DesktopUiHost host;
    return host;
}
} // namespace

UiHost &CurrentUiHost() {
    return installedHost ? *installedHost : desktopHost();
}

UiHost *InstallUiHost(UiHost *host) {
    UiHost *previous = installedHost;
    installedHost = host;
    return previous;
}
