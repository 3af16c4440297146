/*
 * Translates a line style code into a character format, and the measured width of a report into a
 * choice of font. Both decisions depend on their arguments alone and come back as plain values, so
 * the caller applies them. Codes build on the heading format it passes in, or set a few properties
 * to be merged.
 */
#include "reports/ReportLineStyles.h"

#include <QColor>
#include <cstdlib>

namespace {

constexpr int kNormalPixels = 11;

QTextCharFormat Sized(QTextCharFormat format, int pixels, int dpi) {
    format.setFontPointSize(PointsOfPixels(pixels, dpi));
    return format;
}

QTextCharFormat Coloured(QTextCharFormat format, int code) {
    format.setForeground(LineStyleColour(code));
    return format;
}

} // namespace

double PointsOfPixels(int pixels, int dpi) {
    // The integer division drops any part of a twip. 11 pixels at 96 dpi give 165 twips, or 8.25
    // points. A negative height counts by its size, and a dpi of 0 or less is taken as 96.
    const int twips = std::abs(pixels) * 1440 / (dpi > 0 ? dpi : 96);
    return twips / 20.0;
}

QColor LineStyleColour(int code) {
    static const QColor colours[] = {{255, 0, 0},     {0, 0, 255},     {0, 255, 0},     {120, 0, 0},
                                     {0, 120, 0},     {0, 0, 120},     {128, 0, 128},   {192, 220, 192},
                                     {162, 192, 192}, {160, 160, 182}, {128, 128, 128}, {0, 192, 192},
                                     {255, 0, 255}};
    // Other codes get an invalid QColor, so callers must keep to 6 to 18 for a real colour.
    if (code < 6 || code > 18)
        return {};
    return colours[code - 6];
}

LineStyleFormat LineStyleFormatFor(int code, const QTextCharFormat &heading, bool courier, bool underlineGrid,
                                   int dpi) {
    LineStyleFormat result;
    // Code 5, negative codes and codes above 46 leave the kind at None.
    if (code == 0 || code == 1 || (code >= 6 && code <= 46))
        result.kind = LineStyleFormat::Kind::Replace;
    else if (code >= 2 && code <= 4)
        result.kind = LineStyleFormat::Kind::Merge;
    else
        return result;
    // For the merge codes this starts empty, and a property not set below, such as the weight of
    // code 2 without courier, stays as the line has it.
    QTextCharFormat &format = result.format;
    switch (code) {
    case 0:
        format = heading;
        break;
    case 1:
        format = heading;
        format.setFontWeight(QFont::Normal);
        break;
    case 2:
        if (courier)
            format.setFontWeight(QFont::Bold);
        if (underlineGrid)
            format.setFontUnderline(true);
        break;
    case 3:
        format.setFontWeight(QFont::Normal);
        if (underlineGrid)
            format.setFontUnderline(true);
        break;
    case 4:
        format.setFontWeight(QFont::Normal);
        format.setFontUnderline(false);
        break;
    case 19:
        format = Sized(heading, kNormalPixels + 8, dpi);
        break;
    case 20:
        format = Sized(heading, kNormalPixels + 3, dpi);
        break;
    default:
        if (code <= 18) {
            format = Coloured(heading, code);
        } else {
            // Codes 21 to 46 run in pairs through the colours, odd ones large and even ones
            // smaller. 21 and 22 both give colour 6, at 19 and 14 pixels; 46 gives colour 18 at 14
            // pixels.
            const int colour = 6 + (code - 21) / 2;
            format = Sized(Coloured(heading, colour), code % 2 ? kNormalPixels + 8 : kNormalPixels + 3, dpi);
        }
        break;
    }
    return result;
}

WidthDecision DecideReportWidth(const WidthInput &input) {
    WidthDecision decision;
    decision.veryWide = input.veryWide;
    if (input.widestLine <= input.clientWidth + kClientMargin)
        return decision;
    decision.tooWide = true;
    if (input.courier) {
        decision.reportFont = input.widestLine > kWideLimit ? 5 : 4;
        return decision;
    }
    decision.veryWide = input.widestLine > kWideLimit;
    decision.farTooWideMessage = input.widestLine > kTooWideLimit;
    if (decision.veryWide || input.textFontHeight != input.smallHeight)
        decision.reportFont = 5;
    return decision;
}
