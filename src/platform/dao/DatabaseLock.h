// The sidecar lock file beside a database ("<file>.lock"): every open holds a shared flock on it, an
// exclusive open holds it exclusively, and neither waits. The last one out removes the file.
#pragma once

#include <QString>

class DatabaseLock {
public:
    enum class Result { Locked, HeldExclusively, InUse, NoLockFile };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    static QString LockPathFor(const QString &databasePath);

    // HeldExclusively: someone else has the database exclusively. InUse: an exclusive lock was asked
    // for while others have it open. NoLockFile: the lock file cannot be made (a read-only folder).
    Result Acquire(const QString &databasePath, bool exclusive);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};
