// What a packed device-independent bitmap says about itself, read and checked against the block that
// holds it. Pictures come from files, the clipboard and the database, so no size in them is trusted.
// Plain C++ on purpose: the fuzz build takes this file without Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using DibBytes = std::span<const std::uint8_t>;

enum class DibError {
    None,
    TooShort,    // shorter than its own header
    HeaderSize,  // not a 12, 40, 108 or 124-byte header
    BadSize,     // zero or negative width or height
    TooLarge,    // more pixels than a picture may have
    Planes,      // plane count other than 1
    BitCount,    // a bit count no bitmap has
    Compression, // a compression unknown or not fit for the bit count
    ColorTable,  // more colours than the bit count allows, or the table runs past the block
    Masks,       // bit-field masks missing, overlapping or wider than a pixel
    BitsMissing, // the block ends before the bits do
    RleData,     // a run or a move that leaves the picture or the data
};

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;
inline constexpr std::uint32_t BI_BITFIELDS = 3;

inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kV4HeaderSize = 108;
inline constexpr std::uint32_t kV5HeaderSize = 124;

// 33.5 million pixels, about 5800 x 5800: far past any picture a form shows.
inline constexpr std::uint64_t kMaxDibPixels = std::uint64_t{1} << 25;

struct DibInfo {
    std::uint32_t headerSize = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t sizeImage = 0;      // as stored in the header
    std::uint32_t colorCount = 0;     // entries in the colour table
    std::uint32_t colorEntrySize = 4; // RGBQUAD, or RGBTRIPLE after a core header
    std::uint32_t masksSize = 0;      // the three masks that follow a 40-byte bit-field header
    std::uint32_t masks[4] = {};      // red, green, blue, alpha; meaningful for 16 and 32 bits
    std::uint64_t stride = 0;         // bytes of one uncompressed row
    std::uint64_t bitsSize = 0;       // bytes of the bits: rows x stride, or the stored size of RLE data

    std::uint64_t colorTableStart() const { return std::uint64_t{headerSize} + masksSize; }
    std::uint64_t colorTableSize() const { return std::uint64_t{colorCount} * colorEntrySize; }
    std::uint64_t bitsStart() const { return colorTableStart() + colorTableSize(); }
    bool isRle() const { return compression == BI_RLE8 || compression == BI_RLE4; }
};

// Reads the header, masks and colour table and checks that they and the bits fit in the block.
// RLE data is only checked for its stored size here; DecodeDib walks the runs.
DibError ReadDibHeader(DibBytes block, DibInfo &info);

// The DIB size the header, masks, colour table and bits take; the header must have been read.
inline std::uint64_t DibSize(const DibInfo &info) {
    return info.bitsStart() + info.bitsSize;
}

std::uint32_t ReadLe32(DibBytes bytes, std::size_t offset);
std::uint16_t ReadLe16(DibBytes bytes, std::size_t offset);
