/*
 * Decodes a packed DIB into 32-bit pixels with alpha in the top byte, then red, green and blue.
 * ReadDibHeader fills the DibInfo that all later steps take their sizes and offsets from, so it
 * must succeed first. Walk then sends plain rows through DecodeRow and RLE data through RleReader,
 * both writing to a PixelTarget. CheckDib takes the same path with a target that stores nothing,
 * so it accepts and refuses the same blocks as DecodeDib.
 */
#include "toolkit/DibDecoder.h"

#include <bit>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// Entries are stored blue, green, red, and any further byte of an entry is skipped by the step.
// Offsets are not tested here, so the info must describe a table inside the block. Above 8 bits
// the pixels hold colors themselves and the table stays empty.
std::vector<std::uint32_t> ReadColorTable(DibBytes block, const DibInfo &info) {
    std::vector<std::uint32_t> table;
    if (info.bitCount > 8)
        return table;
    table.reserve(info.colorCount);
    std::size_t offset = info.colorTableStart();
    for (std::uint32_t i = 0; i < info.colorCount; ++i, offset += info.colorEntrySize) {
        const std::uint32_t blue = block[offset], green = block[offset + 1], red = block[offset + 2];
        table.push_back(kOpaqueBlack | red << 16 | green << 8 | blue);
    }
    return table;
}

// Scales the masked bits to 0 to 255, rounded to nearest. With the mask 0x7C00 the maximum is 31,
// so a value of 16 gives (4080 + 15) / 31 = 132 and 31 gives 255. The bits of the mask must be
// adjacent. The arithmetic is in 64 bits because a wide mask would overflow 32 when multiplied by
// 255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    const std::uint64_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint64_t max = (std::uint64_t{1} << std::popcount(mask)) - 1;
    return static_cast<std::uint32_t>((value * 255 + max / 2) / max);
}

std::uint32_t MaskedColor(std::uint32_t pixel, const DibInfo &info) {
    // Without an alpha mask the pixel is opaque; Channel would return 0 for it and make the
    // picture fully transparent.
    const std::uint32_t alpha = info.masks[3] != 0 ? Channel(pixel, info.masks[3]) : 255;
    return alpha << 24 | Channel(pixel, info.masks[0]) << 16 | Channel(pixel, info.masks[1]) << 8 |
           Channel(pixel, info.masks[2]);
}

// Writes decoded pixels with rows counted from the bottom, as the bits store them; a null target
// only walks the data.
class PixelTarget {
public:
    PixelTarget(DecodedDib *picture, const DibInfo &info, std::vector<std::uint32_t> colors)
        : m_picture(picture), m_info(info), m_colors(std::move(colors)) {}

    void SetIndex(std::uint32_t x, std::uint32_t row, std::uint32_t index) {
        // An index beyond the table is no error; it shows as black.
        if (m_picture)
            Set(x, row, index < m_colors.size() ? m_colors[index] : kOpaqueBlack);
    }
    void Set(std::uint32_t x, std::uint32_t row, std::uint32_t color) {
        // Turns the row over: in a picture of height 3, row 0 lands on the last line, 2. There is
        // no range test, so callers must keep x and row inside the picture.
        if (m_picture)
            m_picture->pixels[std::size_t{m_info.height - 1 - row} * m_info.width + x] = color;
    }

private:
    DecodedDib *m_picture;
    // Held by reference, so the info must outlive the target.
    const DibInfo &m_info;
    std::vector<std::uint32_t> m_colors;
};

void DecodeRow(DibBytes row, std::uint32_t y, const DibInfo &info, PixelTarget &target) {
    for (std::uint32_t x = 0; x < info.width; ++x) {
        switch (info.bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            target.SetIndex(x, y, row[x / 8] >> (7 - x % 8) & 1);
            break;
        case 4:
            // The left pixel of each pair is in the high four bits.
            target.SetIndex(x, y, x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
            break;
        case 8:
            target.SetIndex(x, y, row[x]);
            break;
        case 16:
            target.Set(x, y, MaskedColor(ReadLe16(row, std::size_t{x} * 2), info));
            break;
        case 24: {
            const std::size_t at = std::size_t{x} * 3;
            target.Set(x, y,
                       kOpaqueBlack | std::uint32_t{row[at + 2]} << 16 | std::uint32_t{row[at + 1]} << 8 |
                           row[at]);
            break;
        }
        default:
            target.Set(x, y, MaskedColor(ReadLe32(row, std::size_t{x} * 4), info));
            break;
        }
    }
}

void DecodeRows(DibBytes block, const DibInfo &info, PixelTarget &target) {
    for (std::uint32_t y = 0; y < info.height; ++y)
        DecodeRow(block.subspan(info.bitsStart() + y * info.stride, info.stride), y, info, target);
}

// Walks RLE4 or RLE8 data; every run and move must stay inside the picture and the data.
class RleReader {
public:
    RleReader(DibBytes data, const DibInfo &info, PixelTarget &target)
        : m_data(data), m_info(info), m_target(target), m_rle4(info.compression == BI_RLE4) {}

    // Reads byte pairs. A count above 0 repeats a value; a count of 0 makes the second byte a
    // command: 0 ends the line, 1 the picture, 2 moves, and 3 or more is the length of a literal
    // run. A single byte left at the end is ignored.
    DibError Run() {
        while (m_pos + 2 <= m_data.size()) {
            const std::uint32_t count = m_data[m_pos], value = m_data[m_pos + 1];
            m_pos += 2;
            DibError error = DibError::None;
            if (count > 0)
                error = Repeat(count, value);
            else if (value == 0)
                error = NextLine();
            else if (value == 1)
                return DibError::None;
            else if (value == 2)
                error = Move();
            else
                error = Literal(value);
            if (error != DibError::None)
                return error;
        }
        // Data that simply stops, without its end mark, leaves the rest of the picture unset.
        return DibError::None;
    }

private:
    // m_x never passes the width, so the subtraction can't wrap. At width 10 and m_x 8 a run of 3
    // is refused, since runs do not continue on the next row. After the last row m_y equals the
    // height and no run fits.
    bool Fits(std::uint32_t count) const { return m_y < m_info.height && count <= m_info.width - m_x; }

    DibError Repeat(std::uint32_t count, std::uint32_t value) {
        if (!Fits(count))
            return DibError::RleData;
        // In RLE4 the two halves of the value alternate: count 3 with 0x12 writes 1, 2, 1.
        for (std::uint32_t i = 0; i < count; ++i, ++m_x)
            m_target.SetIndex(m_x, m_y, m_rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        return DibError::None;
    }

    DibError Literal(std::uint32_t count) {
        // Two pixels share a byte in RLE4, so 5 pixels take 3 bytes, and the padding below moves
        // the position on by 4.
        const std::size_t bytes = m_rle4 ? (count + 1) / 2 : count;
        if (!Fits(count) || bytes > m_data.size() - m_pos)
            return DibError::RleData;
        for (std::uint32_t i = 0; i < count; ++i, ++m_x) {
            const std::uint32_t byte = m_data[m_pos + (m_rle4 ? i / 2 : i)];
            m_target.SetIndex(m_x, m_y, m_rle4 ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
        }
        // The padding may carry the position one past the end of the data; the loop test in Run
        // adds to the position rather than subtracting, so it simply ends there.
        m_pos += bytes + bytes % 2; // literal runs end on a word boundary
        return DibError::None;
    }

    DibError NextLine() {
        // Lets m_y reach the height, since the last row may have its own end mark, but not pass
        // it.
        if (m_y >= m_info.height)
            return DibError::RleData;
        m_x = 0;
        ++m_y;
        return DibError::None;
    }

    DibError Move() {
        if (m_data.size() - m_pos < 2)
            return DibError::RleData;
        const std::uint32_t dx = m_data[m_pos], dy = m_data[m_pos + 1];
        m_pos += 2;
        // Skipped pixels keep the opaque black that DecodeDib filled in. The remaining width and
        // height are compared before adding, so the position stays inside its limits.
        if (dx > m_info.width - m_x || dy > m_info.height - m_y)
            return DibError::RleData;
        m_x += dx;
        m_y += dy;
        return DibError::None;
    }

    DibBytes m_data;
    const DibInfo &m_info;
    PixelTarget &m_target;
    bool m_rle4;
    std::size_t m_pos = 0;
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
};

DibError Walk(DibBytes block, const DibInfo &info, PixelTarget &target) {
    if (!info.isRle()) {
        DecodeRows(block, info, target);
        return DibError::None;
    }
    RleReader reader(block.subspan(info.bitsStart(), info.bitsSize), info, target);
    return reader.Run();
}

} // namespace

DibError DecodeDib(DibBytes block, DecodedDib &picture) {
    // Cleared first and assigned only after a complete walk, so on any error the caller holds an
    // empty picture, never a half-decoded one.
    picture = DecodedDib{};
    DibInfo info;
    if (const DibError error = ReadDibHeader(block, info); error != DibError::None)
        return error;
    DecodedDib decoded{info.width, info.height,
                       std::vector<std::uint32_t>(std::size_t{info.width} * info.height, kOpaqueBlack)};
    PixelTarget target(&decoded, info, ReadColorTable(block, info));
    if (const DibError error = Walk(block, info, target); error != DibError::None)
        return error;
    picture = std::move(decoded);
    return DibError::None;
}

DibError CheckDib(DibBytes block) {
    DibInfo info;
    if (const DibError error = ReadDibHeader(block, info); error != DibError::None)
        return error;
    // Plain rows have no structure that could fail, so the header check decides alone; only RLE
    // data must be walked to find a bad run.
    if (!info.isRle())
        return DibError::None;
    PixelTarget walkOnly(nullptr, info, {});
    return Walk(block, info, walkOnly);
}
