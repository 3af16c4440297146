/*
 * Judges from its header whether a database file can be opened, and handles the files around a
 * compaction: making the copy, moving it into place and clearing leftovers. The copy is made
 * beside its destination, so the later rename stays within one folder, and both moves sync that
 * folder afterwards. Copies carry a name built from the destination's, which is how the clean-up
 * finds them again. Refusals are thrown as CDaoException, while the removals ignore their
 * failures.
 */
#include "platform/dao/DatabaseFile.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/VfsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kHeaderSize = 100;

// Reads count bytes, at most four, most significant first: 0x10 0x00 gives 4096. The caller makes
// sure that the bytes are there.
quint32 BigEndian(const QByteArray &bytes, int at, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Both signatures are 15 characters long and start after the first four bytes; a shorter header
// yields a shorter piece and matches neither.
bool IsAccessFile(const QByteArray &header) {
    const QByteArray signature = header.mid(4, 15);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

// The database size the header promises, in bytes; 0 when the header does not say.
qint64 PromisedSize(const QByteArray &header) {
    quint32 pageSize = BigEndian(header, 16, 2);
    // The page size field has two bytes, too few for 65536, so the SQLite format stores that size
    // as 1.
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pageCount = BigEndian(header, 28, 4);
    // The page count holds only if the change counter at 24 equals the one stored at 92 when the
    // count was written; a writer that left the count alone makes them differ. With 4096-byte
    // pages and a count of 10 the promise is 40960 bytes.
    const bool countValid = BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    return countValid ? qint64(pageSize) * pageCount : 0;
}

// Makes a changed folder entry durable, as syncing a file does not cover its name. A failure is
// ignored, because the rename has already taken effect.
void SyncFolderOf(const QString &path) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString CopyPrefix(const QString &destination) {
    return QFileInfo(destination).fileName() + QStringLiteral(".compact-");
}

[[noreturn]] void ThrowCannotCopy(const QString &copy, int error) {
    throw CDaoException(QStringLiteral("The compacted copy '%1' cannot be made: %2.")
                            .arg(copy, QString::fromLocal8Bit(strerror(error))));
}

// The source's group and permission bits onto the new copy; the group first, since changing it may
// clear bits.
void TakePermissions(int fd, const struct stat &source, const QString &copy) {
    // An owner of -1 leaves the owner as it is; the mask keeps the permission, set-id and sticky
    // bits and drops the file type.
    if (fchown(fd, uid_t(-1), source.st_gid) != 0 || fchmod(fd, source.st_mode & 07777) != 0) {
        // Kept before close and unlink, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(QFile::encodeName(copy).constData());
        ThrowCannotCopy(copy, error);
    }
}

bool ProcessHasEnded(const QString &pid) {
    bool ok = false;
    const int number = pid.toInt(&ok);
    // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone: EPERM
    // means that it runs under another user. Zero and negative numbers would address process
    // groups, so they are refused first.
    return ok && number > 0 && ::kill(number, 0) != 0 && errno == ESRCH;
}

// TEMPXXX.MDB.<pid>.compacting: shared by every database of the folder, so only a dead process's.
bool IsDeadProcessCopy(const QString &name) {
    return name.startsWith(QLatin1String("TEMPXXX.MDB."), Qt::CaseInsensitive) &&
           name.endsWith(QLatin1String(".compacting"), Qt::CaseInsensitive) &&
           ProcessHasEnded(name.section(QLatin1Char('.'), 2, 2));
}

} // namespace

// The order of the checks decides which message the user gets: each later one relies on the
// earlier ones having passed, and a missing write permission is reported only for a file that is
// otherwise sound in its header and length.
void DatabaseFile::CheckOpenable(const QString &path, bool forWriting) {
    const QFileInfo info(path);
    // exists() follows links, so a link without a target counts as missing here and is told apart
    // by isSymLink().
    if (!info.exists() && info.isSymLink())
        throw CDaoException(QStringLiteral("'%1' is a symbolic link that leads to no file: its target is "
                                           "missing, or the links go round in a loop.")
                                .arg(path),
                            daoErrFileNotFound);
    if (!info.exists())
        throw CDaoException(
            QStringLiteral("The file '%1' cannot be found. Check the name and the folder.").arg(path),
            daoErrFileNotFound);
    if (info.isDir())
        throw CDaoException(QStringLiteral("'%1' is a folder, not a database file.").arg(path),
                            daoErrFileNotFound);
    VfsFile file;
    if (!info.isReadable() || !file.Open(path))
        throw CDaoException(QStringLiteral("The file '%1' cannot be read: permission denied.").arg(path),
                            daoErrReadOnly);
    const QByteArray header = file.Read(0, kHeaderSize);
    const qint64 size = file.Size();
    if (size == 0)
        throw CDaoException(QStringLiteral("The file '%1' is empty: it holds no database.").arg(path),
                            daoErrUnrecognizedFormat);
    if (IsAccessFile(header))
        throw CDaoException(
            QStringLiteral("The file '%1' is a Microsoft Access database. This program keeps its "
                           "data in its own database format and cannot read Access files.")
                .arg(path),
            daoErrUnrecognizedFormat);
    // The length of 16 takes in the terminating zero byte, which belongs to the signature.
    if (!header.startsWith(QByteArray("SQLite format 3", 16)))
        throw CDaoException(
            QStringLiteral("The file '%1' is not a database of this program (unrecognised database format).")
                .arg(path),
            daoErrUnrecognizedFormat);
    // The header length is tested first, since PromisedSize reads up to byte 95. A promise of 0
    // refuses nothing; a promise of 40960 refuses a file of 36864 bytes but accepts a longer one.
    if (header.size() < kHeaderSize || size < PromisedSize(header))
        throw CDaoException(
            QStringLiteral("The database file '%1' is damaged: it is shorter than it should be, as "
                           "after an interrupted copy. Restore it from a backup.")
                .arg(path),
            daoErrCorrupt);
    if (forWriting && !info.isWritable())
        throw CDaoException(
            QStringLiteral("The database '%1' is read-only, so it cannot be opened for changes. "
                           "Make the file writable (files copied from a CD stay read-only).")
                .arg(path),
            daoErrReadOnly);
}

// Gives the file its new name as a second link and then drops the old one. Where linking fails for
// a reason other than an existing destination, as on a file system without hard links, it falls
// back to rename, which would replace a file, so the destination is looked for first.
void DatabaseFile::MoveIntoPlace(const QString &source, const QString &destination) {
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(destination);
    // link() fails when the destination exists, so nothing is overwritten even in a race.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
    } else if (errno == EEXIST) {
        throw CDaoException(QStringLiteral("The file '%1' already exists.").arg(destination),
                            daoErrAlreadyExists);
    } else if (QFileInfo::exists(destination) || ::rename(from.constData(), to.constData()) != 0) {
        throw CDaoException(QStringLiteral("The file '%1' cannot be written: %2.")
                                .arg(destination, QString::fromLocal8Bit(strerror(errno))));
    }
    SyncFolderOf(destination);
}

// Unlike MoveIntoPlace, this replaces an existing destination; rename swaps the name in one step,
// so the path names either the old file or the new one.
void DatabaseFile::RenameOver(const QString &source, const QString &destination) {
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) != 0)
        throw CDaoException(QStringLiteral("The database '%1' cannot be replaced by '%2': %3.")
                                .arg(destination, source, QString::fromLocal8Bit(strerror(errno))));
    SyncFolderOf(destination);
}

// Returns the path of a new, empty file for the caller to fill and later move or remove. Nothing
// is left behind when it throws.
QString DatabaseFile::CreateCompactionCopy(const QString &source, const QString &destination) {
    struct stat original {};
    if (stat(QFile::encodeName(source).constData(), &original) != 0)
        ThrowCannotCopy(destination, errno);
    const QString folder = QFileInfo(destination).absolutePath() + QLatin1Char('/');
    // O_EXCL refuses a name already taken, and the loop then draws another random number; any
    // other error ends it.
    for (;;) {
        const QString copy = folder + CopyPrefix(destination) +
                             QStringLiteral("%1-%2")
                                 .arg(::getpid())
                                 .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        // Owner-only until the source's own permissions are set: never more open than the source.
        const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            ThrowCannotCopy(copy, errno);
        // On failure this closes the descriptor and deletes the copy itself before throwing.
        TakePermissions(fd, original, copy);
        ::close(fd);
        return copy;
    }
}

// Copies with this database's prefix go whatever process id they carry, so no compaction to the
// same path may be running. The prefix also matches their journals, whose names only add a suffix.
void DatabaseFile::RemoveStaleCompactionCopies(const QString &path) {
    QDir folder = QFileInfo(path).absoluteDir();
    const QString ownCopies = CopyPrefix(path);
    // One pass with plain name tests: wildcard filters cost a pattern compile each, on every start.
    QDirIterator names(folder.path(), QDir::Files | QDir::Hidden);
    while (names.hasNext()) {
        const QString name = names.nextFileInfo().fileName();
        if (name.startsWith(ownCopies, Qt::CaseInsensitive) || IsDeadProcessCopy(name))
            folder.remove(name);
    }
}

void DatabaseFile::RemoveCompactionCopy(const QString &copy) {
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral("-journal"));
}

// A journal with anything but zeros in its header stays, because the engine may need it to undo an
// interrupted write.
void DatabaseFile::RemoveLeftoverJournal(const QString &path) {
    QFile journal(path + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly))
        return;
    // The engine takes a journal whose first byte is zero for no journal; all of a header zeroed (its
    // first 28 bytes) is asked for here, to be sure.
    const QByteArray header = journal.read(28);
    // An empty journal passes too: 0 equals 0 and the file is at its end. A short one passes only
    // if all its bytes are zero.
    const bool zeroed = header.count('\0') == header.size() && (header.size() == 28 || journal.atEnd());
    journal.close();
    if (zeroed)
        journal.remove();
}
