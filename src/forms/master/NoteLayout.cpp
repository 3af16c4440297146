/*
 * Lays out note lines for a given width: Fit shifts a line left where needed, and asks
 * HeadThatFits where to break one that still overruns.
 */
#include "forms/master/NoteLayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The longest head of text, ended before a blank, that takes at most room; empty when none does.
qsizetype HeadThatFits(const QString &text, const QFontMetrics &metrics, int room) {
    // Stopping at index 0 keeps blank - 1 from reaching -1, which Qt takes as the end of the text.
    for (qsizetype blank = text.lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = text.lastIndexOf(QLatin1Char(' '), blank - 1))
        if (metrics.horizontalAdvance(text.left(blank)) <= room)
            return blank;
    return 0;
}

} // namespace

std::vector<NoteLine> NoteLayout::Fit(const std::vector<NoteLine> &lines, const QFontMetrics &metrics,
                                      int width) {
    std::vector<NoteLine> fitted;
    const int right = width - kMargin;
    int drop = 0;
    for (const NoteLine &line : lines) {
        QPoint at(line.topLeft.x(), line.topLeft.y() + drop);
        QString text = line.text;
        for (;;) {
            const int needed = metrics.horizontalAdvance(text);
            // With width 200, right is 196: a line at x 150 needing 80 moves to 116, while one
            // needing 250 stops at 4 and has room for 192.
            at.setX(std::max(kMargin, std::min(at.x(), right - needed)));
            const qsizetype head = needed > right - at.x() ? HeadThatFits(text, metrics, right - at.x()) : 0;
            if (head == 0) {
                // Text with no usable break also ends here, placed whole even if it overruns.
                fitted.push_back({at, text});
                break;
            }
            fitted.push_back({at, text.left(head)});
            text = text.mid(head + 1);
            at.setY(at.y() + metrics.lineSpacing());
            drop += metrics.lineSpacing();
        }
    }
    return fitted;
}
