/*
 * Asks which table's column widths to set up: the base dialog receives the names and the caller's
 * choice pointer and paints the names, while this class supplies title, size and instruction line.
 */
#include "setups/CColWidthTableSelectDlg.h"

#include "toolkit/DrawingHelpers.h"

#include <QPainter>

CColWidthTableSelectDlg::CColWidthTableSelectDlg(QWidget *parent, const QString names[TableChoice::kBoxes],
                                                 int *choice)
    : CTableChoiceDlg(parent, QStringLiteral("Column Width Table Select"), 150, 128, names, choice) {}

void CColWidthTableSelectDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 8, 8, QStringLiteral("Select database table to set up column widths from."), nullptr,
               RGB(120, 0, 0));
    PaintNames(painter);
}
