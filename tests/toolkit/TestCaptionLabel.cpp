/*
 * Checks a caption label and the two drawing helpers for frames and text by reading single pixels
 * of what they draw. Labels are built on a bare parent widget and grabbed into images, while the
 * helpers paint straight into a QImage. The label tests cover how underscores are rewritten, which
 * frame edge is light, and how a shown bitmap replaces the frame.
 */
#include "toolkit/ButtonBitmaps.h"
#include "toolkit/CCaptionLabel.h"
#include "toolkit/DrawingHelpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

TEST(CaptionLabel, UnderscoresShowAsBracketsAndHyphens) {
    struct Case {
        const char *text;
        const char *shown;
    };
    // Underscores pair up from the left, the first of a pair becoming < and the second >. One left
    // without a partner becomes a hyphen: a_b_c_d has three, so it gives a<b>c-d.
    const Case cases[] = {
        {"Unit_Price", "Unit-Price"}, {"_Qty_", "<Qty>"}, {"a_b_c_d", "a<b>c-d"},
        {"Plain", "Plain"},           {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCaptionLabel::ApplyUnderscoreRule(QLatin1String(c.text)).toStdString(),
                  std::string(c.shown));
    }
    QWidget parent;
    // The label is declared after its parent and so is destroyed first; the other way round the
    // parent would delete an object on the stack. The rule applies to the constructor's text as
    // well as to SetText.
    CCaptionLabel label(&parent, 0, 0, 50, 18, nullptr, QStringLiteral("A_B"), RGB(0, 0, 0), false, 2, 2, 400,
                        nullptr);
    EXPECT_EQ(label.Text(), QStringLiteral("A-B"));
    label.SetText(QStringLiteral("x_y_"));
    EXPECT_EQ(label.Text(), QStringLiteral("x<y>"));
}

TEST(CaptionLabel, DrawsARaisedOrSunkenFrameOnTheButtonFace) {
    QWidget parent;
    CCaptionLabel raised(&parent, 0, 0, 41, 19, nullptr, QString(), RGB(0, 0, 0), false, 2, 2, 400, nullptr);
    CCaptionLabel sunken(&parent, 0, 20, 41, 19, nullptr, QString(), RGB(0, 0, 0), true, 2, 2, 400, nullptr);
    // The widget is one pixel smaller each way than the 41 x 19 asked for, which makes (39, 17)
    // its last pixel.
    EXPECT_EQ(raised.size(), QSize(40, 18));
    const QImage up = raised.grab().toImage();
    const QImage down = sunken.grab().toImage();
    EXPECT_EQ(up.pixelColor(0, 0), kWhite);
    EXPECT_EQ(up.pixelColor(39, 17), kBlack);
    EXPECT_EQ(up.pixelColor(20, 9), ToQColor(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(down.pixelColor(0, 0), kBlack);
    EXPECT_EQ(down.pixelColor(39, 17), kWhite);
}

TEST(CaptionLabel, ARowSelectorShowsOnlyTheArrowWhileItsBitmapIsShown) {
    QWidget parent;
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    const QPixmap arrow = ButtonBitmaps::DrawSelectorArrow(face);
    // Asking for 11 x 18 gives a label of 10 x 17, just the size of the arrow.
    CCaptionLabel selector(&parent, 0, 0, 11, 18, &arrow, QString(), RGB(0, 0, 120), false, 0, 0, 400,
                           nullptr);
    selector.ShowBitmap();
    QImage shown = selector.grab().toImage();
    EXPECT_EQ(shown.pixelColor(4, 8), kBlack);
    EXPECT_EQ(shown.pixelColor(0, 0), face); // no frame around the arrow
    selector.HideBitmap();
    shown = selector.grab().toImage();
    EXPECT_EQ(shown.pixelColor(4, 8), face);
    EXPECT_EQ(shown.pixelColor(0, 0), kWhite);
}

TEST(DrawFrameLines, CoversTheRectangleLessItsRightAndBottomEdges) {
    QImage image(12, 10, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    // The last two coordinates are excluded: the frame covers columns 2 to 9 and rows 1 to 7. The
    // first colour takes the left and top edges with the bottom left corner, the second the right
    // and bottom edges with the top right corner.
    DrawFrameLines(&painter, 2, 1, 10, 8, RGB(255, 0, 0), RGB(0, 0, 255));
    painter.end();
    struct Case {
        int x, y;
        QColor colour;
    };
    const QColor red(255, 0, 0), blue(0, 0, 255), gray(Qt::gray);
    const Case cases[] = {
        {2, 1, red},  {9, 1, blue}, {2, 7, red},  {9, 7, blue},  {5, 1, red},  {2, 4, red},
        {9, 4, blue}, {5, 7, blue}, {5, 4, gray}, {10, 4, gray}, {5, 8, gray}, {1, 4, gray},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(image.pixelColor(c.x, c.y), c.colour);
    }
}

TEST(DrawTextAt, WritesFromTheTopLeftCornerOnATransparentBackground) {
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A copy, because font() returns a reference that would follow a change. The comparison has to
    // come before end(), while the painter is still active.
    const QFont before = painter.font();
    DrawTextAt(&painter, 10, 8, QStringLiteral("HH"), nullptr, RGB(255, 0, 0));
    EXPECT_EQ(painter.font(), before);
    painter.end();
    // Stays -1 if nothing is drawn, which then fails the lower bound below.
    int top = -1;
    int left = -1;
    for (int y = 0; y < image.height() && top < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                top = y;
                break;
            }
        }
    }
    for (int x = 0; x < image.width() && left < 0; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                left = x;
                break;
            }
        }
    }
    // Were 8 taken as the baseline, the letters would rise above that row. The four pixels of
    // slack allow for the space a font leaves above and beside its letters.
    EXPECT_GE(top, 8);
    EXPECT_LE(top, 12);
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 12);
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::white));
}

} // namespace
