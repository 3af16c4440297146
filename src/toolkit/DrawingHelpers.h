// Two drawing routines the grid, its labels and many forms and dialogs use on their own surfaces.
#pragma once

#include "platform/ui/Colors.h"

#include <QString>

class QFont;
class QPainter;

// A one-pixel 3-D frame covering (left, top) to (right - 1, bottom - 1): topLeft along the left and top
// edges, bottomRight along the right and bottom edges.
void DrawFrameLines(QPainter *dc, int left, int top, int right, int bottom, COLORREF topLeft,
                    COLORREF bottomRight);
// The text with its top-left corner at (x, y), transparent background, in font or, when null, the
// stock variable-pitch font; the painter's font and pen are restored.
void DrawTextAt(QPainter *dc, int x, int y, const QString &text, const QFont *font, COLORREF colour);
// DrawTextAt in the stock font for a text that must end within width pixels of x, as in a box: a text
// the font makes wider is drawn condensed to the width, whole.
void DrawTextWithin(QPainter *dc, int x, int y, int width, const QString &text, COLORREF colour);
// The stock variable-pitch font DrawTextAt uses without a font of its own.
QFont StockVariableFont();
