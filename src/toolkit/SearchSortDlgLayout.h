// What the Search Options and Sort Options dialogs share: one control per column in two columns of
// rows, painted labels, and a dialog that loses the rows of the columns a grid does not have.
#pragma once

#include "platform/ui/Colors.h"
#include "toolkit/SearchSortBlock.h"

#include <QPoint>
#include <QSize>
#include <algorithm>
#include <array>

class QDialog;
class QPainter;
class QWidget;

using ColumnControls = std::array<QWidget *, SearchSortBlock::kColumns>;

template <class Control>
ColumnControls AsColumnControls(const std::array<Control *, SearchSortBlock::kColumns> &controls) {
    ColumnControls widgets;
    std::copy(controls.begin(), controls.end(), widgets.begin());
    return widgets;
}

// The name with its first "_" as "-", or, for a name that ends with "_", the first "_" as "<" and the
// last character as ">".
QString MakeLabel(const QString &name);

// The line of dark red advice at the top of the dialog.
inline constexpr COLORREF kNoteColour = RGB(120, 0, 0);

// Labels of the shown columns: column 2r at (leftX, top + r * rowStep), 2r + 1 at (rightX, ...).
void DrawColumnLabels(QPainter &painter, const SearchSortBlock &block, int columns, int top, int rowStep,
                      int leftX, int rightX, const QString &suffix);

// Hides the controls of the columns from `columns` on; the cut is rowStep for each row left empty.
int HideUnusedRows(const ColumnControls &controls, int columns, int rowStep);

// Shrinks a dialog with a cut above 0 by cut + 2 pixels and moves it to screenPosition, then puts the
// OK, Cancel and Reset All buttons at the given x, 35 pixels above the bottom.
void FitDialogToRows(QDialog &dialog, QSize createSize, int cut, QPoint screenPosition,
                     const std::array<QWidget *, 3> &buttons, const std::array<int, 3> &buttonX);
