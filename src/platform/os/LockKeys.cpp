/*
 * Answers each query for the lock keys from an installed source if there is one, else by asking
 * the X server for its named indicators.
 */
#include "platform/os/LockKeys.h"

#include <QGuiApplication>

#include <utility>

// After Qt's headers: Xlib's macros (None, Bool, KeyPress...) would clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

LockKeys::Source &InstalledSource() {
    static LockKeys::Source source;
    return source;
}

bool IsIndicatorOn(Display *display, const char *name) {
    // True asks only for an existing atom; a name the server doesn't know gives None, and the key
    // counts as off.
    const Atom indicator = XInternAtom(display, name, True);
    Bool on = False;
    return indicator != None && XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) &&
           on;
}

LockKeyState DesktopState() {
    // Both the application object and its X11 interface can be null, and either case gives a state
    // with all keys off.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    return {IsIndicatorOn(display, "Caps Lock"), IsIndicatorOn(display, "Num Lock"),
            IsIndicatorOn(display, "Scroll Lock")};
}

} // namespace

LockKeyState LockKeys::Current() {
    const Source &source = InstalledSource();
    return source ? source() : DesktopState();
}

LockKeys::Source LockKeys::InstallSource(Source source) {
    return std::exchange(InstalledSource(), std::move(source));
}
