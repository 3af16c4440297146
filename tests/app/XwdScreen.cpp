/*
 * Reads a whole screen picture into memory and decodes single pixels from it on demand. Load
 * checks the header once and keeps the size, the start of the pixels, the byte order and the
 * masks; Pixel works from those. Before a Load succeeds the size is 0 by 0, so Pixel gives 0.
 */
#include "XwdScreen.h"

#include <QFile>
#include <QtEndian>

#include <bit>

namespace {

// The fields of the XWD header, each a 32-bit number.
enum Field {
    kHeaderSize = 0,
    kFileVersion = 1,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kColourCount = 19,
    kFieldCount = 25,
};
constexpr quint32 kVersion = 7;
constexpr quint32 kZPixmap = 2;
constexpr int kColourEntrySize = 12;

} // namespace

quint32 XwdScreen::HeaderField(int index) const {
    return qFromBigEndian<quint32>(m_data.constData() + 4 * index);
}

int XwdScreen::Shift(quint32 mask) {
    // A mask of 0xFF00 gives 8. Zero is kept apart because countr_zero would give 32, and shifting
    // a 32-bit value by 32 is undefined.
    return mask ? std::countr_zero(mask) : 0;
}

bool XwdScreen::Load(const QString &path) {
    *this = XwdScreen();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_data = file.readAll();
    // The size is tested first because HeaderField reads without a bound: 25 fields take 100
    // bytes.
    if (m_data.size() < 4 * kFieldCount || HeaderField(kFileVersion) != kVersion ||
        HeaderField(kPixmapFormat) != kZPixmap || HeaderField(kBitsPerPixel) != 32)
        return false;
    const qint64 width = HeaderField(kWidth), height = HeaderField(kHeight);
    const qint64 bytesPerLine = HeaderField(kBytesPerLine);
    const qint64 pixelsAt =
        qint64(HeaderField(kHeaderSize)) + qint64(HeaderField(kColourCount)) * kColourEntrySize;
    // Rows may be padded, so a line may be longer than 4 * width, but not shorter.
    if (bytesPerLine < 4 * width || pixelsAt + bytesPerLine * height > m_data.size()) {
        m_data.clear();
        return false;
    }
    m_width = int(width);
    m_height = int(height);
    m_bytesPerLine = int(bytesPerLine);
    m_pixelsAt = qsizetype(pixelsAt);
    m_lsbFirst = HeaderField(kByteOrder) == 0;
    for (int channel = 0; channel < 3; ++channel)
        m_masks[channel] = HeaderField(kRedMask + channel);
    return true;
}

quint32 XwdScreen::Pixel(int x, int y) const {
    if (!Rect().contains(x, y))
        return 0;
    const char *at = m_data.constData() + m_pixelsAt + qsizetype(y) * m_bytesPerLine + 4 * x;
    const quint32 value = m_lsbFirst ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
    quint32 colour = 0;
    // Channels enter from the right, so the first mask ends in the top byte.
    for (const quint32 mask : m_masks)
        colour = colour << 8 | ((value & mask) >> Shift(mask) & 0xFF);
    return colour;
}

int XwdScreen::ChangedPixels(const XwdScreen &before, const XwdScreen &now, const QRect &rect) {
    int changed = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            changed += before.Pixel(x, y) != now.Pixel(x, y);
    return changed;
}
