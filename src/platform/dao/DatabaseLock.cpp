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

DatabaseLock::Result DatabaseLock::Acquire(const QString &databasePath, bool exclusive) {
    Release();
    const QByteArray path = QFile::encodeName(LockPathFor(databasePath));
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return Result::NoLockFile;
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
