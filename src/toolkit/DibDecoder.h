// Turns a packed DIB into 32-bit pixels, refusing any picture whose header, colour table, masks, bits
// or RLE runs do not fit the block. Plain C++ so that the fuzz build takes it without Qt.
#pragma once

#include "toolkit/DibInfo.h"

#include <vector>

struct DecodedDib {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, the top row first
};

// Every pixel the bits do not set (RLE skips) stays opaque black.
DibError DecodeDib(DibBytes block, DecodedDib &picture);

// The full check: header, sizes and, for RLE pictures, every run.
DibError CheckDib(DibBytes block);
