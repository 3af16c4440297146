/*
 * Reads a packed DIB's header from raw bytes into a DibInfo, stopping at the first thing that does
 * not hold. ReadDibHeader drives the helpers in a fixed order: header fields, masks, the colour
 * table's end, then the size of the bits, with later steps using values the earlier ones have set.
 * On an error the DibInfo keeps what was read so far, so the result must be looked at before the
 * fields are used.
 */
#include "toolkit/DibInfo.h"

#include <bit>

// Does no range check of its own: offset + 3 must lie inside bytes, which the callers in this file
// ensure by testing the block's size first.
std::uint32_t ReadLe32(DibBytes bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

std::uint16_t ReadLe16(DibBytes bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

namespace {

bool IsKnownHeaderSize(std::uint32_t size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kV4HeaderSize ||
           size == kV5HeaderSize;
}

bool IsValidBitCount(std::uint16_t bits, bool core) {
    if (core)
        return bits == 1 || bits == 4 || bits == 8 || bits == 24;
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool CompressionFits(std::uint32_t compression, std::uint16_t bits) {
    switch (compression) {
    case BI_RGB:
        return true;
    case BI_RLE8:
        return bits == 8;
    case BI_RLE4:
        return bits == 4;
    case BI_BITFIELDS:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

// Depths above 8 bits get 0, as their pixels hold colours rather than table indexes; 4 bits give
// 16.
std::uint32_t ColorCountByBits(std::uint16_t bits) {
    return bits <= 8 ? std::uint32_t{1} << bits : 0;
}

// Each mask must be one run of bits inside the pixel, and no two may share a bit.
bool MasksAreSound(const std::uint32_t (&masks)[4], std::uint16_t bits) {
    // 64-bit, since shifting a 32-bit 1 by 32 places would be undefined for 32-bit pixels.
    const std::uint64_t pixelBits = (std::uint64_t{1} << bits) - 1;
    std::uint32_t seen = 0;
    for (std::uint32_t mask : masks) {
        // A zero mask is a channel left out; its 32 trailing zeros would also make the shift below
        // undefined.
        if (mask == 0)
            continue;
        // Shifted down, an unbroken run shares no bit with itself plus one: 0x03E0 gives 0x1F, and
        // 0x1F & 0x20 is 0. A mask with a hole, such as 0x0500, gives 5, and 5 & 6 is 4.
        const std::uint32_t run = mask >> std::countr_zero(mask);
        if ((run & (run + 1)) != 0 || mask > pixelBits || (mask & seen) != 0)
            return false;
        seen |= mask;
    }
    return masks[0] != 0 || masks[1] != 0 || masks[2] != 0;
}

void SetDefaultMasks(DibInfo &info) {
    if (info.bitCount == 16) {
        info.masks[0] = 0x7C00;
        info.masks[1] = 0x03E0;
        info.masks[2] = 0x001F;
    } else if (info.bitCount == 32) {
        info.masks[0] = 0x00FF0000;
        info.masks[1] = 0x0000FF00;
        info.masks[2] = 0x000000FF;
    }
}

DibError ReadCoreHeader(DibBytes block, DibInfo &info) {
    info.width = ReadLe16(block, 4);
    info.height = ReadLe16(block, 6);
    if (ReadLe16(block, 8) != 1)
        return DibError::Planes;
    info.bitCount = ReadLe16(block, 10);
    if (!IsValidBitCount(info.bitCount, true))
        return DibError::BitCount;
    info.colorCount = ColorCountByBits(info.bitCount);
    info.colorEntrySize = 3;
    return DibError::None;
}

DibError ReadInfoHeader(DibBytes block, DibInfo &info) {
    const auto width = static_cast<std::int32_t>(ReadLe32(block, 4));
    const auto height = static_cast<std::int32_t>(ReadLe32(block, 8));
    // A negative height is a top-down picture; the forms have never taken those.
    if (width <= 0 || height <= 0)
        return DibError::BadSize;
    info.width = static_cast<std::uint32_t>(width);
    info.height = static_cast<std::uint32_t>(height);
    if (ReadLe16(block, 12) != 1)
        return DibError::Planes;
    info.bitCount = ReadLe16(block, 14);
    if (!IsValidBitCount(info.bitCount, false))
        return DibError::BitCount;
    info.compression = ReadLe32(block, 16);
    if (!CompressionFits(info.compression, info.bitCount))
        return DibError::Compression;
    info.sizeImage = ReadLe32(block, 20);
    const std::uint32_t clrUsed = ReadLe32(block, 32);
    if (info.bitCount <= 8 && clrUsed > ColorCountByBits(info.bitCount))
        return DibError::ColorTable;
    // A stored 0 means the full table for the depth. Above 8 bits a stored count still matters, as
    // the table's bytes push the bits back.
    info.colorCount = clrUsed != 0 ? clrUsed : ColorCountByBits(info.bitCount);
    return DibError::None;
}

DibError ReadMasks(DibBytes block, DibInfo &info) {
    if (info.compression != BI_BITFIELDS) {
        SetDefaultMasks(info);
        return DibError::None;
    }
    std::size_t offset = 40;
    // A 40-byte header has its masks after it, so they count as masksSize; in the longer headers
    // the same offset lies inside the header and masksSize stays 0.
    if (info.headerSize == kInfoHeaderSize) {
        info.masksSize = 12;
        if (block.size() < std::size_t{kInfoHeaderSize} + info.masksSize)
            return DibError::Masks;
    }
    const int count = info.headerSize == kInfoHeaderSize ? 3 : 4;
    for (int i = 0; i < count; ++i, offset += 4)
        info.masks[i] = ReadLe32(block, offset);
    return MasksAreSound(info.masks, info.bitCount) ? DibError::None : DibError::Masks;
}

DibError SizeTheBits(DibBytes block, DibInfo &info) {
    const std::uint64_t pixels = std::uint64_t{info.width} * info.height;
    if (pixels > kMaxDibPixels)
        return DibError::TooLarge;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 is 16
    // bytes.
    info.stride = (std::uint64_t{info.bitCount} * info.width + 31) / 32 * 4;
    if (info.isRle()) {
        if (info.sizeImage == 0)
            return DibError::BitsMissing;
        info.bitsSize = info.sizeImage;
    } else {
        info.bitsSize = info.stride * info.height;
    }
    if (DibSize(info) > block.size())
        return DibError::BitsMissing;
    return DibError::None;
}

} // namespace

DibError ReadDibHeader(DibBytes block, DibInfo &info) {
    info = DibInfo{};
    if (block.size() < 4)
        return DibError::TooShort;
    info.headerSize = ReadLe32(block, 0);
    if (!IsKnownHeaderSize(info.headerSize))
        return DibError::HeaderSize;
    if (block.size() < info.headerSize)
        return DibError::TooShort;
    const DibError header =
        info.headerSize == kCoreHeaderSize ? ReadCoreHeader(block, info) : ReadInfoHeader(block, info);
    if (header != DibError::None)
        return header;
    // Only a core header can get here with a zero; ReadInfoHeader has already refused it.
    if (info.width == 0 || info.height == 0)
        return DibError::BadSize;
    // Must come before bitsStart() is used, since masksSize moves the colour table and the bits.
    if (const DibError masks = ReadMasks(block, info); masks != DibError::None)
        return masks;
    if (info.bitsStart() > block.size())
        return DibError::ColorTable;
    return SizeTheBits(block, info);
}
