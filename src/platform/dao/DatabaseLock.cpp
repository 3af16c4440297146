#include "platform/dao/DatabaseLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True while fd is still the file at path: another process may have removed it between our open and
// our lock, and a lock on a removed file guards nothing.
bool StillLinked(int fd, const QByteArray &path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_ino == named.st_ino &&
           opened.st_dev == named.st_dev;
}

} // namespace

DatabaseLock::~DatabaseLock() {
    Release();
}

QString DatabaseLock::LockPathFor(const QString &databasePath) {
    return databasePath + QStringLiteral(".lock");
}

namespace {

// Gives a new lock file the database's group and the database's group read and write bits.
bool ShareWithDatabaseGroup(int fd, const struct stat &database) {
    const mode_t groupBits = database.st_mode & (S_IRGRP | S_IWGRP);
    return groupBits == 0 ||
           (fchown(fd, uid_t(-1), database.st_gid) == 0 && fchmod(fd, S_IRUSR | S_IWUSR | groupBits) == 0);
}

// Opens the lock file, making it when it is missing: readable and writable by the owner and by the
// database's group as far as the database is, by nobody else, so every user who may open the database
// can take the lock. A lock file this user may not write (another user's) is opened for reading, which
// is all flock needs. -1 when there is none and none can be made.
int OpenLockFile(const QByteArray &lockPath, const QByteArray &databasePath) {
    for (;;) {
        int fd = ::open(lockPath.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST)
            continue;
        struct stat database {};
        // A refusal (a user outside the database's group) keeps the file to this user: it narrows who
        // else may take the lock, never this user's own.
        if (fd >= 0 && stat(databasePath.constData(), &database) == 0) {
            [[maybe_unused]] const bool shared = ShareWithDatabaseGroup(fd, database);
        }
        return fd;
    }
}

} // namespace

DatabaseLock::Result DatabaseLock::Acquire(const QString &databasePath, bool exclusive) {
    Release();
    const QByteArray path = QFile::encodeName(LockPathFor(databasePath));
    const QByteArray database = QFile::encodeName(databasePath);
    for (;;) {
        const int fd = OpenLockFile(path, database);
        if (fd < 0)
            return Result::NoLockFile;
        // A lock file left by a killed process holds no lock any more (the kernel drops flocks with their
        // process), so it never stands in anyone's way.
        if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if (!StillLinked(fd, path)) {
                // The last holder was just removing it: start again on a fresh file.
                ::close(fd);
                continue;
            }
            const bool othersShare = exclusive && flock(fd, LOCK_SH | LOCK_NB) == 0;
            ::close(fd);
            return othersShare ? Result::InUse : Result::HeldExclusively;
        }
        if (StillLinked(fd, path)) {
            m_fd = fd;
            m_path = QFile::decodeName(path);
            return Result::Locked;
        }
        ::close(fd);
    }
}

void DatabaseLock::Release() {
    if (m_fd < 0)
        return;
    // Only the last holder may remove the file; anyone who opened it meanwhile sees it unlinked and retries.
    if (flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
