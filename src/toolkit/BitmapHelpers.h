// The bitmap helpers of the picture window and of whoever else keeps pictures. A movable memory
// block is a QByteArray holding a packed DIB; an empty one stands for no picture.
#pragma once

#include "toolkit/DibInfo.h"

#include <QByteArray>
#include <QImage>

class COleVariant;
class QIODevice;

inline DibBytes AsDibBytes(const QByteArray &block) {
    return DibBytes(reinterpret_cast<const std::uint8_t *>(block.constData()), std::size_t(block.size()));
}

// A block of its own with the same bytes.
QByteArray CopyGlobalBlock(const QByteArray &block);
inline QByteArray DuplicateGlobal(const QByteArray &block) {
    return CopyGlobalBlock(block);
}

// The packed DIB of a bitmap file, in a block as long as the file; empty when the file is not one.
QByteArray ReadBmpFile(QIODevice &file);
// Writes a sound picture with a 40-byte header as a bitmap file; false for any other picture and when
// the file cannot be written.
bool WriteBmpFile(const QByteArray &dib, QIODevice &file);

// The picture a long-binary field value holds; empty for a null value or no bytes.
QByteArray CreateDibFromFieldValue(const COleVariant &value);

// The picture as an image; a null image when the picture is refused.
QImage DibToImage(const QByteArray &dib);
// A 24-bit picture with a 40-byte header, for images that come without a DIB of their own.
QByteArray DibFromImage(const QImage &image);
