/*
 * Computes the grid's sizes and positions as plain arithmetic on the row height, the selector
 * width and the field widths, with no state kept between calls. The row layout stacks title,
 * optional hint line, header and data rows; the form layout starts its field lines where the
 * header would be. The row and selector positions build on FirstDataTop, so a change there moves
 * them together.
 */
#include "toolkit/GridGeometry.h"

#include "platform/dao/DaoConstants.h"

#include <algorithm>

namespace GridGeometry {

namespace {
// A Boolean shows "FALSE" or a Yes/No word, a Memo a line of text: a size-based width would leave
// them a few pixels or none.
constexpr int kBooleanWidth = 40;
constexpr int kLongTextWidth = 80;
} // namespace

int DefaultFieldWidth(short daoType, long size, int e, bool dateColumn, bool dateTimeColumn) {
    const int n = int(size);
    switch (daoType) {
    case dbDate:
        return n * (e + 8);
    case dbInteger:
        return n * (e + 40);
    case dbLong:
    case dbSingle: {
        int width = n * (e + 20);
        // With e = 0 a size of 4 gives 80 pixels, 68 for a date column and 95 for a date-time
        // column.
        if (dateColumn)
            width -= 12;
        else if (dateTimeColumn)
            width += 15;
        return width;
    }
    case dbDouble:
    case dbCurrency:
        return n * (e + 9);
    case dbBoolean:
        return kBooleanWidth;
    case dbMemo:
        return kLongTextWidth;
    default:
        return n <= 80 ? n * 4 : kLongTextWidth;
    }
}

int FitColumns(const int *widths, int fieldCount, int parentRight, bool *tooWide) {
    int sum = 0;
    for (int i = 0; i < fieldCount; ++i) {
        sum += widths[i];
        // Each column adds a one-pixel line to the sum: three widths of 100 make 300 + 3 + 11 + 27
        // = 341, so with parentRight 341 only two columns fit.
        if (sum + (i + 1) + kSelectorWidth + 27 >= parentRight) {
            *tooWide = true;
            // A first field wider than the parent still gets its column.
            return std::max(i, 1);
        }
    }
    *tooWide = false;
    return fieldCount;
}

QSize RowLayoutSize(const int *visibleWidths, int visibleCols, int rows, bool moreFields, bool hint) {
    int width = kSelectorWidth + visibleCols + 18;
    for (int i = 0; i < visibleCols; ++i)
        width += visibleWidths[i];
    // A data row takes 17 pixels with its line: 10 rows give 170 + 32 + 6 = 208, or 236 with
    // further fields and a hint line.
    int height = rows * (kRowHeight + 1) + 2 * kRowHeight + 6;
    if (moreFields)
        height += 12;
    if (hint)
        height += kRowHeight;
    return {width, height};
}

QSize FormLayoutSize(int fieldWidth, int visibleCols, bool moreFields, bool singleRecord, bool hint) {
    int width = 3 * fieldWidth + (moreFields ? 17 : 0);
    int height = visibleCols * (kRowHeight + 1) + kRowHeight + 6;
    if (!singleRecord)
        height += 12;
    if (hint)
        height += kRowHeight;
    return {width, height};
}

int HeaderTop(bool hint) {
    return (hint ? 2 : 1) * kRowHeight + 1;
}

int FirstDataTop(bool hint) {
    return (hint ? 3 : 2) * kRowHeight + 1;
}

int RowTop(int row, bool hint) {
    // Without a hint line row 2 starts at 33 + 2 * 17 = 67.
    return FirstDataTop(hint) + row * (kRowHeight + 1);
}

QRect SelectorRect(int row, bool hint) {
    // Starts one pixel above the cells and is as high as the distance between rows, so
    // neighbouring selectors meet without a gap.
    return {0, RowTop(row, hint) - 1, kSelectorWidth - 1, kRowHeight + 1};
}

QRect CornerRect(bool hint) {
    return {0, HeaderTop(hint), kSelectorWidth - 1, kRowHeight - 1};
}

int FieldLineTop(int line, bool hint) {
    return HeaderTop(hint) + line * (kRowHeight + 1);
}

} // namespace GridGeometry
