/*
 * Checks the security file at two levels: the record as bytes in memory, and the file that holds
 * it. Passwords go through BuildRecord and come back through ParseRecord, including after
 * deliberate damage to the record. Because two records of one password differ, the tests compare
 * parsed passwords instead of whole records. The file test then looks at permissions, rewriting
 * and a folder that does not exist.
 */
#include "core/SecurityFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The permission bits of owner, group and others, whoever runs the test.
QFileDevice::Permissions ModeBits(const QString &path) {
    // permissions() also reports flags for the current user, which depend on who runs the test.
    // Masking them out lets the result be compared for equality with ReadOwner alone.
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFile::permissions(path) & all;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check the
// size as well.
QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SecurityFile, RecordRoundTripsEveryPassword) {
    const QString longest(SecurityFile::MaxPasswordBytes(), QLatin1Char('x'));
    // The list mixes the empty password, separators, text that looks like record markers, a
    // trailing blank, multi-byte UTF-8 and control characters. None of them may be cut, trimmed or
    // taken for part of the record's own layout.
    const char *const passwords[] = {"",
                                     "secret",
                                     "a;b!c",
                                     "!;;!",
                                     "ZOS.PWD<inner>ZOS.END",
                                     "blank at end ",
                                     "\xc3\xb8re \xe2\x82\xac",
                                     "\x01\x7f"};
    for (const char *password : passwords) {
        SCOPED_TRACE(password);
        const QByteArray record = SecurityFile::BuildRecord(QString::fromUtf8(password));
        ASSERT_EQ(record.size(), SecurityFile::kRecordSize);
        EXPECT_EQ(record.left(SecurityFile::kPlainSize),
                  "Warning: If this file is tampered with then access to the database will be prohibited;");
        EXPECT_EQ(SecurityFile::ParseRecord(record), QString::fromUtf8(password));
    }
    EXPECT_EQ(SecurityFile::ParseRecord(SecurityFile::BuildRecord(longest)), longest);
    // The longest password is plain ASCII, one byte per character, so one more character is
    // exactly one byte too many. The answer is then an empty record, not a shortened password.
    EXPECT_TRUE(SecurityFile::BuildRecord(longest + QLatin1Char('x')).isEmpty());
}

TEST(SecurityFile, TheSamePasswordIsNotWrittenTheSameWayTwice) {
    EXPECT_NE(SecurityFile::BuildRecord(QStringLiteral("pw")),
              SecurityFile::BuildRecord(QStringLiteral("pw")));
}

TEST(SecurityFile, DamagedRecordsGiveAPasswordButNeverARunPastTheirBytes) {
    const QByteArray good = SecurityFile::BuildRecord(QStringLiteral("secret"));
    QByteArray flipped = good;
    // The changed byte lies behind the plain text, in the part that carries the password. XOR with
    // 0x10 flips one bit, so the byte differs from the original whatever its value was.
    flipped[SecurityFile::kPlainSize + 3] = static_cast<char>(flipped[SecurityFile::kPlainSize + 3] ^ 0x10);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"plain text only", good.left(SecurityFile::kPlainSize)},
        {"cut inside the block", good.left(SecurityFile::kPlainSize + 12)},
        {"no semicolon", QByteArray(300, 'A')},
        {"one byte changed", flipped},
        {"zero bytes", QByteArray(300, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // What a damaged record yields is left open; the test only demands that it is not the real
        // password.
        EXPECT_NE(SecurityFile::ParseRecord(c.bytes), QStringLiteral("secret"));
    }
    // Bytes after the 300th are never read.
    EXPECT_EQ(SecurityFile::ParseRecord(good + QByteArray(50, 'z')), QStringLiteral("secret"));
}

TEST(SecurityFile, FileIsReadableByItsOwnerOnlyAndRewrittenInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sampledb.sec"));
    ASSERT_TRUE(SecurityFile::WriteRecordFile(path, SecurityFile::BuildRecord(QStringLiteral("first"))));
    EXPECT_EQ(ModeBits(path), QFileDevice::ReadOwner);
    // The first write left the file without a write bit even for its owner, so this one has to
    // succeed on a read-only file and leave it read-only again.
    ASSERT_TRUE(SecurityFile::WriteRecordFile(path, SecurityFile::BuildRecord(QStringLiteral("second"))));
    EXPECT_EQ(ModeBits(path), QFileDevice::ReadOwner);
    const QByteArray bytes = ReadAll(path);
    EXPECT_EQ(bytes.size(), SecurityFile::kRecordSize);
    EXPECT_EQ(SecurityFile::ParseRecord(bytes), QStringLiteral("second"));
    // The folder "missing" was not created, and the failure comes back as false.
    EXPECT_FALSE(SecurityFile::WriteRecordFile(dir.filePath(QStringLiteral("missing/x.sec")),
                                               SecurityFile::BuildRecord(QString())));
}
