/*
 * Checks the conversions between Windows-style font, colour and dialog measurements and their Qt
 * counterparts. Font descriptions are turned into a QFont and back, with the original description
 * as base where the full round trip is expected. Other tests compare the requested font family
 * with the one Qt resolves, and pack and unpack colours. The expected metrics and family names
 * depend on the installed fonts, and the palette test changes application-wide state that it has
 * to put back.
 */
#include "platform/ui/Logfont.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DialogUnits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>

namespace {
// Gives precision, clipping and quality fixed non-zero values, so a conversion that loses one of
// them differs from the original in the comparison.
LOGFONT makeLogfont(int height, int weight, bool italic, bool underline, bool strikeOut, int pitchAndFamily,
                    const char *face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = 0;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = (unsigned char)pitchAndFamily;
    lf.lfFaceName = face;
    return lf;
}
} // namespace

TEST(Logfont, RoundTripsThroughQFont) {
    const LOGFONT cases[] = {
        makeLogfont(-11, 400, false, false, false, 0x31, "Courier New"),
        makeLogfont(-8, 400, false, false, false, 0x31, "Lucida Console"),
        makeLogfont(-25, 700, true, true, true, 0x22, "Arial"),
        makeLogfont(-11, 700, false, false, false, 0x12, "Times New Roman"),
        makeLogfont(-13, 400, false, true, false, 0x00, "MS Sans Serif"),
        makeLogfont(-16, 700, false, false, false, 0x22, "System"),
    };
    for (const LOGFONT &lf : cases) {
        SCOPED_TRACE(lf.lfFaceName.toStdString() + " " + std::to_string(lf.lfHeight));
        const QFont font = FontFromLogfont(lf);
        EXPECT_EQ(font.pixelSize(), -lf.lfHeight);
        EXPECT_EQ(font.bold(), lf.lfWeight == FW_BOLD);
        // With lf as base the whole structure must match, including pitch and precision, which the
        // QFont cannot supply.
        EXPECT_EQ(LogfontFromFont(font, lf), lf);
        // The fields a font does not carry come from the base.
        const LOGFONT bare = LogfontFromFont(font);
        EXPECT_EQ(bare.lfFaceName, lf.lfFaceName);
        EXPECT_EQ(bare.lfQuality, 0);
    }
}

TEST(Logfont, PositiveHeightIsTheCellHeight) {
    for (int cell : {12, 16, 30}) {
        SCOPED_TRACE(cell);
        const QFont font = FontFromLogfont(makeLogfont(cell, 400, false, false, false, 0x22, "Arial"));
        // One pixel of tolerance is left because a whole pixel size cannot hit each cell height
        // exactly.
        EXPECT_NEAR(QFontMetrics(font).height(), cell, 1);
        EXPECT_LT(font.pixelSize(), cell);
        // The way back yields the negative form, the character height, so a positive height does
        // not survive a round trip.
        EXPECT_EQ(LogfontFromFont(font).lfHeight, -font.pixelSize());
    }
    EXPECT_EQ(FontFromLogfont(LOGFONT()).pixelSize(), QFont().pixelSize());
}

TEST(Logfont, FacesKeepTheirNamesAndRenderInInstalledStandIns) {
    struct Case {
        const char *face;
        const char *rendered;
    };
    const Case cases[] = {
        {"Courier New", "Liberation Mono"},      {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Lucida Console", "DejaVu Sans Mono"},
        {"MS Sans Serif", "Liberation Sans"},    {"System", "DejaVu Sans"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.face);
        // Pitch and family are 0 here, so the rendered family has to follow from the face name
        // alone.
        const QFont font = FontFromLogfont(makeLogfont(-11, 400, false, false, false, 0, c.face));
        EXPECT_EQ(font.family(), c.face);
        // QFont::family() repeats the requested name, while QFontInfo reports the font actually
        // matched, so this needs the listed fonts installed.
        EXPECT_EQ(QFontInfo(font).family(), c.rendered);
    }
}

TEST(Colors, RgbPacksRedLowAndButtonFaceComesFromThePalette) {
    constexpr COLORREF colour = RGB(0x12, 0x34, 0x56);
    // Red sits in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
    static_assert(colour == 0x00563412);
    static_assert(GetRValue(colour) == 0x12 && GetGValue(colour) == 0x34 && GetBValue(colour) == 0x56);
    EXPECT_EQ(ToQColor(colour), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(ToColorref(QColor(0x12, 0x34, 0x56)), colour);

    QPalette palette = QApplication::palette();
    // The palette belongs to the whole application, so it is kept and restored for the tests that
    // follow.
    const QPalette saved = palette;
    palette.setColor(QPalette::Button, QColor(0xC0, 0xC1, 0xC2));
    QApplication::setPalette(palette);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xC0, 0xC1, 0xC2));
    QApplication::setPalette(saved);
}

TEST(DialogUnits, ConvertAcrossAndDown) {
    // Across, units scale by 1.5 and down by 1.625, rounded to the nearest pixel: 7 gives 10.5, so
    // 11, and 57 gives 92.625, so 93.
    EXPECT_EQ(MapDialogRect(QRect(7, 16, 206, 57)), QRect(11, 26, 309, 93));
}
