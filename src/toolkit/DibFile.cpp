/*
 * Converts between a whole bitmap file and the packed DIB inside it, by taking off or building the
 * file header. Reading leans on ReadDibHeader to learn where the bits belong and moves them there
 * when the file keeps them further on. Writing first has CheckDib go through the whole picture,
 * then copies just the bytes DibSize counts.
 */
#include "toolkit/DibFile.h"

#include "toolkit/DibDecoder.h"

#include <algorithm>

namespace {

void WriteLe32(std::vector<std::uint8_t> &bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::optional<std::vector<std::uint8_t>> PackedDibFromFile(DibBytes file) {
    if (file.size() < kBmpFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const DibBytes dib = file.subspan(kBmpFileHeaderSize);
    std::vector<std::uint8_t> block(file.size(), 0);
    std::copy(dib.begin(), dib.end(), block.begin());

    DibInfo info;
    const DibError error = ReadDibHeader(dib, info);
    // BitsMissing is let through because ReadDibHeader reports it after checking bitsStart(),
    // which the steps below rely on.
    if (error != DibError::None && error != DibError::BitsMissing)
        return block;
    const std::uint64_t offBits = ReadLe32(file, 10);
    const std::uint64_t packedOffBits = kBmpFileHeaderSize + info.bitsStart();
    if (offBits == 0 || offBits == packedOffBits)
        return block;
    if (offBits < packedOffBits || offBits > file.size())
        return std::nullopt;
    const DibBytes bits = file.subspan(offBits);
    // The moved bits are shorter than what they replace, so the old tail must be zeroed first.
    std::fill(block.begin() + info.bitsStart(), block.end(), 0);
    std::copy(bits.begin(), bits.end(), block.begin() + info.bitsStart());
    return block;
}

std::optional<std::vector<std::uint8_t>> BmpFileFromDib(DibBytes dib) {
    DibInfo info;
    if (CheckDib(dib) != DibError::None || ReadDibHeader(dib, info) != DibError::None ||
        info.headerSize != kInfoHeaderSize)
        return std::nullopt;
    const std::uint64_t dibSize = DibSize(info);
    std::vector<std::uint8_t> file(kBmpFileHeaderSize + dibSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    WriteLe32(file, 2, static_cast<std::uint32_t>(file.size()));
    WriteLe32(file, 10, static_cast<std::uint32_t>(kBmpFileHeaderSize + info.bitsStart()));
    std::copy_n(dib.begin(), dibSize, file.begin() + kBmpFileHeaderSize);
    // RLE data keeps its stored size, since its length cannot be worked out from the width and
    // height.
    if (!info.isRle())
        WriteLe32(file, kBmpFileHeaderSize + 20, static_cast<std::uint32_t>(info.bitsSize));
    return file;
}
