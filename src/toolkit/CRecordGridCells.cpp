// The record grid's cell editors. Making one costs more than anything else the grid does on opening,
// so a row's cells are made only once the row lies in view: at once for the rows the windows around the
// grid leave uncovered, the others when a window around it grows, moves or scrolls them into view.
#include "toolkit/CRecordGrid.h"

#include "toolkit/CGridCell.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

using namespace GridGeometry;

CGridCell *CRecordGrid::MakeCell(int row, int col) {
    const QRect rect = CellRect(row, col).translated(kClientEdge, kClientEdge);
    return new CGridCell(m_pCellLayer, this, m_pParent, rect.x(), rect.y(), rect.width() + 1,
                         rect.height() + 1, row, col, m_nID);
}

// The part of the grid inside every window it lies in, in its own coordinates; what lies outside cannot
// be on screen, whether the windows are shown yet or not.
QRect CRecordGrid::PartInView() const {
    QRect part = rect();
    for (const QWidget *outer = parentWidget(); outer; outer = outer->parentWidget()) {
        part &= QRect(mapFrom(outer, QPoint(0, 0)), outer->size());
        if (outer->isWindow())
            break;
    }
    return part;
}

// True when cells were made.
bool CRecordGrid::MakeRowsInView() {
    const QRect part = PartInView();
    bool made = false;
    for (int row = 0; row < m_nRows; ++row) {
        const QRect band = CellRect(row, 0).translated(kClientEdge, kClientEdge);
        if (m_bRowMade[row] || band.bottom() < part.top() || band.top() > part.bottom())
            continue;
        m_bRowMade[row] = true;
        made = true;
        for (int col = 0; col < m_nVisibleCols; ++col) {
            m_pCells[row][col] = MakeCell(row, col);
            if (m_bWindowBuilt)
                m_pCells[row][col]->show();
        }
    }
    return made;
}

bool CRecordGrid::AllRowsMade() const {
    return std::all_of(m_bRowMade, m_bRowMade + m_nRows, [](bool made) { return made; });
}

void CRecordGrid::WatchWindowsAround(bool on) {
    for (QWidget *around = this; around; around = around->parentWidget()) {
        if (on)
            around->installEventFilter(this);
        else
            around->removeEventFilter(this);
        if (around->isWindow())
            break;
    }
}

bool CRecordGrid::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        MakeRowsComingIntoView();
    return QWidget::eventFilter(watched, event);
}

// The new cells take their rows' state; an operation under way gives it them when it ends.
void CRecordGrid::MakeRowsComingIntoView() {
    if (AllRowsMade()) {
        WatchWindowsAround(false);
        return;
    }
    const bool focusCellMissing = FocusRow() >= 0 && FocusCol() >= 0 && !m_pCells[FocusRow()][FocusCol()];
    if (!MakeRowsInView() || InOperation())
        return;
    OnOperationEnd();
    // The focus the grid asked for while its cell was out of view, unless it went elsewhere since.
    const QWidget *focus = QApplication::focusWidget();
    if (focusCellMissing && (!focus || isAncestorOf(focus)) && !m_bFocusPending &&
        FocusSerial() == LatestFocusSerial())
        FocusCurrentCell();
}
