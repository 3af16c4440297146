// The record grid's cell editors. Making one costs more than anything else the grid does on opening,
// so a row's cells are made only once the row lies in view: at once for the rows the windows around the
// grid leave uncovered, the others when a window around it grows, moves or scrolls them into view, or
// when the current cell moves into one and takes the focus.
#include "toolkit/CRecordGrid.h"

#include "toolkit/CGridCell.h"

#include <QEvent>

#include <algorithm>

using namespace GridGeometry;

CGridCell *CRecordGrid::MakeCell(int row, int col) {
    const QRect rect = CellRect(row, col).translated(kClientEdge, kClientEdge);
    return new CGridCell(m_pCellLayer, this, ParentTarget(), rect.x(), rect.y(), rect.width() + 1,
                         rect.height() + 1, row, col, ID());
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
    for (int row = 0; row < Cursor().Rows(); ++row) {
        const QRect band = CellRect(row, 0).translated(kClientEdge, kClientEdge);
        if (m_bRowMade[row] || band.bottom() < part.top() || band.top() > part.bottom())
            continue;
        MakeRow(row);
        made = true;
    }
    return made;
}

// Once the window is built, the cells show the state of theirs at once.
void CRecordGrid::MakeRow(int row) {
    m_bRowMade[row] = true;
    bool textsPending = false;
    for (int col = 0; col < Layout().VisibleCols(); ++col) {
        m_pCells[row][col] = MakeCell(row, col);
        if (!m_bWindowBuilt)
            continue;
        m_pCells[row][col]->show();
        textsPending = ShowCell(row, col, true) || textsPending;
    }
    if (textsPending)
        PostApplyTexts();
}

// The focus never stays behind in another cell because the current one is out of view.
CGridCell *CRecordGrid::MadeCell(int row, int col) {
    if (!m_bRowMade[row])
        MakeRow(row);
    return m_pCells[row][col];
}

bool CRecordGrid::AllRowsMade() const {
    return std::all_of(m_bRowMade, m_bRowMade + Cursor().Rows(), [](bool made) { return made; });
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

void CRecordGrid::MakeRowsComingIntoView() {
    if (AllRowsMade())
        WatchWindowsAround(false);
    else
        MakeRowsInView();
}

// Every operation ends here, a thumb drag's step within the page too: most cells are as they were, and
// a text the state shares with its cell needs no comparing.
void CRecordGrid::ShowCells(bool placed) {
    bool textsPending = false;
    for (int row = 0; row < Cursor().Rows(); ++row)
        for (int col = 0; col < Layout().VisibleCols(); ++col)
            if (m_pCells[row][col])
                textsPending = ShowCell(row, col, placed) || textsPending;
    if (textsPending)
        PostApplyTexts();
    ShowFocus();
}

// True when the cell was given a text to lay out.
bool CRecordGrid::ShowCell(int row, int col, bool placed) {
    CGridCell *cell = m_pCells[row][col];
    const GridCellState &state = Cell(row, col);
    if (placed && cell->ShowsAsItIs(state))
        return false;
    const bool newText = !SameText(cell->text(), state.text);
    if (newText)
        cell->ShowText(state.text);
    else if (!(state.current && cell->IsTyping()))
        cell->ShowFromStart();
    cell->m_bModified = state.modified;
    cell->m_bCurrent = state.current;
    if ((cell->m_crBack == CGridCell::kHighlight) != state.highlighted)
        cell->SetHighlight(state.highlighted);
    if (cell->IsEditable() != state.editable)
        cell->SetEditable(state.editable);
    if (placed)
        return newText;
    const QRect rect = CellRect(row, col).translated(kClientEdge, kClientEdge);
    if (cell->geometry() != rect)
        cell->setGeometry(rect);
    return newText;
}

bool CRecordGrid::SameText(const QString &shown, const QString &state) {
    return (shown.constData() == state.constData() && shown.size() == state.size()) || shown == state;
}
