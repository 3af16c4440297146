/*
 * Writes files on a temporary folder, some of them while a FullDisk object is alive, and compares
 * what is left on disk with what stood there before. The helpers read content, mode bits and
 * folder entries back through Qt, so a result is judged from the disk and not only from what a
 * call returns. A FullDisk is confined to its own block, so arranging the files comes before the
 * shortage and the checks come after it. The last test takes the same question to the settings
 * store and the desktop entries, which must leave either the old file or none.
 */
#include "platform/os/AtomicFile.h"
#include "platform/os/ProfileStore.h"
#include "platform/os/ShellFileType.h"

#include "FullDisk.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// A file that can't be opened reads as empty, so a missing target fails the comparison with its
// expected content instead of stopping the test.
QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper alone and the caller goes on. The content reaches the
// disk when file is destroyed and closed on return.
void WritePlain(const QString &path, const QByteArray &content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// QFile::permissions also reports what the current user may do, as separate User flags. Masking
// them off leaves the owner, group and other bits, so that a file readable by its owner compares
// equal to ReadOwner alone.
QFileDevice::Permissions ModeBits(const QString &path) {
    return QFile::permissions(path) &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// Nothing but the names given is left in the folder (no temporary beside them).
QStringList FolderEntries(const QString &folder) {
    // Hidden entries are listed as well, since a temporary file may have a name that starts with a
    // dot. A folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(AtomicFile, ReplacesOrRefusesWithTheOldFileLeftWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.dat"));
    const QByteArray old(4096, 'o');
    struct Case {
        const char *what;
        std::function<void()> arrange;
        bool written;
    };
    const Case cases[] = {
        {"plain rewrite", [&] { WritePlain(path, old); }, true},
        {"read-only old file",
         [&] {
             WritePlain(path, old);
             // The old file's own write protection must not stop the replacement: this case
             // expects the new content to be in place.
             QFile::setPermissions(path, QFileDevice::ReadOwner);
         },
         true},
        {"full disk", [&] { WritePlain(path, old); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left. A read-only target could otherwise make WritePlain
        // fail to open it.
        QFile::remove(path);
        c.arrange();
        QString error;
        bool written = false;
        {
            // The disk is full just for a case that expects failure, and the block ends before the
            // checks, so they read the folder in its normal state.
            std::optional<FullDisk> full;
            if (!c.written)
                full.emplace();
            // The new content differs from the old in both letter and length, 8192 bytes of n
            // against 4096 of o, so a cut or mixed file matches neither.
            written = AtomicFile::Write(path, QByteArray(8192, 'n'), {}, &error);
        }
        EXPECT_EQ(written, c.written) << error.toStdString();
        EXPECT_EQ(ReadAll(path), c.written ? QByteArray(8192, 'n') : old);
        EXPECT_EQ(error.isEmpty(), c.written);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("target.dat")});
    }
}

TEST(AtomicFile, NewFileHasTheAskedPermissionsAndFailuresSayWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.sec"));
    ASSERT_TRUE(AtomicFile::Write(path, "x", {QFileDevice::ReadOwner, QString()}));
    EXPECT_EQ(ModeBits(path), QFileDevice::ReadOwner);

    // A group bit is kept only with the group of the file named.
    const QString shared = dir.filePath(QStringLiteral("shared.db"));
    WritePlain(shared, "db");
    // The target already exists with ReadOwner alone from the first write, so this also shows that
    // the permissions asked for win over those of the file replaced.
    ASSERT_TRUE(AtomicFile::Write(path, "y", {QFileDevice::ReadOwner | QFileDevice::ReadGroup, shared}));
    EXPECT_EQ(ModeBits(path), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(QFileInfo(path).groupId(), QFileInfo(shared).groupId());

    QString error;
    // The folder named missing is not created here, so the write has nowhere to go, and the
    // message must name the path that failed.
    EXPECT_FALSE(AtomicFile::Write(dir.filePath(QStringLiteral("missing/x.sec")), "z", {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/x.sec"))) << error.toStdString();
    const QString folder = dir.filePath(QStringLiteral("in the way"));
    // The child makes the folder non-empty, so it can't give way to a file by a plain removal of
    // an empty folder.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/child")));
    EXPECT_FALSE(AtomicFile::Write(folder, "z", {}, &error));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Every file the program writes survives a full disk as it was, and the failure is reported.
TEST(AtomicFile, SettingsAndDesktopEntriesSurviveAFullDisk) {
    QTemporaryDir dir;
    // Set before the store and the desktop entries are used, so that paths derived from the XDG
    // variables lie in the temporary folder.
    const ScopedEnvironment config("XDG_CONFIG_HOME",
                                   QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const ScopedEnvironment data("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));

    ProfileStore store;
    store.SetRegistryKey(QStringLiteral("Zarvo Orders"), QStringLiteral("Zarvo Orders System"));
    ASSERT_TRUE(
        store.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Kept"), QString(200, 'k')));
    ASSERT_TRUE(store.Flush());
    // Taken after a successful flush, so it holds the value Kept and is the state the failed flush
    // must leave behind.
    const QByteArray before = ReadAll(store.GetProfilePath());
    {
        const FullDisk full;
        // The result is not checked here: the failure has to show at Flush, where the settings go
        // to disk.
        store.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Lost"), QString(200, 'l'));
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadAll(store.GetProfilePath()), before);

    const ShellFileType type{QStringLiteral(".trf"), QStringLiteral("Orders.Doc"),
                             QStringLiteral("Orders Report Doc"), QStringLiteral("Zarvo Orders System"),
                             dir.filePath(QStringLiteral("bin/zarvo-orders"))};
    {
        const FullDisk full;
        EXPECT_TRUE(RegisterShellFileTypes(type).isEmpty());
    }
    for (const QString &path : ShellFileTypePaths(type)) {
        SCOPED_TRACE(path.toStdString());
        // Nothing was registered before the disk was full, so here the old state is no file at
        // all. The folder check accepts both an empty folder and one that was not created.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(FolderEntries(QFileInfo(path).absolutePath()), QStringList());
    }
}
