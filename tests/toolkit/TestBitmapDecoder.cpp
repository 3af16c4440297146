// The picture decoder: the pixels of each kind of bitmap it reads, and the malformed pictures it
// refuses before reading or writing past the block.
#include "TestBitmapBuilder.h"

#include "toolkit/BitmapHelpers.h"
#include "toolkit/DibDecoder.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT, since ASSERT cannot return from a function with a result. After a failure the
// caller still gets the picture as DecodeDib left it.
DecodedDib Decode(const QByteArray &dib) {
    DecodedDib picture;
    EXPECT_EQ(DecodeDib(AsDibBytes(dib), picture), DibError::None);
    return picture;
}

// Rows are counted from the top, so in a picture two rows high the first stored row is y = 1. at()
// throws on an index past the pixels, which fails the test instead of reading outside them; an x
// past the width would land in the next row.
std::uint32_t Pixel(const DecodedDib &picture, std::uint32_t x, std::uint32_t topDownY) {
    return picture.pixels.at(topDownY * picture.width + x);
}

} // namespace

// Three pixels need one 4-byte row at each of these depths. At 1 bit the highest bit is the
// leftmost pixel: 0x40 reads 0, 1, 0 and 0xA0 reads 1, 0, 1. At 4 bits the high half comes first:
// 0x12, 0x30 reads 1, 2, 3.
TEST(BitmapDecoder, ReadsIndexedPicturesBottomRowFirst) {
    struct Case {
        std::uint16_t bits;
        std::vector<std::uint8_t> data; // bottom row first, rows padded to 4 bytes
        std::uint32_t bottomLeft, bottomRight, topLeft;
    };
    const Case cases[] = {
        {1, {0x40, 0, 0, 0, 0xA0, 0, 0, 0}, 0, 0, 1},
        {4, {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0}, 1, 3, 4},
        {8, {10, 20, 30, 0, 40, 50, 60, 0}, 10, 30, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        TestDib dib;
        dib.bits = c.bits;
        dib.data = c.data;
        const DecodedDib picture = Decode(dib.Build());
        ASSERT_EQ(picture.width, 3u);
        ASSERT_EQ(picture.height, 2u);
        EXPECT_EQ(Pixel(picture, 0, 1), TableColor(c.bottomLeft));
        EXPECT_EQ(Pixel(picture, 2, 1), TableColor(c.bottomRight));
        EXPECT_EQ(Pixel(picture, 0, 0), TableColor(c.topLeft));
    }
}

// Pixels are stored low byte first, so the 24-bit bytes 30 20 10 are blue, green, red and give
// 0x102030. The 16-bit bytes 00 7C make 0x7C00, a full 5-bit red that must widen to 0xFF, not
// 0xF8. Alpha is 0xFF unless a mask supplies it: the fourth byte of the plain 32-bit pixel is
// ignored, while the v5 case keeps 0x80.
TEST(BitmapDecoder, ReadsTrueColourAndBitFieldPictures) {
    struct Case {
        const char *name;
        std::uint32_t headerSize;
        std::uint16_t bits;
        std::uint32_t compression;
        std::vector<std::uint32_t> masks;
        std::vector<std::uint8_t> firstPixel; // the bottom row's first pixel as stored
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"24-bit", kInfoHeaderSize, 24, BI_RGB, {}, {0x30, 0x20, 0x10}, 0xFF102030},
        {"16-bit 5-5-5", kInfoHeaderSize, 16, BI_RGB, {}, {0x00, 0x7C}, 0xFFFF0000},
        {"16-bit 5-6-5 masks",
         kInfoHeaderSize,
         16,
         BI_BITFIELDS,
         {0xF800, 0x07E0, 0x001F},
         {0xE0, 0x07},
         0xFF00FF00},
        {"32-bit", kInfoHeaderSize, 32, BI_RGB, {}, {0x01, 0x02, 0x03, 0x00}, 0xFF030201},
        {"v5 with alpha",
         kV5HeaderSize,
         32,
         BI_BITFIELDS,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         {0x01, 0x02, 0x03, 0x80},
         0x80030201},
        {"v4 without masks", kV4HeaderSize, 24, BI_RGB, {}, {0x03, 0x02, 0x01}, 0xFF010203},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDib dib;
        dib.headerSize = c.headerSize;
        dib.bits = c.bits;
        dib.compression = c.compression;
        dib.masks = c.masks;
        // Two zeroed rows with their padding, 8 bytes each at 16 bits and 12 at 24, so that the
        // length is right and only the first pixel has a value.
        dib.data.assign(TestDib::Stride(c.bits, 3) * 2, 0);
        std::copy(c.firstPixel.begin(), c.firstPixel.end(), dib.data.begin());
        EXPECT_EQ(Pixel(Decode(dib.Build()), 0, 1), c.expected);
    }
}

// A core header is followed by colours of three bytes, not four. Stepping by four would give wrong
// colours and look for the bits 256 bytes too late.
TEST(BitmapDecoder, ReadsCoreHeaderWithThreeByteColours) {
    TestDib dib;
    dib.headerSize = kCoreHeaderSize;
    dib.data = {5, 6, 7, 0, 8, 9, 10, 0};
    const DecodedDib picture = Decode(dib.Build());
    EXPECT_EQ(Pixel(picture, 0, 1), TableColor(5));
    EXPECT_EQ(Pixel(picture, 2, 0), TableColor(10));
}

TEST(BitmapDecoder, ReadsRunLengthPictures) {
    TestDib rle8;
    rle8.compression = BI_RLE8;
    // Two pixels of 9, a move of one right and one up, a literal of one, end of picture.
    rle8.data = {2, 9, 0, 2, 0, 1, 0, 3, 4, 5, 6, 0, 0, 1};
    rle8.width = 5;
    const DecodedDib eight = Decode(rle8.Build());
    // The run leaves x at 2. The move 0, 2, 0, 1 adds 0 to x and 1 to the row, so the literal 0, 3
    // puts 4, 5, 6 in columns 2 to 4 of the top row. The 0 after the 6 pads the literal to an even
    // length.
    EXPECT_EQ(Pixel(eight, 1, 1), TableColor(9));
    EXPECT_EQ(Pixel(eight, 2, 1), 0xFF000000u) << "pixels a run skips stay black";
    EXPECT_EQ(Pixel(eight, 2, 0), TableColor(4));
    EXPECT_EQ(Pixel(eight, 4, 0), TableColor(6));

    TestDib rle4;
    rle4.bits = 4;
    rle4.compression = BI_RLE4;
    // A 4-bit run alternates the two halves of its byte: three pixels of 0x12 are 1, 2, 1. After
    // the line end the literal of three takes 3, 4, 5 from two bytes, which is already even and
    // needs no padding.
    rle4.data = {3, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1};
    const DecodedDib four = Decode(rle4.Build());
    EXPECT_EQ(Pixel(four, 0, 1), TableColor(1));
    EXPECT_EQ(Pixel(four, 1, 1), TableColor(2));
    EXPECT_EQ(Pixel(four, 2, 1), TableColor(1));
    EXPECT_EQ(Pixel(four, 2, 0), TableColor(5));
}

TEST(BitmapDecoder, IndexPastAShortColourTableIsBlack) {
    TestDib dib;
    // Both fields change together: colorsUsed is what the header claims, colorTableEntries what
    // Build writes. With the first alone, 256 entries would be written and the bits would be
    // looked for after the second.
    dib.colorsUsed = 2;
    dib.colorTableEntries = 2;
    dib.data = {1, 200, 0, 0, 0, 0, 0, 0};
    const DecodedDib picture = Decode(dib.Build());
    EXPECT_EQ(Pixel(picture, 0, 1), TableColor(1));
    EXPECT_EQ(Pixel(picture, 1, 1), 0xFF000000u);
}

TEST(BitmapDecoder, RefusesMalformedPictures) {
    // Starts from a sound picture and applies one change, so that the expected error comes from
    // that change.
    auto with = [](auto change) {
        TestDib dib;
        change(dib);
        return dib.Build();
    };
    // The returned function keeps its own copy of the data, because the parameter is gone by the
    // time it is called.
    auto rle8 = [](std::vector<std::uint8_t> data) {
        return [data](TestDib &d) {
            d.compression = BI_RLE8;
            d.data = data;
        };
    };
    struct Case {
        const char *name;
        QByteArray dib;
        DibError error;
    };
    // The uncut default block is 40 + 1024 + 8 = 1072 bytes, so a cut of 1052 leaves 20, enough
    // for the size field but not for the header.
    const Case cases[] = {
        {"three bytes", QByteArray("\x28\0\0", 3), DibError::TooShort},
        {"header size 64", with([](TestDib &d) { d.headerSize = 64; }), DibError::HeaderSize},
        {"header size 0", with([](TestDib &d) { d.headerSize = 0; }), DibError::HeaderSize},
        {"header cut short", with([](TestDib &d) { d.cut = 1052; }), DibError::TooShort},
        {"width 0", with([](TestDib &d) { d.width = 0; }), DibError::BadSize},
        {"negative width", with([](TestDib &d) { d.width = -3; }), DibError::BadSize},
        {"top-down picture", with([](TestDib &d) { d.height = -2; }), DibError::BadSize},
        {"core height 0", with([](TestDib &d) {
             d.headerSize = kCoreHeaderSize;
             d.height = 0;
         }),
         DibError::BadSize},
        {"two planes", with([](TestDib &d) { d.planes = 2; }), DibError::Planes},
        {"7 bits", with([](TestDib &d) { d.bits = 7; }), DibError::BitCount},
        {"core 32 bits", with([](TestDib &d) {
             d.headerSize = kCoreHeaderSize;
             d.bits = 32;
         }),
         DibError::BitCount},
        {"JPEG compression", with([](TestDib &d) { d.compression = 4; }), DibError::Compression},
        {"RLE8 on 4 bits", with([](TestDib &d) {
             d.bits = 4;
             d.compression = BI_RLE8;
         }),
         DibError::Compression},
        {"bit fields on 24 bits", with([](TestDib &d) {
             d.bits = 24;
             d.compression = BI_BITFIELDS;
             d.masks = {0xFF0000, 0xFF00, 0xFF};
         }),
         DibError::Compression},
        {"300 colours on 8 bits", with([](TestDib &d) { d.colorsUsed = 300; }), DibError::ColorTable},
        {"colour table past the end", with([](TestDib &d) {
             // The block is 40 + 1024 + 1 = 1065 bytes and 65 remain: a whole header, but only 25
             // bytes of the table.
             d.data = {1};
             d.cut = 1000;
         }),
         DibError::ColorTable},
        {"huge colour count on 24 bits", with([](TestDib &d) {
             // In 32 bits, 40 + 4 * 0xFFFFFFFF wraps to 36, which would seem to fit the block.
             d.bits = 24;
             d.colorsUsed = 0xFFFFFFFF;
         }),
         DibError::ColorTable},
        {"masks missing", with([](TestDib &d) {
             d.bits = 16;
             d.compression = BI_BITFIELDS;
             // Empty data makes Build write its pattern of 2 * 8 = 16 bytes; the cut removes just
             // these and leaves a bare header with no room for masks.
             d.data = {};
             d.sizeImage = 0;
             d.cut = 16;
         }),
         DibError::Masks},
        {"overlapping masks", with([](TestDib &d) {
             d.bits = 16;
             d.compression = BI_BITFIELDS;
             // 0xF800 and 0x0FE0 share bit 11.
             d.masks = {0xF800, 0x0FE0, 0x1F};
         }),
         DibError::Masks},
        {"mask wider than the pixel", with([](TestDib &d) {
             d.bits = 16;
             d.compression = BI_BITFIELDS;
             // The red mask lies above bit 15, outside a 16-bit pixel.
             d.masks = {0x1F0000, 0x07E0, 0x1F};
         }),
         DibError::Masks},
        {"mask with a gap", with([](TestDib &d) {
             d.bits = 16;
             d.compression = BI_BITFIELDS;
             // 0x0101 has bits 0 and 8 with nothing between. The three masks do not overlap, so
             // the gap alone is the reason for refusal.
             d.masks = {0xF000, 0x0101, 0x1E};
         }),
         DibError::Masks},
        {"all masks zero", with([](TestDib &d) {
             d.bits = 32;
             d.compression = BI_BITFIELDS;
             d.masks = {0, 0, 0};
         }),
         DibError::Masks},
        {"bits one byte short", with([](TestDib &d) { d.cut = 1; }), DibError::BitsMissing},
        {"65535 x 65535", with([](TestDib &d) {
             d.width = 65535;
             d.height = 65535;
             // One byte of data stops Build from making a pattern of 4 GB. It also shows that the
             // size limit is reported ahead of the missing bits.
             d.data = {0};
         }),
         DibError::TooLarge},
        {"width x height overflows 32 bits", with([](TestDib &d) {
             // Multiplied in 32 bits, 0x7FFFFFFF * 0x7FFFFFFF comes out as 1, so a wrapped product
             // would pass for a tiny picture.
             d.width = 0x7FFFFFFF;
             d.height = 0x7FFFFFFF;
             d.bits = 32;
             d.data = {0};
         }),
         DibError::TooLarge},
        {"core 65535 x 65535", with([](TestDib &d) {
             d.headerSize = kCoreHeaderSize;
             // Core sizes are unsigned 16-bit numbers: read as signed, 65535 would be -1 and give
             // BadSize instead.
             d.width = 65535;
             d.height = 65535;
             d.data = {0};
         }),
         DibError::TooLarge},
        {"RLE without its size", with([&](TestDib &d) {
             rle8({0, 1})(d);
             // Run-length data has no length that follows from width and height, so a size of 0
             // cannot be worked out and is refused.
             d.sizeImage = 0;
         }),
         DibError::BitsMissing},
        {"RLE size past the end", with([&](TestDib &d) {
             rle8({0, 1})(d);
             d.sizeImage = 4000;
         }),
         DibError::BitsMissing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DibInfo info;
        // The header reader must find these errors by itself, the full check must report the same
        // one, and the image conversion must give a null image.
        EXPECT_EQ(ReadDibHeader(AsDibBytes(c.dib), info), c.error);
        EXPECT_EQ(CheckDib(AsDibBytes(c.dib)), c.error);
        EXPECT_TRUE(DibToImage(c.dib).isNull());
    }
}

// Build fills in the matching image size, so the header is sound and the error lies in the runs.
// The limits here are 3 columns and 2 rows: a run of 4, a move of 4 right or a move of 3 up goes
// too far. The literal past the data promises three bytes and has two; the cut move has its x step
// but no y step.
TEST(BitmapDecoder, RefusesRunsThatLeaveThePictureOrTheData) {
    struct Case {
        const char *name;
        std::vector<std::uint8_t> data; // 3 x 2 pixels, 8 bits
    };
    const Case cases[] = {
        {"run past the row's end", {4, 1, 0, 1}},
        {"run after the last row", {0, 0, 0, 0, 1, 1, 0, 1}},
        {"line end after the last row", {0, 0, 0, 0, 0, 0}},
        {"literal past the row's end", {0, 4, 1, 2, 3, 4, 0, 1}},
        {"literal past the data", {0, 3, 1, 2}},
        {"move past the right edge", {0, 2, 4, 0, 0, 1}},
        {"move past the top", {0, 2, 0, 3, 0, 1}},
        {"move cut short", {0, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDib dib;
        dib.compression = BI_RLE8;
        dib.data = c.data;
        const QByteArray block = dib.Build();
        EXPECT_EQ(CheckDib(AsDibBytes(block)), DibError::RleData);
        DecodedDib picture;
        EXPECT_EQ(DecodeDib(AsDibBytes(block), picture), DibError::RleData);
        // A refused picture must leave no half-decoded pixels behind.
        EXPECT_TRUE(picture.pixels.empty());
    }
}

// Data may stop between two codes, here after a run of three that fills the bottom row, without
// the closing 0, 1. Stopping inside a code is refused, as the test above shows.
TEST(BitmapDecoder, RunLengthDataWithoutEndMarkIsTaken) {
    TestDib dib;
    dib.compression = BI_RLE8;
    dib.data = {3, 7};
    EXPECT_EQ(CheckDib(AsDibBytes(dib.Build())), DibError::None);
}
