/*
 * Builds the table picker that comes before the column editor: the base class owns the check
 * boxes, the flags and the buttons, while this class supplies the height, the help page and the
 * painted text. The result comes back through the caller's choice array.
 */
#include "setups/CConfigColPropsTableSelectDlg.h"

#include "core/COrdersApp.h"
#include "platform/os/WindowHelp.h"
#include "setups/CConfigColPropsDlg.h"
#include "toolkit/DrawingHelpers.h"

#include <QPainter>

CConfigColPropsTableSelectDlg::CConfigColPropsTableSelectDlg(QWidget *parent,
                                                             const QString names[TableChoice::kBoxes],
                                                             int *choice)
    : CTableChoiceDlg(parent, QStringLiteral("Config Column Properties Table Select"), 154, 130, names,
                      choice) {
    // The choice leads into the column editor, whose page says what it changes.
    SetWindowHelp(this, {QString::number(CConfigColPropsDlg::kHelpContext), QString()});
}

// The picture is left out when there is no application object or no bitmap at index 1; the text
// and the names are still painted.
void CConfigColPropsTableSelectDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (const QPixmap *setup = AfxGetApp() ? AfxGetApp()->ButtonFaces().Bitmap(1) : nullptr)
        painter.drawPixmap(7, 6, *setup);
    DrawTextAt(&painter, 55, 8, QStringLiteral("Select database table to set up with new"), nullptr,
               RGB(120, 0, 0));
    DrawTextAt(&painter, 55, 20, QStringLiteral("column configurations, or defrag table."), nullptr,
               RGB(120, 0, 0));
    PaintNames(painter);
}
