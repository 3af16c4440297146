// Which lock keys are on, as the desktop's keyboard indicators show them: X11's "Caps Lock", "Num Lock"
// and "Scroll Lock" through the XKB extension, none set where the program has no X11 display
// (offscreen). Tests install a source of their own to pin a state.
#pragma once

#include <functional>

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;

    bool operator==(const LockKeyState &) const = default;
};

class LockKeys {
public:
    using Source = std::function<LockKeyState()>;

    static LockKeyState Current();
    // Reads from source in place of the desktop (an empty one restores the desktop); returns the source
    // it replaces.
    static Source InstallSource(Source source);
};
