// What the line style codes do to a line, and the font the report's width calls for.
#include "reports/ReportLineStyles.h"

#include <gtest/gtest.h>

namespace {

QTextCharFormat Heading() {
    QTextCharFormat heading;
    heading.setFontFamilies(QStringList{QStringLiteral("Arial")});
    heading.setFontWeight(QFont::Bold);
    // Set even though it is off, so that the property is present: formats built on the heading are
    // expected to carry an explicit "no underline".
    heading.setFontUnderline(false);
    heading.setFontPointSize(PointsOfPixels(11, 96));
    return heading;
}

} // namespace

TEST(ReportLineStyles, GiveEachCodeItsFormat) {
    using Kind = LineStyleFormat::Kind;
    struct Case {
        int code;
        bool courier;
        bool underlineGrid;
        Kind kind;
        int weight;    // 0: not set
        int underline; // -1 not set, 0 off, 1 on
        QColor colour;
        double points; // 0: the heading's
    };
    const QColor none;
    // Replace gives the line a whole format based on the heading, while Merge sets only some
    // properties and leaves the line's others. Codes 2 to 4 merge, and for 2 and 3 the two flags
    // decide what is set: code 2 is bold with courier and underlined with underlineGrid. Colours
    // start at 6 and end at 18, and return from 21 in pairs, large then medium: colour code n has
    // 21 + 2 * (n - 6) and the one after, so 18 gives 45 and 46.
    const Case cases[] = {
        {-1, true, true, Kind::None, 0, -1, none, 0},
        {5, true, true, Kind::None, 0, -1, none, 0},
        {47, true, true, Kind::None, 0, -1, none, 0},
        {-2, true, true, Kind::None, 0, -1, none, 0},
        {0, false, false, Kind::Replace, QFont::Bold, 0, none, 0},
        {1, false, false, Kind::Replace, QFont::Normal, 0, none, 0},
        {2, true, false, Kind::Merge, QFont::Bold, -1, none, 0},
        {2, false, true, Kind::Merge, 0, 1, none, 0},
        {3, true, true, Kind::Merge, QFont::Normal, 1, none, 0},
        {3, true, false, Kind::Merge, QFont::Normal, -1, none, 0},
        {4, true, true, Kind::Merge, QFont::Normal, 0, none, 0},
        {6, false, false, Kind::Replace, QFont::Bold, 0, QColor(255, 0, 0), 0},
        {7, false, false, Kind::Replace, QFont::Bold, 0, QColor(0, 0, 255), 0},
        {13, false, false, Kind::Replace, QFont::Bold, 0, QColor(192, 220, 192), 0},
        {18, false, false, Kind::Replace, QFont::Bold, 0, QColor(255, 0, 255), 0},
        {19, false, false, Kind::Replace, QFont::Bold, 0, none, 14.25},
        {20, false, false, Kind::Replace, QFont::Bold, 0, none, 10.5},
        {21, false, false, Kind::Replace, QFont::Bold, 0, QColor(255, 0, 0), 14.25},
        {22, false, false, Kind::Replace, QFont::Bold, 0, QColor(255, 0, 0), 10.5},
        {23, false, false, Kind::Replace, QFont::Bold, 0, QColor(0, 0, 255), 14.25},
        {45, false, false, Kind::Replace, QFont::Bold, 0, QColor(255, 0, 255), 14.25},
        {46, false, false, Kind::Replace, QFont::Bold, 0, QColor(255, 0, 255), 10.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const LineStyleFormat style = LineStyleFormatFor(c.code, Heading(), c.courier, c.underlineGrid, 96);
        EXPECT_EQ(style.kind, c.kind);
        if (c.kind == Kind::None)
            continue;
        const QTextCharFormat &format = style.format;
        // Presence is checked apart from the value, because the getter alone returns a default for
        // a missing property and would hide a Merge that sets too much or too little.
        EXPECT_EQ(format.hasProperty(QTextFormat::FontWeight), c.weight != 0);
        if (c.weight) {
            EXPECT_EQ(format.fontWeight(), c.weight);
        }
        // Qt has two properties for underlining, and setFontUnderline may store it under a
        // different one than its name suggests, so either counts.
        EXPECT_EQ(format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                      format.hasProperty(QTextFormat::FontUnderline),
                  c.underline != -1);
        if (c.underline != -1) {
            EXPECT_EQ(format.fontUnderline(), c.underline == 1);
        }
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), c.colour.isValid());
        if (c.colour.isValid()) {
            EXPECT_EQ(format.foreground().color(), c.colour);
        }
        // Sizes are compared for Replace only; a 0 in the table then means the heading's 11
        // pixels.
        if (c.kind == Kind::Replace) {
            EXPECT_DOUBLE_EQ(format.fontPointSize(), c.points ? c.points : PointsOfPixels(11, 96));
        }
    }
}

TEST(ReportLineStyles, PickTheFontByTheWidestLine) {
    struct Case {
        const char *name;
        WidthInput input;
        int font;
        bool tooWide;
        bool veryWide;
        bool farTooWide;
    };
    // Each input starts with the widest line and the room for it. A line may run over by 9 but not
    // by 10: 869 in 860 fits, 870 does not. The 860 in the courier rows is a limit on the line
    // itself, whatever the room: 850 keeps font 4, 900 gets font 5. Without courier, equal heights
    // keep font 0 at 800 but not at 1000. Very wide also looks at the line alone, so 1207 in 1300
    // is very wide yet fits, and the message comes only when such a line does not fit.
    const Case cases[] = {
        {"869 in 860 fits", {869, 860, true, -8, -8, false}, 0, false, false, false},
        {"870 in 860 is too wide", {870, 860, true, -8, -8, false}, 5, true, false, false},
        {"courier up to 860 stays courier", {850, 800, true, -8, -8, false}, 4, true, false, false},
        {"courier past 860 turns small", {900, 700, true, -8, -8, false}, 5, true, false, false},
        {"small face, small height", {800, 700, false, -8, -8, false}, 0, true, false, false},
        {"small face, other height", {800, 700, false, -11, -8, false}, 5, true, false, false},
        {"very wide", {1000, 700, false, -8, -8, false}, 5, true, true, false},
        {"far too wide", {1207, 1100, false, -8, -8, false}, 5, true, true, true},
        {"wide but fits", {1207, 1300, false, -8, -8, true}, 0, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WidthDecision decision = DecideReportWidth(c.input);
        EXPECT_EQ(decision.reportFont, c.font);
        EXPECT_EQ(decision.tooWide, c.tooWide);
        EXPECT_EQ(decision.veryWide, c.veryWide);
        EXPECT_EQ(decision.farTooWideMessage, c.farTooWide);
    }
}
