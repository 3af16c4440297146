// Pictures through bitmap files, the clipboard and long-binary field values.
#include "TestBitmapBuilder.h"

#include "platform/dao/COleVariant.h"
#include "toolkit/BitmapHelpers.h"
#include "toolkit/DibClipboard.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

namespace {

// Returns whatever reached the buffer even when writing fails, so that a test can see that a
// refused picture leaves no bytes.
QByteArray ToFile(const QByteArray &dib, bool *written = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool ok = WriteBmpFile(dib, buffer);
    if (written)
        *written = ok;
    return buffer.data();
}

// The data is set before opening, since QBuffer ignores setData while it is open.
QByteArray FromFile(const QByteArray &file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return ReadBmpFile(buffer);
}

std::uint32_t Le32(const QByteArray &bytes, int offset) {
    return ReadLe32(AsDibBytes(bytes), std::size_t(offset));
}

} // namespace

TEST(BitmapFiles, PicturesSurviveFileClipboardAndField) {
    for (std::uint16_t bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        TestDib spec;
        spec.bits = bits;
        // Five pixels leave padding in the rows at each of these depths, and Build's pattern fills
        // the padding too. Comparing whole blocks therefore also catches changes that the pixels
        // would not show.
        spec.width = 5;
        spec.height = 3;
        const QByteArray dib = spec.Build();
        const QImage image = DibToImage(dib);
        ASSERT_FALSE(image.isNull());

        // A file's block is as long as the file: the DIB, then the 14 bytes of the file header as zeros.
        const QByteArray read = FromFile(ToFile(dib));
        EXPECT_EQ(read.left(dib.size()), dib);
        EXPECT_EQ(read.mid(dib.size()), QByteArray(14, '\0'));
        EXPECT_EQ(DibToImage(read), image);

        PutDibOnClipboard(dib);
        EXPECT_EQ(TakeDibFromClipboard(), dib);

        EXPECT_EQ(CreateDibFromFieldValue(COleVariant::FromBytes(dib)), dib);
    }
}

TEST(BitmapFiles, WritesTheFileHeaderAndRecomputesTheImageSize) {
    // A row of five 24-bit pixels takes 15 bytes, padded to 16, so two rows make 32. The header's
    // 0 must become 32 in the file, at 14 + 20 = 34, and the file is 14 + 40 + 32 = 86 bytes long.
    TestDib spec;
    spec.bits = 24;
    spec.width = 5;
    spec.sizeImage = 0; // writers may leave it out of uncompressed pictures
    const QByteArray file = ToFile(spec.Build());
    ASSERT_EQ(file.left(2), "BM");
    const int bitsSize = 16 * 2;
    EXPECT_EQ(Le32(file, 2), std::uint32_t(file.size()));
    EXPECT_EQ(file.size(), 14 + 40 + bitsSize);
    EXPECT_EQ(Le32(file, 10), 14u + 40u);
    EXPECT_EQ(Le32(file, 14 + 20), std::uint32_t(bitsSize));

    TestDib masked;
    masked.bits = 16;
    masked.compression = BI_BITFIELDS;
    masked.masks = {0xF800, 0x07E0, 0x001F};
    EXPECT_EQ(Le32(ToFile(masked.Build()), 10), 14u + 40u + 12u) << "the masks come before the bits";
}

// Only the 40-byte header is written: the core picture is refused although the decoder reads that
// kind.
TEST(BitmapFiles, WritesOnlySoundPicturesWithAnInfoHeader) {
    struct Case {
        const char *name;
        TestDib spec;
    };
    TestDib core;
    core.headerSize = kCoreHeaderSize;
    TestDib v5;
    v5.headerSize = kV5HeaderSize;
    v5.bits = 24;
    TestDib cut;
    cut.cut = 1;
    const Case cases[] = {{"core header", core}, {"124-byte header", v5}, {"bits cut short", cut}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so that a false can only come from the call.
        bool written = true;
        EXPECT_TRUE(ToFile(c.spec.Build(), &written).isEmpty());
        EXPECT_FALSE(written);
    }
    bool written = true;
    ToFile(QByteArray(), &written);
    EXPECT_FALSE(written);
}

TEST(BitmapFiles, ReadsTheBitsWhereTheFileHeaderPutsThem) {
    TestDib spec;
    spec.bits = 24;
    const QByteArray dib = spec.Build();
    QByteArray file = ToFile(dib);
    // Four bytes of padding between the header and the bits, as some programs write them.
    file.insert(14 + 40, QByteArray(4, '\x55'));
    // The offset 58 fits in the low byte. The file's own size field still says 78 while the file
    // now has 82 bytes, and the block must follow the real length. The padding is dropped, so the
    // DIB is in one piece again at the front.
    file[10] = char(14 + 40 + 4);
    const QByteArray read = FromFile(file);
    EXPECT_EQ(read.size(), file.size());
    EXPECT_EQ(read.left(dib.size()), dib);
}

TEST(BitmapFiles, RefusesFilesThatAreNoBitmaps) {
    TestDib spec;
    const QByteArray good = ToFile(spec.Build());
    QByteArray intoHeader = good;
    // Only the low byte changes. With a 256-colour table the bits start at 14 + 40 + 1024 = 1078,
    // or 0x0436, so the offset becomes 0x0414 = 1044, before the end of the colour table.
    intoHeader[10] = 20;
    QByteArray pastEnd = good;
    pastEnd[10] = char(0xFF);
    // The offset is now 0xFFFF = 65535, in a file of 1086 bytes.
    pastEnd[11] = char(0xFF);
    struct Case {
        const char *name;
        QByteArray file;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"shorter than the file header", QByteArray("BM\0\0\0\0", 6)},
        {"no BM", QByteArray("PK") + good.mid(2)},
        {"bits offset inside the header", intoHeader},
        {"bits offset past the end", pastEnd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FromFile(c.file).isEmpty());
    }
}

// An unset value, a Null, a block of no bytes and a string all give an empty block; text is not
// taken for picture bytes, even when it reads BM.
TEST(BitmapFiles, FieldValuesWithoutBytesGiveNoPicture) {
    EXPECT_TRUE(CreateDibFromFieldValue(COleVariant()).isEmpty());
    EXPECT_TRUE(CreateDibFromFieldValue(COleVariant::Null()).isEmpty());
    EXPECT_TRUE(CreateDibFromFieldValue(COleVariant::FromBytes(QByteArray())).isEmpty());
    EXPECT_TRUE(CreateDibFromFieldValue(COleVariant::FromString(QStringLiteral("BM"))).isEmpty());
}

TEST(BitmapFiles, PastesAnImageAnotherProgramPutOnTheClipboard) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // One odd pixel in the top right corner shows a flip: upside down it would turn up at (3, 2),
    // mirrored at (0, 0).
    image.setPixel(3, 0, qRgb(200, 100, 50));
    // Replaces all that the clipboard held, so a DIB left by an earlier test cannot answer in its
    // place.
    QGuiApplication::clipboard()->setImage(image);
    const QImage pasted = DibToImage(TakeDibFromClipboard());
    ASSERT_EQ(pasted.size(), image.size());
    EXPECT_EQ(pasted.pixel(0, 2), qRgb(10, 20, 30));
    EXPECT_EQ(pasted.pixel(3, 0), qRgb(200, 100, 50));

    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(TakeDibFromClipboard().isEmpty());
}
