/*
 * Checks Windows-style file attributes against the real permission bits of a temporary file and
 * folder, and the logon name against changed environment variables. The fixture writes a one-byte
 * file before a test body runs, and the tests change it through the attribute calls or QFile, then
 * compare what both report.
 */
#include "platform/os/FileAttributes.h"
#include "platform/os/LogonName.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class FileAttributesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("ordersdb.sec");
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(FileAttributesTest, ReadOnlyTakesEveryWriteBitAndNormalGivesTheOwnerItsOwnBack) {
    ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ReadOther));
    EXPECT_EQ(GetFileAttributes(m_path), FILE_ATTRIBUTE_NORMAL);

    // Hidden, system and archive are accepted, but read-only alone comes back, so the call
    // succeeds without storing them.
    ASSERT_TRUE(SetFileAttributes(m_path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes(m_path), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(QFile::permissions(m_path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(m_path) & QFile::ReadGroup);

    ASSERT_TRUE(SetFileAttributes(m_path, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(m_path), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(QFile::permissions(m_path) & QFile::WriteOwner);
    // Normal does not restore the earlier mode: the owner's write bit returns, while others stay
    // without one.
    EXPECT_FALSE(QFile::permissions(m_path) & QFile::WriteOther);
}

TEST_F(FileAttributesTest, MissingPathsAndFolders) {
    const QString missing = m_dir.filePath("none.pdb");
    EXPECT_EQ(GetFileAttributes(missing), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(SetFileAttributes(missing, FILE_ATTRIBUTE_NORMAL));

    EXPECT_TRUE(GetFileAttributes(m_dir.path()) & FILE_ATTRIBUTE_DIRECTORY);
    // On a folder the read-only request succeeds too, yet the attribute is not reported
    // afterwards.
    ASSERT_TRUE(SetFileAttributes(m_dir.path(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(GetFileAttributes(m_dir.path()) & FILE_ATTRIBUTE_READONLY);
}

TEST(LogonName, ComesFromTheAccountNotFromTheEnvironment) {
    const QString name = GetUserName();
    EXPECT_FALSE(name.isEmpty());
    // The name is read before both variables change, so the second call has a value to be held
    // against.
    const ScopedEnvironment user("USER", "someone-else");
    const ScopedEnvironment logname("LOGNAME", "someone-else");
    EXPECT_EQ(GetUserName(), name);
}

} // namespace
