// The sample's pictures are packed DIBs: a 40-byte header, the colour table and bottom-up rows, kept
// byte for byte in the picture fields, and upright when a standard decoder reads them.
#include "RowReader.h"
#include "SamplePictures.h"
#include "ShippedDatabase.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include <functional>

namespace {

// DIB header numbers are little-endian, so they are converted rather than cast. The caller must
// make sure that four bytes exist at offset.
quint32 Dword(const QByteArray &bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}
quint16 Word(const QByteArray &bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// A standard decoder needs the 14-byte file header that a ".bmp" file adds in front of the DIB.
QImage Decode(const QByteArray &dib, int tableEntries) {
    // The 14 bytes are the two-letter mark, the file size, four reserved zero bytes and the offset
    // of the pixel rows, in that order.
    QByteArray file("BM");
    char buffer[4];
    qToLittleEndian<quint32>(quint32(14 + dib.size()), buffer);
    file.append(buffer, 4);
    file.append(4, '\0');
    // The pixels start after both headers and the colour table: with 4 table entries at 14 + 40 +
    // 16 = 70.
    qToLittleEndian<quint32>(quint32(14 + 40 + tableEntries * 4), buffer);
    file.append(buffer, 4);
    return QImage::fromData(file + dib, "BMP");
}

} // namespace

TEST(Pictures, PackedDibsDecodeUpright) {
    struct Case {
        const char *name;
        std::function<QByteArray()> make;
        // tableEntries is the number of colours really stored, clrUsed the number in the header.
        // They differ for "cup": at 8 bits a clrUsed of 0 stands for the full table of 256.
        int width, height, bits, tableEntries, clrUsed;
        QRgb topLeft, bottomLeft;
    };
    const QRgb red = SamplePictures::kTopLeft, blue = SamplePictures::kBottomLeft;
    const Case cases[] = {
        {"cup", SamplePictures::CupIcon8, 32, 32, 8, 256, 0, red, blue},
        {"loaf", SamplePictures::LoafIcon24, 64, 48, 24, 0, 0, red, blue},
        {"cheese", SamplePictures::CheeseIcon8, 48, 32, 8, 4, 4, red, blue},
        {"pantry", SamplePictures::PantryBanner8, 240, 160, 8, 16, 16, red, blue},
        {"portrait", SamplePictures::Portrait24, 48, 64, 24, 0, 0, red, blue},
        {"silhouette", SamplePictures::Silhouette8, 32, 32, 8, 2, 2, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"badge", SamplePictures::Badge8, 40, 40, 8, 8, 8, red, blue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray dib = c.make();
        // Must stop the test on a short array, because the header reads below go up to byte 36
        // without a check of their own.
        ASSERT_GE(dib.size(), 40);
        EXPECT_EQ(Dword(dib, 0), 40u);
        EXPECT_EQ(Dword(dib, 4), quint32(c.width));
        EXPECT_EQ(Dword(dib, 8), quint32(c.height)); // positive: bottom-up
        EXPECT_EQ(Word(dib, 12), 1);
        EXPECT_EQ(Word(dib, 14), c.bits);
        EXPECT_EQ(Dword(dib, 16), 0u);
        EXPECT_EQ(Dword(dib, 32), quint32(c.clrUsed));
        // Rows are padded to a multiple of four bytes. The 48-pixel portrait at 24 bits has 1152
        // bits, which gives 36 double words or 144 bytes.
        const int stride = (c.width * c.bits + 31) / 32 * 4;
        EXPECT_EQ(Dword(dib, 20), quint32(stride * c.height));
        EXPECT_EQ(dib.size(), 40 + c.tableEntries * 4 + stride * c.height);

        const QImage image = Decode(dib, c.tableEntries);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        // Setting the alpha byte on both sides leaves only the colours to compare. Rows stored in
        // the wrong order would swap the two corners and fail here, since each case has different
        // colours at the top and bottom.
        EXPECT_EQ(image.pixel(0, 0) | 0xff000000, c.topLeft | 0xff000000);
        EXPECT_EQ(image.pixel(0, c.height - 1) | 0xff000000, c.bottomLeft | 0xff000000);
    }
}

TEST(Pictures, PictureFieldsKeepTheExactBytes) {
    struct Case {
        const char *table;
        const char *keyField;
        const char *key;
        const char *pictureField;
        QByteArray (*make)();
    };
    const Case cases[] = {
        {"Categories", "CategoryName", "Beverages", "Picture", SamplePictures::CupIcon8},
        {"Categories", "CategoryName", "Bakery", "Picture", SamplePictures::LoafIcon24},
        {"Categories", "CategoryName", "Dairy", "Picture", SamplePictures::CheeseIcon8},
        {"Categories", "CategoryName", "Dry Goods", "Picture", SamplePictures::PantryBanner8},
        {"Employees", "EmployeeName", "Anna Whitfield", "Photo", SamplePictures::Portrait24},
        {"Employees", "EmployeeName", "David Okafor", "Photo", SamplePictures::Silhouette8},
        {"Employees", "EmployeeName", "Elena Novak", "Photo", SamplePictures::Badge8},
    };
    ShippedDatabase copy(ShippedDatabase::Sample);
    auto database = copy.Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const std::vector<Row> rows = ReadRows(
            *database, QStringLiteral("SELECT * FROM %1 WHERE %2 = '%3'").arg(c.table, c.keyField, c.key));
        // The key has to pick exactly one row; this also makes the calls to front() below valid.
        ASSERT_EQ(rows.size(), 1u);
        // The type is checked apart from the content, so that a field returned as text or NULL
        // shows up as such.
        EXPECT_EQ(rows.front()[c.pictureField].vt, VT_ARRAY | VT_UI1);
        EXPECT_EQ(rows.front()[c.pictureField].ToBytes(), c.make());
    }
}
