// The seed of a seeded random test: the one the environment variable names, else the test's own, so
// that a failure printed with its seed can be run again.
#pragma once

#include <QByteArray>
#include <QtGlobal>

inline unsigned long long TestSeed(const char *variable, unsigned long long fallback) {
    const QByteArray given = qgetenv(variable);
    return given.isEmpty() ? fallback : given.toULongLong();
}
