#include "toolkit/CGridCell.h"

#include "platform/ui/CMessageTarget.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CellValidator.h"
#include "toolkit/GridMessages.h"

#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace {

// The virtual key of the keys the cell treats on its own; 0 for every other key.
UINT VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

} // namespace

CGridCell::CGridCell(QWidget *gridWindow, CMessageTarget *grid, CMessageTarget *owner, int x, int y, int w,
                     int h, int row, int col, UINT gridId, const QFont *font)
    : QLineEdit(gridWindow), m_nRow(row), m_nCol(col), m_nGridID(gridId), m_pGrid(grid), m_pOwner(owner) {
    setFrame(false);
    // Read-only, the pointer keeps its shape over the cells.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Cells are reached through the grid, not by Tab.
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(x, y, qMax(0, w - 1), qMax(0, h - 1));
    if (font)
        setFont(*font);
    connect(this, &QLineEdit::textEdited, this, [this] { m_bModified = true; });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        m_shownText = now;
        if (!m_bApplyingShownText)
            m_bTextTouched = true;
    });
    // Whatever moves the caret or selects (typing, a click, the focus, a text set) is seen here.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { m_bAtStart = false; });
    connect(this, &QLineEdit::selectionChanged, this, [this] { m_bAtStart = false; });
    // Inside a grid the white and black come from the grid's cell layer, with no work per cell.
    if (!InheritsWhite())
        setPalette(OwnColours(kWhite, Qt::black));
    if (row == 0 && col == 0 && grid) {
        setFocus();
        m_bCurrent = true;
        SetHighlight(true);
    }
}

void CGridCell::ShowText(const QString &text) {
    m_shownText = text;
    m_bTextPending = true;
}

void CGridCell::ApplyShownText() {
    if (!m_bTextPending)
        return;
    m_bTextPending = false;
    m_bApplyingShownText = true;
    TakeAnyLength(m_shownText);
    QLineEdit::setText(m_shownText);
    setCursorPosition(0);
    m_bApplyingShownText = false;
    m_bAtStart = true;
}

// A selection the cell's focus made stays painted after the focus went where no focus-out reached it.
void CGridCell::ShowFromStart() {
    if (m_bTextPending)
        return;
    if (hasSelectedText())
        deselect();
    if (cursorPosition() != 0)
        setCursorPosition(0);
    m_bAtStart = true;
}

bool CGridCell::ShowsAsItIs(const GridCellState &state) const {
    return m_bAtStart && !m_bTextPending && !state.current && !m_bCurrent &&
           m_shownText.constData() == state.text.constData() && m_shownText.size() == state.text.size() &&
           m_bModified == state.modified && (m_crBack == kHighlight) == state.highlighted &&
           m_bEditable == state.editable;
}

void CGridCell::setText(const QString &text) {
    m_bTextPending = false;
    m_shownText = text;
    m_bTextTouched = true;
    TakeAnyLength(text);
    QLineEdit::setText(text);
}

// The cell shows and keeps whatever the field holds, memos included. The limit is lifted only when a
// text or typing needs it: lifting it lays the text out again, which a page of new cells would pay
// two hundred times.
void CGridCell::TakeAnyLength(const QString &text) {
    if (text.size() > maxLength())
        setMaxLength(std::numeric_limits<int>::max());
}

// Whatever reaches the cell (a paint, the focus, a key, a click) finds the text it shows laid out;
// only what making, placing and colouring a cell sends it leaves the text waiting for the paint.
bool CGridCell::event(QEvent *event) {
    if (!LeavesTextWaiting(event->type()))
        ApplyShownText();
    return QLineEdit::event(event);
}

bool CGridCell::LeavesTextWaiting(QEvent::Type type) {
    switch (type) {
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::PaletteChange:
    case QEvent::ReadOnlyChange:
    case QEvent::CursorChange:
        return true;
    default:
        return false;
    }
}

void CGridCell::SetHighlight(bool on) {
    m_crBack = on ? kHighlight : kWhite;
    update();
}

void CGridCell::SetEditable(bool editable) {
    m_bEditable = editable;
    if (editable)
        setMaxLength(std::numeric_limits<int>::max());
    setReadOnly(!editable);
}

bool CGridCell::InheritsWhite() const {
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    return inherited.color(QPalette::Base) == ToQColor(kWhite) &&
           inherited.color(QPalette::Text) == Qt::black;
}

void CGridCell::paintEvent(QPaintEvent *event) {
    QLineEdit::paintEvent(event);
    if (m_crBack == kHighlight)
        PaintHighlight();
}

// The current cell moves with every record move, and a palette change per move costs more than the
// move itself: the cell is painted black on white as always and then mapped, channel by channel, to
// white on the highlight colour. The map is linear, so the edges of the letters blend as they would
// have been drawn white on the highlight.
void CGridCell::PaintHighlight() {
    const QColor highlight = ToQColor(kHighlight);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(rect(), Qt::white); // white on black
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(rect(), QColor(255 - highlight.red(), 255 - highlight.green(), 255 - highlight.blue()));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillRect(rect(), highlight);
}

QPalette CGridCell::OwnColours(COLORREF back, const QColor &text) {
    QPalette colours;
    colours.setColor(QPalette::Base, ToQColor(back));
    colours.setColor(QPalette::Text, text);
    return colours;
}

void CGridCell::keyPressEvent(QKeyEvent *event) {
    OnKeyDown(VirtualKeyOf(event->key()), event);
}

void CGridCell::OnKeyDown(UINT vk, QKeyEvent *event) {
    m_ptPrevCaret = m_ptCaret;
    m_ptCaret = QPoint(cursorPosition(), 0);
    // A Delete never counts as a caret that did not move.
    if (vk == VK_DELETE)
        m_ptCaret.rx() += 1;
    if (m_ptCaret == m_ptPrevCaret && m_bTyping) {
        const bool atStart = m_ptCaret.x() == 0 && vk == VK_LEFT;
        const bool pastStart = m_ptCaret.x() > 0 && vk == VK_RIGHT;
        if (atStart || pastStart || text().isEmpty())
            m_bTyping = false;
    }

    const bool vertical = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT;
    const bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    if (vertical || (horizontal && !m_bTyping)) {
        const LPARAM repeat = LPARAM(1) << 16;
        const LPARAM flags = LPARAM(event->nativeScanCode() & 0xFFFF);
        SendMessage(m_pGrid, WM_CELL_KEY, vk, repeat | flags);
        return;
    }
    if (!m_bEditable)
        return;
    if (event->matches(QKeySequence::Paste) && RefusesPaste(QGuiApplication::clipboard()->text()))
        return;
    // Home, End and every key that types a character start typing; Delete types none.
    if (vk == VK_HOME || vk == VK_END || (vk != VK_DELETE && !event->text().isEmpty()))
        m_bTyping = true;
    SetHighlight(false);
    QLineEdit::keyPressEvent(event);
}

bool CGridCell::RefusesPaste(const QString &text) {
    if (text.size() > CellValidator::kMaxMemoLength) {
        AfxMessageBox(QStringLiteral("The text to paste is %1 characters long, more than any field holds "
                                     "(%2 characters) !!\nNothing has been pasted.")
                          .arg(text.size())
                          .arg(CellValidator::kMaxMemoLength),
                      MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    if (text.contains(QChar(u'\0'))) {
        AfxMessageBox(QStringLiteral("The text to paste holds a NUL character, which no field can keep !!\n"
                                     "Nothing has been pasted."),
                      MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    return false;
}

void CGridCell::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const LRESULT refused = SendMessage(m_pGrid, WM_CELL_CLICK, WPARAM(m_nRow), LPARAM(m_nCol));
    if (!refused) {
        if (!m_bEditable)
            SetHighlight(true);
        m_bTyping = m_crBack == kWhite;
        if (m_bEditable)
            QLineEdit::mousePressEvent(event);
    }
    SendMessage(m_pOwner, WM_GRID_ACTIVATED, m_nGridID, 0);
}

void CGridCell::mouseReleaseEvent(QMouseEvent *event) {
    // The middle button pastes the desktop's selection.
    if (event->button() == Qt::MiddleButton && m_bEditable && !isReadOnly() &&
        RefusesPaste(QGuiApplication::clipboard()->text(QClipboard::Selection)))
        return;
    QLineEdit::mouseReleaseEvent(event);
}

void CGridCell::dropEvent(QDropEvent *event) {
    if (event->mimeData() && RefusesPaste(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void CGridCell::mouseDoubleClickEvent(QMouseEvent *event) {
    // No word is selected: a double click only tells the grid, for hyperlink fields.
    const QString shown = text();
    if (event->button() == Qt::LeftButton && m_bEditable && !shown.isEmpty() &&
        shown != QLatin1String("NULL"))
        SendMessage(m_pGrid, WM_GRID_DBLCLK, WPARAM(m_nCol), 0);
}

void CGridCell::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    m_ptCaret = QPoint(cursorPosition(), 0);
    m_ptPrevCaret = m_ptCaret;
}

// Tab and Shift+Tab stay in the grid and go to the next or previous field, as the highlight shows;
// handed to the window they would leave the focus on a control that shows none.
bool CGridCell::focusNextPrevChild(bool next) {
    if (!m_pGrid)
        return QLineEdit::focusNextPrevChild(next);
    SendMessage(m_pGrid, WM_CELL_KEY, next ? VK_TAB : VK_BACKTAB, 0);
    return true;
}

void CGridCell::focusOutEvent(QFocusEvent *event) {
    m_bTyping = false;
    QLineEdit::focusOutEvent(event);
}
