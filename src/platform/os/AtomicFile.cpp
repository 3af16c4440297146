/*
 * Write runs the whole sequence: create a temporary file, let FillTemporary write, flush, check
 * and set its access, close it, rename it over the target and sync the folder. A failed step stops
 * those after it, except the close, which happens whenever the file was created. The first failure
 * supplies the reason, and the temporary file is then removed. Reasons come from errno, so it has
 * to be read before another system call can change it.
 */
#include "platform/os/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kGroupBits = S_IRGRP | S_IWGRP | S_IXGRP;

// Only the owner, group and other flags are mapped; Qt's ReadUser, WriteUser and ExeUser add no
// bit. ReadOwner with WriteOwner gives 0600.
mode_t ModeOf(QFileDevice::Permissions permissions) {
    const struct {
        QFileDevice::Permission permission;
        mode_t bit;
    } bits[] = {{QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR},
                {QFileDevice::ExeOwner, S_IXUSR},   {QFileDevice::ReadGroup, S_IRGRP},
                {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
                {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH},
                {QFileDevice::ExeOther, S_IXOTH}};
    mode_t mode = 0;
    for (const auto &entry : bits)
        if (permissions.testFlag(entry.permission))
            mode |= entry.bit;
    return mode;
}

QString Reason(const char *step, int code) {
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(code)));
}

bool WriteAll(int fd, const QByteArray &content) {
    qsizetype done = 0;
    while (done < content.size()) {
        // A write may take only part of what it is offered: if 4 of 10 bytes are taken, done
        // becomes 4 and the next call offers the remaining 6.
        const ssize_t written =
            ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of nothing sets no errno, so one is set here for the caller's message.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// The group of reference, or the group bits dropped when this user may not hand the file to it.
mode_t ApplyGroup(int fd, const QString &reference, mode_t mode) {
    if (reference.isEmpty())
        return mode;
    struct stat info {};
    // An owner of -1 leaves the owner as it is; only the group changes.
    if (::stat(QFile::encodeName(reference).constData(), &info) != 0 ||
        ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0)
        return mode & ~kGroupBits;
    return mode;
}

// Writes, flushes and checks the temporary file behind fd; the reason of a failure in *error.
bool FillTemporary(int fd, const QByteArray &content, const AtomicFile::Access &access, QString *error) {
    if (!WriteAll(fd, content)) {
        *error = Reason("write", errno);
        return false;
    }
    if (::fsync(fd) != 0) {
        *error = Reason("flush", errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size != content.size()) {
        *error = QStringLiteral("check: the file holds %1 of %2 bytes").arg(info.st_size).arg(content.size());
        return false;
    }
    // The group goes first: until fchmod the file is still owner-only, so the group bits never
    // take effect for the user's own group.
    const mode_t mode = ApplyGroup(fd, access.groupOf, ModeOf(access.permissions));
    if (::fchmod(fd, mode) != 0) {
        *error = Reason("permissions", errno);
        return false;
    }
    return true;
}

void SyncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The rename is done; a folder that cannot be synced (some file systems refuse) loses nothing more.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFile::Write(const QString &path, const QByteArray &content, const Access &access, QString *error) {
    QString reason;
    const QFileInfo target(path);
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    // Beside the target, since rename cannot cross file systems. mkstemp replaces the X's in this
    // very buffer, which then holds the real name for the rename or the unlink.
    QByteArray temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") +
                                             target.fileName() + QStringLiteral(".XXXXXX"));
    // mkstemp creates the file exclusively and readable by its owner only.
    const int fd = ::mkstemp(temporary.data());
    bool done = false;
    if (fd < 0) {
        reason = Reason("create", errno);
    } else {
        done = FillTemporary(fd, content, access, &reason);
        // close can report a late write error, so it is checked before the rename; the reason of
        // an earlier failure is kept.
        if (::close(fd) != 0 && done) {
            reason = Reason("close", errno);
            done = false;
        }
        if (done && ::rename(temporary.constData(), finalName.constData()) != 0) {
            reason = Reason("rename", errno);
            done = false;
        }
        if (done)
            SyncFolder(QFile::encodeName(target.absolutePath()));
        else
            ::unlink(temporary.constData());
    }
    if (!done && error)
        *error = path + QStringLiteral(": ") + reason;
    return done;
}
