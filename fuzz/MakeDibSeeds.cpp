// Writes a small seed corpus for the picture fuzzer: one sound picture of each kind the decoder
// reads, as packed DIBs and as bitmap files. Usage: make_dib_seeds <folder>
#include "toolkit/DibFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as the DIB format wants, and drops whatever lies above size bytes:
// 0x020406 with size 3 becomes 06 04 02. A size over 4 would shift a 32-bit value too far.
void Put(Bytes &out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Seed {
    const char *name;
    std::uint32_t headerSize;
    std::uint16_t bits;
    std::uint32_t compression;
    // Raw rows or RLE codes, appended as they stand, so they must already fit the width and height
    // given to MakeDib.
    Bytes bits_data;
};

// Lays the block out in file order: header, colour masks if any, palette, pixels.
Bytes MakeDib(const Seed &seed, std::uint32_t width, std::uint32_t height) {
    Bytes dib;
    Put(dib, seed.headerSize, 4);
    const bool core = seed.headerSize == kCoreHeaderSize;
    Put(dib, width, core ? 2 : 4);
    Put(dib, height, core ? 2 : 4);
    Put(dib, 1, 2);
    Put(dib, seed.bits, 2);
    if (!core) {
        Put(dib, seed.compression, 4);
        Put(dib, static_cast<std::uint32_t>(seed.bits_data.size()), 4);
        // Resolution and colour counts. A zero colour count means a full palette, which is why 1
        // << bits entries follow below.
        for (int i = 0; i < 4; ++i)
            Put(dib, 0, 4);
        // A header longer than the 40-byte one holds the masks itself, alpha included, and zeros
        // fill it up to its stated size. With the 40-byte header, three masks follow behind it
        // instead.
        if (seed.headerSize > kInfoHeaderSize) {
            for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
                Put(dib, mask, 4);
            dib.resize(seed.headerSize, 0);
        } else if (seed.compression == BI_BITFIELDS) {
            for (std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu})
                Put(dib, mask, 4);
        }
    }
    const std::uint32_t colors = seed.bits <= 8 ? 1u << seed.bits : 0;
    // A core header takes 3-byte palette entries, the others 4-byte ones; 8 bits give 256 entries,
    // 16 and more give none.
    for (std::uint32_t i = 0; i < colors; ++i)
        Put(dib, i * 0x010203u, core ? 3 : 4);
    dib.insert(dib.end(), seed.bits_data.begin(), seed.bits_data.end());
    return dib;
}

bool Write(const std::string &path, const Bytes &bytes) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failed close counts too, since buffered
    // bytes may reach the disk only then.
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // 3 x 2 pixels each; uncompressed rows padded to 4 bytes.
    const std::vector<Seed> seeds = {
        {"mono", kInfoHeaderSize, 1, BI_RGB, Bytes{0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
        {"nibble", kInfoHeaderSize, 4, BI_RGB, Bytes{0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0}},
        {"byte", kInfoHeaderSize, 8, BI_RGB, Bytes{1, 2, 3, 0, 4, 5, 6, 0}},
        {"rgb565", kInfoHeaderSize, 16, BI_BITFIELDS, Bytes(16, 0x5A)},
        {"true", kInfoHeaderSize, 24, BI_RGB, Bytes(24, 0x7F)},
        {"v5argb", kV5HeaderSize, 32, BI_BITFIELDS, Bytes(24, 0xC3)},
        {"core", kCoreHeaderSize, 8, BI_RGB, Bytes{9, 8, 7, 0, 6, 5, 4, 0}},
        {"rle8", kInfoHeaderSize, 8, BI_RLE8, Bytes{3, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}},
        {"rle4", kInfoHeaderSize, 4, BI_RLE4, Bytes{3, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}},
    };
    for (const Seed &seed : seeds) {
        // The size must match the seed data: 3 pixels of 24 bits are 9 bytes, padded to 12, so two
        // rows make 24.
        const Bytes dib = MakeDib(seed, 3, 2);
        const std::string base = std::string(argv[1]) + "/" + seed.name;
        // A seed that yields no bitmap file still counts as written; the first failed write ends
        // the run with 1.
        bool ok = Write(base + ".dib", dib);
        if (const auto file = BmpFileFromDib(dib))
            ok = Write(base + ".bmp", *file) && ok;
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", base.c_str());
            return 1;
        }
    }
    return 0;
}
