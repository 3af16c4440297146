// Builds packed DIBs for the picture tests: a sound picture by default, with every header field open
// to be spoilt. Colour i of the table is (i, 2i, 3i) in red, green and blue.
#pragma once

#include "toolkit/DibInfo.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

struct TestDib {
    std::uint32_t headerSize = kInfoHeaderSize;
    std::int32_t width = 3;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bits = 8;
    std::uint32_t compression = BI_RGB;
    std::optional<std::uint32_t> sizeImage;         // default: the bits' length
    std::optional<std::uint32_t> colorsUsed;        // default: 0
    std::optional<std::uint32_t> colorTableEntries; // default: 2^bits up to 8 bits, else none
    std::vector<std::uint32_t> masks; // written after a 40-byte header, or into a 108/124-byte one
    std::vector<std::uint8_t> data;   // the bits; default: a pattern of the right length
    int cut = 0;                      // bytes taken off the end

    static std::uint32_t Stride(int bits, std::int32_t width) {
        return (std::uint32_t(bits) * width + 31) / 32 * 4;
    }

    QByteArray Build() const {
        std::vector<std::uint8_t> out;
        auto put = [&out](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i)
                out.push_back(std::uint8_t(value >> (8 * i)));
        };
        const bool core = headerSize == kCoreHeaderSize;
        std::vector<std::uint8_t> bitsData = data;
        if (bitsData.empty() && compression != BI_RLE8 && compression != BI_RLE4 && width > 0 && height > 0)
            for (std::uint32_t i = 0; i < Stride(bits, width) * std::uint32_t(height); ++i)
                bitsData.push_back(std::uint8_t(i * 7 + 1));
        put(headerSize, 4);
        put(std::uint32_t(width), core ? 2 : 4);
        put(std::uint32_t(height), core ? 2 : 4);
        put(planes, 2);
        put(bits, 2);
        if (!core) {
            put(compression, 4);
            put(sizeImage.value_or(std::uint32_t(bitsData.size())), 4);
            put(2835, 4);
            put(2835, 4);
            put(colorsUsed.value_or(0), 4);
            put(0, 4);
            for (std::uint32_t mask : masks)
                put(mask, 4);
            if (headerSize > kInfoHeaderSize)
                out.resize(headerSize, 0);
        }
        const std::uint32_t entries = colorTableEntries.value_or(bits <= 8 ? 1u << bits : 0);
        for (std::uint32_t i = 0; i < entries; ++i) {
            put(std::uint8_t(3 * i), 1);
            put(std::uint8_t(2 * i), 1);
            put(std::uint8_t(i), 1);
            if (!core)
                put(0, 1);
        }
        out.insert(out.end(), bitsData.begin(), bitsData.end());
        out.resize(out.size() - std::size_t(cut));
        return QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size()));
    }
};

inline std::uint32_t TableColor(std::uint32_t index) {
    return 0xFF000000u | (index & 0xFF) << 16 | (2 * index & 0xFF) << 8 | (3 * index & 0xFF);
}
