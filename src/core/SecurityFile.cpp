/*
 * Builds the fixed-size record that holds the database password and reads the password back from
 * it. BuildRecord frames the password with two fixed texts and an end marker, scrambles that block
 * by position and pads it with random bytes. ParseRecord reverses the scrambling and accepts the
 * block only when the marker and both texts are found. WriteRecordFile takes complete records only
 * and sets who may read the file.
 */
#include "core/SecurityFile.h"

#include "platform/os/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

constexpr char kPlainText[] =
    "Warning: If this file is tampered with then access to the database will be prohibited;";
static_assert(sizeof(kPlainText) - 1 == SecurityFile::kPlainSize);

constexpr char kOpeningText[] = "ZOS.PWD<";
constexpr char kClosingText[] = ">ZOS.END";
constexpr int kFixedTextSize = sizeof(kOpeningText) - 1 + sizeof(kClosingText) - 1;
// Never part of UTF-8 text, so it cannot stand inside a password.
constexpr unsigned char kEndMarker = 0xFF;

// Position counts from the start of the block, not of the record, and both directions must count
// alike. At position 0, 'Z' (90) becomes 97 and then 0x3B; Unscramble turns 0x3B into 97 and back
// into 90.
unsigned char Scramble(unsigned char plain, int position) {
    return static_cast<unsigned char>(((plain + position * 29 + 7) & 0xFF) ^ 0x5A);
}

unsigned char Unscramble(unsigned char scrambled, int position) {
    return static_cast<unsigned char>(((scrambled ^ 0x5A) - position * 29 - 7) & 0xFF);
}

} // namespace

// 300 - 86 - 16 - 1 leaves 197 bytes, the last 1 being the end marker.
int SecurityFile::MaxPasswordBytes() {
    return kRecordSize - kPlainSize - kFixedTextSize - 1;
}

bool SecurityFile::FitsPassword(const QString &password) {
    return password.toUtf8().size() <= MaxPasswordBytes();
}

QByteArray SecurityFile::BuildRecord(const QString &password) {
    if (!FitsPassword(password))
        return {};
    QByteArray block = QByteArray(kOpeningText) + password.toUtf8() + QByteArray(kClosingText);
    block.append(static_cast<char>(kEndMarker));
    QByteArray record(kPlainText, kPlainSize);
    for (int i = 0; i < block.size(); ++i)
        record.append(static_cast<char>(Scramble(static_cast<unsigned char>(block[i]), i)));
    // Random filler, so the file's bytes say nothing about the password's length.
    QByteArray filler(kRecordSize - record.size(), '\0');
    for (char &byte : filler)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    record.append(filler);
    return record;
}

QString SecurityFile::ParseRecord(const QByteArray &bytes) {
    const QByteArray record = bytes.left(kRecordSize);
    // In a built record the first ';' is the one that ends the warning, at index 85, so the block
    // starts at 86.
    const qsizetype plainEnd = record.indexOf(';');
    if (plainEnd < 0)
        return {};
    QByteArray block;
    bool ended = false;
    for (qsizetype i = plainEnd + 1; i < record.size(); ++i) {
        const unsigned char plain =
            Unscramble(static_cast<unsigned char>(record[i]), static_cast<int>(i - plainEnd - 1));
        if (plain == kEndMarker) {
            ended = true;
            break;
        }
        block.append(static_cast<char>(plain));
    }
    // The size test keeps the length passed to mid from going negative; a block of exactly 16
    // bytes gives an empty password.
    if (!ended || !block.startsWith(kOpeningText) || !block.endsWith(kClosingText) ||
        block.size() < kFixedTextSize)
        return {};
    return QString::fromUtf8(block.mid(sizeof(kOpeningText) - 1, block.size() - kFixedTextSize));
}

bool SecurityFile::WriteRecordFile(const QString &path, const QByteArray &record, const QString &database) {
    // The empty record BuildRecord gives for a password that is too long stops here, before the
    // old file is touched.
    if (record.size() != kRecordSize)
        return false;
    AtomicFile::Access access{QFileDevice::ReadOwner, QString()};
    // A database its group may work on is shared with that group, and so is its password.
    if (!database.isEmpty() && (QFile::permissions(database) & QFileDevice::WriteGroup)) {
        access.permissions |= QFileDevice::ReadGroup;
        access.groupOf = database;
    }
    return AtomicFile::Write(path, record, access);
}
