// The ".bmp" file form of a packed DIB: the 14-byte file header in front of it. Plain C++ so that the
// fuzz build takes it without Qt.
#pragma once

#include "toolkit/DibInfo.h"

#include <optional>
#include <vector>

inline constexpr std::size_t kBmpFileHeaderSize = 14;

// The packed DIB of a whole bitmap file, in a block as long as the file (the DIB at its start, zeros
// after it). Nothing when the file is shorter than its header, does not begin with "BM", or its bits
// offset points into the header or past the file's end. Bits placed after a gap are moved up to
// follow the colour table, where a packed DIB keeps them. A header that cannot be read is passed on
// as it stands, for the picture check to refuse with its message.
std::optional<std::vector<std::uint8_t>> PackedDibFromFile(DibBytes file);

// The file form of a sound picture with a 40-byte header; uncompressed bits get their image size
// recomputed in the file's copy of the header. Nothing for any other picture.
std::optional<std::vector<std::uint8_t>> BmpFileFromDib(DibBytes dib);
