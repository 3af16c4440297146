#include "toolkit/ButtonBitmaps.h"

#include "platform/ui/Colors.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QColor kFace(192, 192, 192);

bool IsNeutral(const QColor &c) {
    return c.red() == c.green() && c.green() == c.blue();
}

TEST(ButtonBitmaps, TheTableHoldsFortyFacesOnceLoaded) {
    ButtonBitmaps table;
    EXPECT_EQ(table.Bitmap(2), nullptr);
    table.Load();
    for (int i = 0; i < ButtonBitmaps::kCount; ++i) {
        ASSERT_NE(table.Bitmap(i), nullptr);
        EXPECT_EQ(table.Bitmap(i)->size(), ButtonBitmaps::SizeOf(i)) << i;
    }
    EXPECT_EQ(table.Bitmap(40), nullptr);
    EXPECT_EQ(table.Bitmap(-1), nullptr);
    table.Unload();
    EXPECT_EQ(table.Bitmap(0), nullptr);
}

// Faces are drawn when first asked for, or one at a time while the program waits; either way each is
// the drawing in the colour taken at loading, and stays in one place, which the application hands out.
TEST(ButtonBitmaps, FacesDrawnLaterAreTheSameAndStayInPlace) {
    ButtonBitmaps table;
    table.Load();
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    const QPixmap *asked = table.Bitmap(10);
    EXPECT_EQ(asked->toImage(), ButtonBitmaps::Draw(10, face).toImage());
    while (table.DrawNext()) {
    }
    table.Load();
    for (const int index : {0, 10, 39}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(table.Bitmap(index)->toImage(), ButtonBitmaps::Draw(index, face).toImage());
    }
    EXPECT_EQ(table.Bitmap(10), asked);
}

// The start-up screen's wait draws a face a turn until DrawNext says none is left: each of the faces not
// drawn yet is drawn once, and a table not loaded has nothing to draw.
TEST(ButtonBitmaps, DrawNextDrawsEachFaceNotDrawnOnceAndThenStops) {
    ButtonBitmaps table;
    EXPECT_FALSE(table.DrawNext());
    table.Load();
    const QPixmap *asked = table.Bitmap(7);
    int drawn = 0;
    while (table.DrawNext() && drawn <= ButtonBitmaps::kCount)
        ++drawn;
    EXPECT_EQ(drawn, ButtonBitmaps::kCount - 1);
    EXPECT_FALSE(table.DrawNext());
    EXPECT_EQ(table.Bitmap(7), asked);
    table.Unload();
    EXPECT_FALSE(table.DrawNext());
}

TEST(ButtonBitmaps, FacesFitTheButtonsThatShowThem) {
    struct Case {
        int index;
        QSize size;
    };
    const Case cases[] = {
        {0, {74, 27}},  {1, {31, 31}},  {2, {68, 17}},  {20, {54, 17}},
        {16, {74, 17}}, {24, {12, 12}}, {33, {74, 17}}, {39, {74, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ButtonBitmaps::SizeOf(c.index), c.size);
    }
}

// Each normal face has a grayed twin drawn by the same code: the twin is all greys, and its grey ink lies
// exactly where the normal face has ink of its own.
TEST(ButtonBitmaps, GrayedFacesAreTheNormalDrawingEmbossed) {
    const std::pair<int, int> pairs[] = {{2, 3},   {4, 5},   {6, 7},   {8, 9},   {10, 11}, {12, 13}, {14, 15},
                                         {16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25}, {27, 26}, {29, 28},
                                         {31, 30}, {33, 32}, {35, 34}, {37, 36}, {38, 39}};
    for (const auto &[normalIndex, grayedIndex] : pairs) {
        SCOPED_TRACE(std::to_string(normalIndex) + "/" + std::to_string(grayedIndex));
        EXPECT_FALSE(ButtonBitmaps::IsGrayed(normalIndex));
        EXPECT_TRUE(ButtonBitmaps::IsGrayed(grayedIndex));
        const QImage normal = ButtonBitmaps::Draw(normalIndex, kFace).toImage();
        const QImage grayed = ButtonBitmaps::Draw(grayedIndex, kFace).toImage();
        ASSERT_EQ(normal.size(), grayed.size());
        int inked = 0;
        for (int y = 0; y < grayed.height(); ++y) {
            for (int x = 0; x < grayed.width(); ++x) {
                const QColor g = grayed.pixelColor(x, y);
                ASSERT_TRUE(IsNeutral(g)) << x << "," << y;
                if (g.red() < kFace.red()) {
                    ++inked;
                    ASSERT_NE(normal.pixelColor(x, y), kFace) << x << "," << y;
                }
            }
        }
        EXPECT_GT(inked, 10);
    }
}

TEST(ButtonBitmaps, FacesAreDrawnOnTheButtonFaceColour) {
    const QColor face(212, 208, 200);
    for (int i = 0; i < ButtonBitmaps::kCount; ++i) {
        const QImage image = ButtonBitmaps::Draw(i, face).toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0), face) << i;
    }
    // "Start Here" is written in dark red.
    const QImage startHere = ButtonBitmaps::Draw(0, face).toImage();
    EXPECT_EQ(startHere.pixelColor(15, 13), QColor(128, 0, 0));
}

TEST(ButtonBitmaps, TheSelectorArrowPointsRightOnTheFace) {
    const QImage arrow = ButtonBitmaps::DrawSelectorArrow(kFace).toImage();
    EXPECT_EQ(arrow.size(), QSize(10, 17));
    EXPECT_EQ(arrow.pixelColor(4, 8), QColor(0, 0, 0));
    EXPECT_EQ(arrow.pixelColor(1, 8), kFace);
    EXPECT_EQ(arrow.pixelColor(8, 8), kFace);
}

} // namespace
