/*
 * Draws thin frames and single pieces of text through QPainter, with colours given as COLORREF.
 * DrawTextWithin picks a stretch for the stock font and passes on to DrawTextAt, which does the
 * painting and wraps its painter changes in save and restore.
 */
#include "toolkit/DrawingHelpers.h"

#include "platform/ui/Logfont.h"

#include <QFontMetrics>
#include <QPainter>

void DrawFrameLines(QPainter *dc, int left, int top, int right, int bottom, COLORREF topLeft,
                    COLORREF bottomRight) {
    if (!dc || right <= left || bottom <= top)
        return;
    const QColor light = ToQColor(topLeft);
    const QColor dark = ToQColor(bottomRight);
    dc->fillRect(left, top, 1, bottom - top, light);
    dc->fillRect(left, top, right - left, 1, light);
    // Painted after the light edges, so the top right corner ends dark; the bottom line starts one
    // pixel in and leaves the bottom left corner light.
    dc->fillRect(right - 1, top, 1, bottom - top - 1, dark);
    dc->fillRect(left + 1, bottom - 1, right - left - 1, 1, dark);
}

QFont StockVariableFont() {
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = QStringLiteral("MS Sans Serif");
    return FontFromLogfont(lf);
}

void DrawTextAt(QPainter *dc, int x, int y, const QString &text, const QFont *font, COLORREF colour) {
    if (!dc)
        return;
    dc->save();
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setFont(font ? *font : StockVariableFont());
    dc->setPen(ToQColor(colour));
    // drawText takes the baseline, so the ascent is added to the top y.
    dc->drawText(x, y + QFontMetrics(dc->font()).ascent(), text);
    dc->restore();
}

void DrawTextWithin(QPainter *dc, int x, int y, int width, const QString &text, COLORREF colour) {
    QFont font = StockVariableFont();
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural > width) {
        // Glyph widths round: the stretch the ratio gives is narrowed until the text fits.
        int stretch = 100 * width / natural;
        do
            font.setStretch(stretch--);
        while (stretch >= QFont::UltraCondensed && QFontMetrics(font).horizontalAdvance(text) > width);
    }
    DrawTextAt(dc, x, y, text, &font, colour);
}
