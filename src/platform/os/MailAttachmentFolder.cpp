/*
 * Makes a private folder for each outgoing attachment and clears out the old ones. Both jobs start
 * in OpenMailFolder, which opens the cache folder, checks it, and reaches the mail folder through
 * that descriptor. Later steps name entries relative to an open descriptor instead of walking a
 * path again. The outcome of a check travels in OpenedFolder, so that the caller can tell a folder
 * that is absent from one that is refused or unreadable.
 */
#include "platform/os/MailAttachmentFolder.h"

#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

// Every folder is opened without following a link and checked as opened, and every entry is removed
// through the folder it was found in: a link put in place of a folder, before or during the removal,
// never takes the removal elsewhere.
namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;
constexpr char kMailFolderName[] = "mail";
constexpr int kSendFolderNameLength = 6;
constexpr int kSendFolderTries = 100;

// Owns one descriptor and closes it when destroyed; -1 stands for none. Moves hand the descriptor
// on, so that it is closed once.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd) : m_fd(fd) {}
    FolderHandle(FolderHandle &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FolderHandle &operator=(FolderHandle &&other) noexcept {
        // The swap leaves the former descriptor in other, whose destructor closes it.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~FolderHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Fd() const { return m_fd; }

private:
    int m_fd = -1;
};

enum class FolderCheck { Usable, Missing, Link, NotOwned, NotFolder, Failed };

// These outcomes are told to the user. Missing is normal before the first send, and Failed is only
// logged.
bool IsRefused(FolderCheck check) {
    return check == FolderCheck::Link || check == FolderCheck::NotOwned || check == FolderCheck::NotFolder;
}

struct OpenedFolder {
    FolderHandle handle;
    FolderCheck check = FolderCheck::Failed;
    // The folder the check is about.
    QString path;
};

// Checks the entry by name, opens it, then checks the owner on the open descriptor. The handle is
// filled in only for Usable, so callers must look at check before using Fd(). path serves messages
// alone; the lookup uses parent and name.
OpenedFolder OpenOwnFolder(int parent, const QString &path, const QByteArray &name) {
    OpenedFolder folder{{}, FolderCheck::Failed, path};
    struct stat status {};
    if (fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        folder.check = errno == ENOENT ? FolderCheck::Missing : FolderCheck::Failed;
        return folder;
    }
    if (S_ISLNK(status.st_mode)) {
        folder.check = FolderCheck::Link;
        return folder;
    }
    // The entry can be exchanged between the check above and this call, so O_NOFOLLOW and
    // O_DIRECTORY make the open itself refuse a link or a plain file.
    FolderHandle handle(openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (handle.Fd() < 0) {
        folder.check = errno == ELOOP     ? FolderCheck::Link
                       : errno == ENOTDIR ? FolderCheck::NotFolder
                                          : FolderCheck::Failed;
        return folder;
    }
    // Reads the status again from the descriptor, since the earlier one may describe an entry that
    // has been replaced.
    if (fstat(handle.Fd(), &status) != 0)
        return folder;
    folder.check = status.st_uid == geteuid() ? FolderCheck::Usable : FolderCheck::NotOwned;
    if (folder.check == FolderCheck::Usable)
        folder.handle = std::move(handle);
    return folder;
}

QString CacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

enum class Creating { No, Yes };

// The mail folder, reached through the program's cache folder; made, with the cache folder, when asked.
OpenedFolder OpenMailFolder(Creating creating) {
    const QString cachePath = CacheFolder();
    if (creating == Creating::Yes && !QDir().mkpath(cachePath))
        return {{}, FolderCheck::Failed, cachePath};
    OpenedFolder cache = OpenOwnFolder(AT_FDCWD, cachePath, QFile::encodeName(cachePath));
    // Returned as it is, so that a refusal names the cache folder and not the mail folder inside
    // it.
    if (cache.check != FolderCheck::Usable)
        return cache;
    // The cache folder has passed its check before anything is made in it. EEXIST is accepted
    // because whatever bears the name is checked by the open that follows.
    if (creating == Creating::Yes && mkdirat(cache.handle.Fd(), kMailFolderName, kOwnerOnly) != 0 &&
        errno != EEXIST)
        return {{}, FolderCheck::Failed, MailAttachmentFolder::Path()};
    return OpenOwnFolder(cache.handle.Fd(), MailAttachmentFolder::Path(), kMailFolderName);
}

QString RefusalText(const OpenedFolder &folder) {
    const QString reason = folder.check == FolderCheck::Link       ? QStringLiteral("is a symbolic link")
                           : folder.check == FolderCheck::NotOwned ? QStringLiteral("belongs to another user")
                                                                   : QStringLiteral("is not a folder");
    return QStringLiteral("The mail attachments folder cannot be used !!\n\n%1\n%2.\n\nNothing in it is "
                          "removed, and no report can be mailed\nuntil it is a folder of your own.")
        .arg(folder.path, reason);
}

// Collects all names before the caller removes anything, so that removals don't disturb a running
// listing. A folder that cannot be listed gives an empty list, as an empty one does.
QList<QByteArray> EntryNames(int folder) {
    QList<QByteArray> names;
    // closedir closes the descriptor it was given, and the caller still needs folder for its
    // removals, hence the duplicate. The two share one read position, so a second listing of the
    // same descriptor would not start at the beginning.
    const int listing = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        // A failed fdopendir doesn't take over the descriptor, so it is closed here.
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    while (const dirent *entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    closedir(entries);
    return names;
}

QDateTime ModifiedAt(const struct stat &status) {
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 +
                                          status.st_mtim.tv_nsec / 1000000);
}

// A file or a link of the user's own; a link goes itself, never what it points to.
bool RemoveOwnFile(int folder, const QByteArray &name, const struct stat &status) {
    // Without AT_REMOVEDIR, unlinkat removes the named entry itself and doesn't follow a link.
    return status.st_uid == geteuid() && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) &&
           unlinkat(folder, name.constData(), 0) == 0;
}

void LogNotRemoved(const QString &folder, const QByteArray &name) {
    qWarning("An old mail attachment could not be removed: %s/%s", qUtf8Printable(folder), name.constData());
}

// A send folder with the files it holds; what else it holds keeps it.
bool RemoveSendFolder(int mail, const QString &mailPath, const QByteArray &name) {
    const QString path = mailPath + QLatin1Char('/') + QFile::decodeName(name);
    const OpenedFolder send = OpenOwnFolder(mail, path, name);
    if (send.check != FolderCheck::Usable)
        return false;
    // A file that cannot be removed is logged and the loop goes on. The folder is then not empty,
    // so the last step fails and the caller logs the folder as well.
    for (const QByteArray &inside : EntryNames(send.handle.Fd())) {
        struct stat status {};
        if (fstatat(send.handle.Fd(), inside.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !RemoveOwnFile(send.handle.Fd(), inside, status))
            LogNotRemoved(path, inside);
    }
    // AT_REMOVEDIR removes only an empty folder, so a subfolder inside keeps this one.
    return unlinkat(mail, name.constData(), AT_REMOVEDIR) == 0;
}

QByteArray NewSendFolderName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name;
    // sizeof counts the closing null, so the bound is 62 and the index runs from 0 to 61.
    for (int i = 0; i < kSendFolderNameLength; ++i)
        name.append(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    return name;
}

} // namespace

QString MailAttachmentFolder::Path() {
    return CacheFolder() + QLatin1Char('/') + QLatin1String(kMailFolderName);
}

QString MailAttachmentFolder::NewSendFolder() {
    const OpenedFolder mail = OpenMailFolder(Creating::Yes);
    // The mail folder may have existed with wider permissions; fchmod narrows them through the
    // descriptor that was checked.
    if (mail.check != FolderCheck::Usable || fchmod(mail.handle.Fd(), kOwnerOnly) != 0)
        return QString();
    for (int i = 0; i < kSendFolderTries; ++i) {
        const QByteArray name = NewSendFolderName();
        // mkdirat fails when the name is taken, even by a link, so success means a new folder.
        // Only EEXIST is worth another name; any other error would meet the next try too.
        if (mkdirat(mail.handle.Fd(), name.constData(), kOwnerOnly) == 0)
            return Path() + QLatin1Char('/') + QString::fromLatin1(name);
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// Goes through the mail folder once, removing what is old enough. One entry that fails is logged
// and doesn't stop the rest.
void MailAttachmentFolder::RemoveExpired(const QDateTime &now) {
    const OpenedFolder mail = OpenMailFolder(Creating::No);
    if (IsRefused(mail.check)) {
        AfxMessageBox(RefusalText(mail), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (mail.check == FolderCheck::Failed)
        qWarning("The mail attachments folder could not be read: %s", qUtf8Printable(mail.path));
    if (mail.check != FolderCheck::Usable)
        return;
    // With now at noon, the limit is noon the day before; an entry modified at exactly that moment
    // is still kept.
    const QDateTime expired = now.addSecs(-kKeptForSecs);
    for (const QByteArray &name : EntryNames(mail.handle.Fd())) {
        struct stat status {};
        if (fstatat(mail.handle.Fd(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            LogNotRemoved(Path(), name);
            continue;
        }
        // For a send folder this is the folder's own time, which changes when an entry is added or
        // removed, not when a file inside is rewritten.
        if (ModifiedAt(status) >= expired)
            continue;
        // Anything that is neither folder, regular file nor link, such as a pipe, is left in place
        // and logged.
        const bool removed = S_ISDIR(status.st_mode) ? RemoveSendFolder(mail.handle.Fd(), Path(), name)
                                                     : RemoveOwnFile(mail.handle.Fd(), name, status);
        if (!removed)
            LogNotRemoved(Path(), name);
    }
}
