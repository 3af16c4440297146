/*
 * Moves pictures between bitmap files, field values, packed DIB blocks and QImage, with the block
 * as the common form. Checking the formats is left to PackedDibFromFile, BmpFileFromDib and
 * DecodeDib; this code limits how much is read, copies pixels and builds the 24-bit DIB. A failed
 * conversion gives an empty block or a null image.
 */
#include "toolkit/BitmapHelpers.h"

#include "platform/dao/COleVariant.h"
#include "toolkit/DibDecoder.h"
#include "toolkit/DibFile.h"

#include <QIODevice>

#include <algorithm>

namespace {

// The largest file a picture the decoder takes can come from: 32 bits a pixel plus every row's padding,
// with room for the largest header and colour table.
constexpr qint64 kMaxBmpFileBytes = qint64(kMaxDibPixels) * 8 + 4096;

QByteArray ToByteArray(const std::vector<std::uint8_t> &bytes) {
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Appends the low bytes of value, least significant first: 40 in four bytes is 28 00 00 00 in hex.
// The size must not exceed 4, the width of value.
void PutLe(QByteArray &out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.append(char(value >> (8 * i)));
}

} // namespace

QByteArray CopyGlobalBlock(const QByteArray &block) {
    // Building from pointer and length copies the bytes, where copying the QByteArray would only
    // share them.
    return QByteArray(block.constData(), block.size());
}

QByteArray ReadBmpFile(QIODevice &file) {
    if (!file.isSequential() && file.size() > kMaxBmpFileBytes)
        return {};
    // Asking for one byte past the limit tells an oversized stream from one that ends exactly at
    // it, even when the device cannot report its size.
    const QByteArray bytes = file.read(kMaxBmpFileBytes + 1);
    if (bytes.size() > kMaxBmpFileBytes)
        return {};
    const auto block = PackedDibFromFile(AsDibBytes(bytes));
    return block ? ToByteArray(*block) : QByteArray();
}

bool WriteBmpFile(const QByteArray &dib, QIODevice &file) {
    const auto bytes = BmpFileFromDib(AsDibBytes(dib));
    if (!bytes)
        return false;
    return file.write(reinterpret_cast<const char *>(bytes->data()), qint64(bytes->size())) ==
           qint64(bytes->size());
}

QByteArray CreateDibFromFieldValue(const COleVariant &value) {
    if (value.vt != (VT_ARRAY | VT_UI1))
        return {};
    return CopyGlobalBlock(value.ToBytes());
}

QImage DibToImage(const QByteArray &dib) {
    DecodedDib picture;
    if (DecodeDib(AsDibBytes(dib), picture) != DibError::None)
        return {};
    QImage image(int(picture.width), int(picture.height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (std::uint32_t y = 0; y < picture.height; ++y)
        std::copy_n(picture.pixels.data() + std::size_t(y) * picture.width, picture.width,
                    reinterpret_cast<QRgb *>(image.scanLine(int(y))));
    return image;
}

QByteArray DibFromImage(const QImage &image) {
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to a multiple of four bytes: 5 pixels need 15 bytes and get (120 + 31) / 32
    // * 4 = 16.
    const int stride = (24 * rgb.width() + 31) / 32 * 4;
    QByteArray dib;
    PutLe(dib, kInfoHeaderSize, 4);
    PutLe(dib, std::uint32_t(rgb.width()), 4);
    PutLe(dib, std::uint32_t(rgb.height()), 4);
    PutLe(dib, 1, 2);
    PutLe(dib, 24, 2);
    PutLe(dib, BI_RGB, 4);
    PutLe(dib, std::uint32_t(stride * rgb.height()), 4);
    // Pixels per metre both ways, colours used and important: none given.
    dib.append(16, '\0');
    // The positive height in the header means bottom-up rows, so the last image row goes first.
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < rgb.width(); ++x) {
            // RGB888 stores red first and the DIB blue first, so the outer two bytes swap.
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        dib.append(row);
    }
    return dib;
}
