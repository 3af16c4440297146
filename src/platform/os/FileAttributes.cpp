#include "platform/os/FileAttributes.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The mode bits alone: what the running user may do (WriteUser) says nothing about the file for root.
constexpr QFile::Permissions kWritePermissions = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

} // namespace

UINT GetFileAttributes(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return INVALID_FILE_ATTRIBUTES;
    UINT attributes = 0;
    if (info.isDir())
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(info.permissions() & kWritePermissions))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool SetFileAttributes(const QString &path, UINT attributes) {
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isDir())
        return true;
    const QFile::Permissions current =
        QFile::permissions(path) & ~QFile::Permissions(QFile::WriteUser | QFile::ReadUser | QFile::ExeUser);
    // Clearing read-only gives the write permission back to the owner only.
    const QFile::Permissions wanted =
        (attributes & FILE_ATTRIBUTE_READONLY) ? current & ~kWritePermissions : current | QFile::WriteOwner;
    return wanted == current || QFile::setPermissions(path, wanted);
}
