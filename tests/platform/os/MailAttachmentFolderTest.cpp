// The folder of mail attachments when its name, or the program's cache folder's, leads elsewhere: it is
// refused with a message, and nothing behind it is removed, written or given other permissions.
#include "EntryTimes.h"
#include "ScriptedUiHost.h"

#include "platform/os/MailAttachmentFolder.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// In minutes, the unit MakeOlder takes: 48 * 60 = 2880.
constexpr int kTwoDays = 48 * 60;
// chown takes the number as it is, so no account of that id has to exist.
constexpr uid_t kNobody = 65534;

QString CacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// Removes the cache folder, or the link standing for it, without going through a link.
void ClearCache() {
    // The link is tested for first because a recursive removal through it would empty the folder
    // it points to.
    const QFileInfo cache(CacheFolder());
    if (cache.isSymLink())
        ASSERT_TRUE(QFile::remove(cache.filePath()));
    else
        QDir(cache.filePath()).removeRecursively();
}

void WriteOldFile(const QString &path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    // Closing writes out the buffered bytes. Done after MakeOlder, that write would renew the
    // modification time.
    file.close();
    MakeOlder(path, kTwoDays);
}

// Every entry under the folder with its permissions, to tell that nothing there changed.
QStringList EntriesOf(const QString &folder) {
    // The list starts with the permissions of the folder itself, since the iterator below returns
    // just what lies under it.
    QStringList entries{QString::number(QFileInfo(folder).permissions(), 16)};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().permissions(), 16);
    }
    // The iterator promises no order, so two lists of the same folder compare equal only once
    // sorted.
    entries.sort();
    return entries;
}

} // namespace

// Each case builds one obstacle, lists the folder that must survive, calls the two entry points
// and then compares the list and the message shown.
TEST(MailAttachmentFolder, AFolderThatLeadsElsewhereIsRefusedAndNothingBehindItIsTouched) {
    enum class Made { MailFolderLink, CacheFolderLink, MailFolderAFile, MailFolderOfAnotherUser };
    struct Case {
        const char *name;
        Made made;
        const char *reason;
    };
    const Case cases[] = {
        {"the mail folder a link to another folder", Made::MailFolderLink, "is a symbolic link"},
        {"the program's cache folder a link", Made::CacheFolderLink, "is a symbolic link"},
        {"a file where the mail folder goes", Made::MailFolderAFile, "is not a folder"},
        {"the mail folder another user's", Made::MailFolderOfAnotherUser, "belongs to another user"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the superuser can give a folder to another user.
        if (c.made == Made::MailFolderOfAnotherUser && geteuid() != 0)
            continue;
        ScriptedUiHost::Instance().Reset();
        ClearCache();
        // Declared inside the loop, so a case gets a fresh folder that is deleted when its turn
        // ends.
        QTemporaryDir elsewhere;
        WriteOldFile(elsewhere.filePath(QStringLiteral("old.rtf")));
        WriteOldFile(elsewhere.filePath(QStringLiteral("Ab12Cd/May.rtf")));
        // Set after the file inside was made, because creating an entry renews its folder's
        // modification time.
        MakeOlder(elsewhere.filePath(QStringLiteral("Ab12Cd")), kTwoDays);
        // Others may read and enter this folder, so permissions narrowed to the owner would show
        // up as a difference in the lists.
        ASSERT_TRUE(QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                                QFile::ExeOwner | QFile::ReadOther |
                                                                QFile::ExeOther));
        // The path the message has to name. It is the mail folder, except where the cache folder
        // itself is the link.
        QString refused = MailAttachmentFolder::Path();
        switch (c.made) {
        case Made::MailFolderLink:
            ASSERT_TRUE(QDir().mkpath(CacheFolder()));
            ASSERT_TRUE(QFile::link(elsewhere.path(), MailAttachmentFolder::Path()));
            break;
        case Made::CacheFolderLink:
            ASSERT_TRUE(QDir().mkpath(QFileInfo(CacheFolder()).path()));
            // Made before the list is taken, so this folder also counts among the entries that
            // must stay.
            ASSERT_TRUE(QDir().mkpath(elsewhere.filePath(QStringLiteral("mail"))));
            ASSERT_TRUE(QFile::link(elsewhere.path(), CacheFolder()));
            refused = CacheFolder();
            break;
        case Made::MailFolderAFile:
            WriteOldFile(MailAttachmentFolder::Path());
            break;
        case Made::MailFolderOfAnotherUser:
            ASSERT_TRUE(QDir().mkpath(CacheFolder()));
            // Moves the whole prepared folder, old files included, to the mail folder's place.
            // From here on elsewhere.path() no longer leads to it, which is why the folder to
            // watch is chosen again below.
            ASSERT_TRUE(QDir().rename(elsewhere.path(), MailAttachmentFolder::Path()));
            // Changes the owner of the folder alone; the files in it stay with the superuser.
            ASSERT_EQ(chown(QFile::encodeName(MailAttachmentFolder::Path()).constData(), kNobody, kNobody),
                      0);
            break;
        }
        // The folder the removal must leave as it is.
        const QString behind =
            c.made == Made::MailFolderOfAnotherUser ? MailAttachmentFolder::Path() : elsewhere.path();
        // Taken after the obstacle is complete, so that the setup itself is not seen as a change.
        const QStringList before = EntriesOf(behind);

        // One answer is queued for two calls: both meet the refused folder, but a single box may
        // appear, as the size check below requires.
        ScriptedUiHost::Instance().AnswerBox(IDOK);
        MailAttachmentFolder::RemoveExpired();
        EXPECT_TRUE(MailAttachmentFolder::NewSendFolder().isEmpty());

        EXPECT_EQ(EntriesOf(behind), before);
        // This check follows links, so it also fails if a link is left but its target has gone.
        EXPECT_TRUE(QFileInfo::exists(MailAttachmentFolder::Path()));
        const std::vector<ScriptedUiHost::Box> &boxes = ScriptedUiHost::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("The mail attachments folder cannot be used !!\n\n%1\n%2.\n\n"
                                                "Nothing in it is removed, and no report can be mailed\n"
                                                "until it is a folder of your own.")
                                     .arg(refused, QLatin1String(c.reason)));
        EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
        ScriptedUiHost::Instance().CheckAllAnswersUsed();
        // Runs while the target still exists and removes the link alone. In the other-user case
        // the moved folder lies in the cache, so this call is what deletes it.
        ClearCache();
    }
}
