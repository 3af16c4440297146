/*
 * Runs sodium_init once per process, even across threads, and aborts when it fails.
 */
#include "core/Sodium.h"

#include <QtGlobal>

#include <sodium.h>

#include <mutex>

void EnsureSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            qFatal("libsodium cannot start");
    });
}
