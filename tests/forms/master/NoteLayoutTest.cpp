// The rule that places a form's note lines in the width it has.
#include "forms/master/NoteLayout.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

// Each case passes the same two notes, one at x = 50 and "next" below it, and varies only the
// width.
TEST(NoteLayout, KeepsMovesLeftOrBreaksALineToFitTheWidth) {
    const QFontMetrics metrics{QFont()};
    const QString note = QStringLiteral("one two three");
    const int whole = metrics.horizontalAdvance(note);
    const int head = metrics.horizontalAdvance(QStringLiteral("one two"));
    const int margin = NoteLayout::kMargin;
    const int spacing = metrics.lineSpacing();
    struct Case {
        const char *what;
        int width;
        std::vector<NoteLine> expected;
    };
    // A line fits when its x, its text and the right margin add up to no more than the width. With
    // 20 + whole + margin, x drops from 50 to 20. In the last case only head + 1 pixels remain
    // between the margins, so "three" wraps and "next" moves from y 15 to 15 + spacing.
    const Case cases[] = {
        {"fits where it was placed", 50 + whole + margin, {{QPoint(50, 3), note}, {QPoint(5, 15), "next"}}},
        {"moves left just enough", 20 + whole + margin, {{QPoint(20, 3), note}, {QPoint(5, 15), "next"}}},
        {"stops at the margin and breaks",
         2 * margin + head + 1,
         {{QPoint(margin, 3), "one two"},
          {QPoint(margin, 3 + spacing), "three"},
          {QPoint(5, 15 + spacing), "next"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<NoteLine> fitted = NoteLayout::Fit(
            {{QPoint(50, 3), note}, {QPoint(5, 15), QStringLiteral("next")}}, metrics, c.width);
        // The loop below indexes both lists by the same i, so a different length has to stop the
        // case here.
        ASSERT_EQ(fitted.size(), c.expected.size());
        for (size_t i = 0; i < fitted.size(); ++i) {
            EXPECT_EQ(fitted[i].topLeft, c.expected[i].topLeft) << i;
            EXPECT_EQ(fitted[i].text, c.expected[i].text) << i;
        }
    }
}
