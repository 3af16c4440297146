// Sets an environment variable for the lifetime of the scope.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Remembers whether the variable was set as well as its value, because an absent variable and an
// empty one both read as empty bytes.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (m_wasSet)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    // Holds the pointer and no copy, so the name must outlive the object, as a string literal
    // does.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_previous;
};
