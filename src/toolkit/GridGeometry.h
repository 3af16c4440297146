// Where the record grid puts its lines, labels and cells, in the grid's client coordinates. Rectangles
// are the windows' own (a label or cell made with width w and height h is w - 1 by h - 1 pixels).
#pragma once

#include <QRect>

namespace GridGeometry {

inline constexpr int kRowHeight = 16;     // r
inline constexpr int kSelectorWidth = 11; // s
inline constexpr int kClientEdge = 2;     // sunken frame around the client area
inline constexpr int kScrollBarExtent = 13;
inline constexpr int kMaxRows = 35;
inline constexpr int kMaxFields = 20;

// Default width of a field whose width setting is 0: by DAO type and size, e added to every
// per-character factor. Date columns (packed into a Long) are 12 narrower, date-time columns 15 wider.
int DefaultFieldWidth(short daoType, long size, int e, bool dateColumn, bool dateTimeColumn);

// Row layout: the columns that fit a parent whose client area ends at parentRight (at least one).
// widths holds the fieldCount widths from field 0.
int FitColumns(const int *widths, int fieldCount, int parentRight, bool *tooWide);

// Window size from the layout (the frame and the scroll bars included).
QSize RowLayoutSize(const int *visibleWidths, int visibleCols, int rows, bool moreFields, bool hint);
QSize FormLayoutSize(int fieldWidth, int visibleCols, bool moreFields, bool singleRecord, bool hint);

// Row layout.
int HeaderTop(bool hint);    // r + 1, or 2r + 1 with a hint line
int FirstDataTop(bool hint); // 2r + 1, or 3r + 1
int RowTop(int row, bool hint);
QRect SelectorRect(int row, bool hint);
QRect CornerRect(bool hint);
// Form layout.
int FieldLineTop(int line, bool hint);

} // namespace GridGeometry
