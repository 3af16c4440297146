/*
 * Lays out up to twenty columns in pairs, even ones left and odd ones right, so column / 2 is the
 * row for both labels and controls; the cut from HideUnusedRows is what FitDialogToRows takes off
 * the height.
 */
#include "toolkit/SearchSortDlgLayout.h"

#include "toolkit/DrawingHelpers.h"

#include <QDialog>
#include <QPainter>

QString MakeLabel(const QString &name) {
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore < 0)
        return name;
    QString label = name;
    // A_B_ becomes A<B>, while A_B_C becomes A-B_C: later underscores stay.
    if (name.endsWith(u'_')) {
        label[underscore] = u'<';
        label[label.size() - 1] = u'>';
    } else {
        label[underscore] = u'-';
    }
    return label;
}

void DrawColumnLabels(QPainter &painter, const SearchSortBlock &block, int columns, int top, int rowStep,
                      int leftX, int rightX, const QString &suffix) {
    for (int column = 0; column < std::min(columns, SearchSortBlock::kColumns); ++column) {
        // A nameless column keeps its place; those after it do not move up.
        if (block.names[column].isEmpty())
            continue;
        const int row = column / 2;
        DrawTextAt(&painter, column % 2 == 0 ? leftX : rightX, top + row * rowStep,
                   MakeLabel(block.names[column]) + suffix, nullptr, RGB(0, 0, 0));
    }
}

int HideUnusedRows(const ColumnControls &controls, int columns, int rowStep) {
    int cut = 0;
    for (int column = std::max(columns, 0); column < SearchSortBlock::kColumns; ++column) {
        controls[column]->hide();
        // Only an even column frees a row: with 7 columns, column 7 is hidden but column 6 keeps
        // row 3, so the cut is 6 rows.
        if (column % 2 == 0)
            cut += rowStep;
    }
    return cut;
}

void FitDialogToRows(QDialog &dialog, QSize createSize, int cut, QPoint screenPosition,
                     const std::array<QWidget *, 3> &buttons, const std::array<int, 3> &buttonX) {
    if (cut > 0) {
        dialog.move(screenPosition);
        dialog.resize(createSize.width(), createSize.height() - (cut + 2));
    }
    // Done after the resize, as the height read here must be the new one.
    for (int i = 0; i < 3; ++i)
        buttons[i]->move(buttonX[i], dialog.height() - 35);
}
