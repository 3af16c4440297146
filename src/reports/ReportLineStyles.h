// What each line style code does to the characters of its line, and the width rule that picks the
// report's font once its widest line is known. Plain decisions, applied by the report view.
#pragma once

#include <QTextCharFormat>

struct LineStyleFormat {
    enum class Kind {
        None,    // the line keeps its format
        Replace, // the line gets this format
        Merge,   // these properties change, the others stay
    };
    Kind kind = Kind::None;
    QTextCharFormat format;
};

// The colours of codes 6 to 18, also the invoice title colours.
QColor LineStyleColour(int code);

// heading: the heading format; courier: the report's face is "Courier New"; underlineGrid: the grid
// rows are underlined (all solid lines); dpi: pixels per inch of the display.
LineStyleFormat LineStyleFormatFor(int code, const QTextCharFormat &heading, bool courier, bool underlineGrid,
                                   int dpi);

// Points of a height given in pixels of a display with dpi pixels per inch, as the rich edit control
// takes it: whole twips, then points.
double PointsOfPixels(int pixels, int dpi);

struct WidthDecision {
    int reportFont = 0; // 0 none, 4 Courier New 11 pixels, 5 Lucida Console small
    bool tooWide = false;
    bool veryWide = false;
    bool farTooWideMessage = false;
};

struct WidthInput {
    int widestLine = 0;
    int clientWidth = 0;
    bool courier = false;
    int textFontHeight = 0;
    int smallHeight = -8;
    bool veryWide = false;
};

constexpr int kWideLimit = 860;
constexpr int kTooWideLimit = 1206;
constexpr int kClientMargin = 9;

WidthDecision DecideReportWidth(const WidthInput &input);
