/*
 * Draws the sample pictures in code and returns each as a packed DIB. Each function starts from a
 * canvas filled with one background colour, adds shapes, and then converts the result to 8 or 24
 * bits. Corner marks come last, so that no shape or frame covers them. The 8-bit conversions are
 * given a table size, and each drawing keeps its number of colours within it.
 */
#include "SamplePictures.h"

#include "DibPicture.h"

namespace SamplePictures {
namespace {

// Counts towards the colour table: a picture finished by MarkCorners needs three entries for the
// frame and marks, besides its own colours.
constexpr QRgb kFrame = qRgb(32, 32, 32);

// The frame, then the two corner marks on top of it.
void MarkCorners(DibPicture &picture) {
    picture.Frame(kFrame);
    picture.SetPixel(0, 0, kTopLeft);
    picture.SetPixel(0, picture.Height() - 1, kBottomLeft);
}

} // namespace

QByteArray CupIcon8() {
    DibPicture picture(32, 32, qRgb(255, 248, 220));
    picture.FillRect(8, 10, 14, 14, qRgb(139, 69, 19));
    picture.FillRect(22, 13, 4, 7, qRgb(139, 69, 19));
    picture.FillRect(6, 24, 20, 2, qRgb(160, 160, 160));
    MarkCorners(picture);
    return picture.ToPackedDib8(256);
}

QByteArray LoafIcon24() {
    DibPicture picture(64, 48, qRgb(250, 235, 200));
    picture.FillEllipse(8, 10, 48, 30, qRgb(205, 133, 63));
    picture.FillRect(16, 18, 3, 12, qRgb(160, 82, 45));
    picture.FillRect(30, 18, 3, 12, qRgb(160, 82, 45));
    picture.FillRect(44, 18, 3, 12, qRgb(160, 82, 45));
    MarkCorners(picture);
    return picture.ToPackedDib24();
}

// Only the frame, two corner marks and one fill: exactly four colours.
QByteArray CheeseIcon8() {
    DibPicture picture(48, 32, qRgb(255, 215, 0));
    MarkCorners(picture);
    return picture.ToPackedDib8(4);
}

// Uses eleven colours of the sixteen allowed: background, shelf, six jars, frame and two marks.
QByteArray PantryBanner8() {
    DibPicture picture(240, 160, qRgb(240, 240, 230));
    const QRgb shelf = qRgb(120, 80, 40);
    // Three shelves, at y = 40, 80 and 120; 160 is already below the picture.
    for (int y = 40; y < 160; y += 40)
        picture.FillRect(10, y, 220, 6, shelf);
    const QRgb jars[] = {qRgb(200, 30, 30), qRgb(30, 150, 30),  qRgb(230, 160, 20),
                         qRgb(90, 60, 160), qRgb(20, 120, 180), qRgb(180, 180, 60)};
    // Three rows of six jars. Row tops are 12, 52 and 92, and with a height of 28 each jar ends
    // exactly where its shelf begins (12 + 28 = 40). The last column starts at 200 and ends at
    // 224, inside the shelf's right end at 230.
    for (int i = 0; i < 18; ++i)
        picture.FillRect(20 + (i % 6) * 36, 12 + (i / 6) * 40, 24, 28, jars[i % 6]);
    MarkCorners(picture);
    return picture.ToPackedDib8(16);
}

QByteArray Portrait24() {
    DibPicture picture(48, 64, qRgb(176, 196, 222));
    picture.FillEllipse(14, 8, 20, 24, qRgb(240, 200, 170));
    picture.FillRect(8, 36, 32, 27, qRgb(47, 79, 79));
    MarkCorners(picture);
    return picture.ToPackedDib24();
}

// A black figure on white; the corner marks take the place of the frame there.
QByteArray Silhouette8() {
    DibPicture picture(32, 32, qRgb(255, 255, 255));
    picture.FillEllipse(11, 4, 10, 12, qRgb(0, 0, 0));
    picture.FillRect(7, 18, 18, 13, qRgb(0, 0, 0));
    picture.SetPixel(0, 0, qRgb(0, 0, 0));
    picture.SetPixel(0, 31, qRgb(255, 255, 255));
    // MarkCorners would bring in three more colours, which a two-entry table has no room for.
    return picture.ToPackedDib8(2);
}

QByteArray Badge8() {
    DibPicture picture(40, 40, qRgb(230, 230, 250));
    picture.FillEllipse(6, 6, 28, 28, qRgb(218, 165, 32));
    picture.FillEllipse(13, 13, 14, 14, qRgb(139, 0, 0));
    MarkCorners(picture);
    return picture.ToPackedDib8(8);
}

} // namespace SamplePictures
