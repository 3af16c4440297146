#include "toolkit/CRecordGrid.h"

#include "platform/ui/Colors.h"
#include "toolkit/ButtonBitmaps.h"
#include "toolkit/CCaptionLabel.h"
#include "toolkit/CGridCell.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/GridMessages.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>

using namespace GridGeometry;

namespace {
constexpr COLORREF kTitleColour = RGB(0, 0, 120);
constexpr COLORREF kHintColour = RGB(0, 0, 255);
constexpr COLORREF kCaptionColour = RGB(120, 0, 0);

int ParentRight(const QWidget *parent) {
    return parent ? parent->width() : 0;
}
} // namespace

CRecordGrid::CRecordGrid(QWidget *pParent, UINT nID, int x, int y, CDaoRecordset *pSet, int nRows,
                         int *pSettings, int nHiddenFields, int nRecordMode, QString *pHeadings,
                         bool bBrowseOnly, int nFormFieldWidth, int nMaxFormFields, int nWidthExtra)
    : QWidget(pParent), RecordGridCore(dynamic_cast<CMessageTarget *>(pParent), nID, pSet, nRows, pSettings,
                                       nHiddenFields, nRecordMode, pHeadings, bBrowseOnly, nFormFieldWidth,
                                       nMaxFormFields, nWidthExtra, ParentRight(pParent)) {
    SetBoxOwner(this);
    if (!HasWindow()) {
        hide();
        return;
    }
    m_boldFont = FontFromLogfont(InitLogFont(FW_BOLD));
    m_normalFont = FontFromLogfont(InitLogFont(FW_NORMAL));
    // Every page move sets the text of every cell: Latin text needs no shaping, other scripts still get it.
    m_normalFont.setStyleStrategy(
        QFont::StyleStrategy(m_normalFont.styleStrategy() | QFont::PreferNoShaping));
    m_selectorBitmap = ButtonBitmaps::DrawSelectorArrow(ToQColor(GetSysColor(COLOR_BTNFACE)));
    setGeometry(x, y, m_nWidth, m_nHeight);
    CreateCellLayer();
    if (IsFormLayout())
        CreateFormLayout();
    else
        CreateRowLayout();
    CreateScrollBars();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { OnFocusChanged(now); });
    m_bWindowBuilt = true;
    OnOperationEnd();
    show();
    if (!AllRowsMade())
        WatchWindowsAround(true);
}

CRecordGrid::~CRecordGrid() {
    // The cells lose their focus while QWidget's destructor deletes them, after this object is gone.
    disconnect(m_focusWatch);
    WatchWindowsAround(false);
    if (m_bWindowBuilt)
        OnDestroy();
}

LOGFONT CRecordGrid::InitLogFont(int weight) {
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfWeight = weight;
    lf.lfCharSet = 0;           // ANSI_CHARSET
    lf.lfOutPrecision = 1;      // OUT_STRING_PRECIS
    lf.lfClipPrecision = 2;     // CLIP_STROKE_PRECIS
    lf.lfQuality = 1;           // DRAFT_QUALITY
    lf.lfPitchAndFamily = 0x22; // VARIABLE_PITCH | FF_SWISS
    lf.lfFaceName = QStringLiteral("MS Sans Serif");
    return lf;
}

QPoint CRecordGrid::ToWindow(const QPoint &client) const {
    return client + QPoint(kClientEdge, kClientEdge);
}

// Made before the labels and bars, so that they lie above it; its own empty places pass every click and
// paint through to the grid.
void CRecordGrid::CreateCellLayer() {
    m_pCellLayer = new QWidget(this);
    m_pCellLayer->setGeometry(rect());
    m_pCellLayer->setFont(m_normalFont);
    QPalette colours = m_pCellLayer->palette();
    colours.setColor(QPalette::Base, ToQColor(CGridCell::kWhite));
    colours.setColor(QPalette::Text, Qt::black);
    m_pCellLayer->setPalette(colours);
}

void CRecordGrid::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_pCellLayer)
        m_pCellLayer->setGeometry(rect());
}

void CRecordGrid::CreateRowLayout() {
    const QRect title = TitleRect().translated(kClientEdge, kClientEdge);
    m_pTitleLabel = new CCaptionLabel(this, title.x(), title.y(), title.width() + 1, title.height() + 1,
                                      nullptr, TitleText(), kTitleColour, false, 2, 2, FW_BOLD, &m_boldFont);
    if (HasHintLine()) {
        const QRect hint = HintRect().translated(kClientEdge, kClientEdge);
        m_pHintLabel = new CCaptionLabel(this, hint.x(), hint.y(), hint.width() + 1, hint.height() + 1,
                                         nullptr, QString(), kHintColour, false, 2, 2, FW_NORMAL, nullptr);
    }
    const QRect corner = CornerRect(HasHintLine()).translated(kClientEdge, kClientEdge);
    m_pCornerLabel = new CCaptionLabel(this, corner.x(), corner.y(), corner.width() + 1, corner.height() + 1,
                                       nullptr, QString(), kTitleColour, false, 0, 0, FW_NORMAL, nullptr);
    const int textY = HasHeadings() ? 2 : 1;
    for (int col = 0; col < Layout().VisibleCols(); ++col) {
        const QRect header = HeaderRect(col).translated(kClientEdge, kClientEdge);
        m_pHeaderLabels[col] =
            new CCaptionLabel(this, header.x(), header.y(), header.width() + 1, header.height() + 1, nullptr,
                              HeaderCaption(col), kCaptionColour, false, 2, textY, FW_NORMAL, nullptr);
    }
    MakeRowsInView();
    for (int row = 0; row < Cursor().Rows(); ++row) {
        const QRect selector = SelectorRect(row, HasHintLine()).translated(kClientEdge, kClientEdge);
        m_pRowSelectors[row] =
            new CCaptionLabel(this, selector.x(), selector.y(), selector.width() + 1, selector.height() + 1,
                              &m_selectorBitmap, QString(), kTitleColour, false, 0, 0, FW_NORMAL, nullptr);
    }
}

void CRecordGrid::CreateFormLayout() {
    const QRect title = TitleRect().translated(kClientEdge, kClientEdge);
    m_pTitleLabel = new CCaptionLabel(this, title.x(), title.y(), title.width() + 1, title.height() + 1,
                                      nullptr, TitleText(), kTitleColour, false, 2, 2, FW_BOLD, nullptr);
    if (HasHintLine()) {
        const QRect hint = HintRect().translated(kClientEdge, kClientEdge);
        m_pHintLabel = new CCaptionLabel(this, hint.x(), hint.y(), hint.width() + 1, hint.height() + 1,
                                         nullptr, QString(), kHintColour, false, 2, 2, FW_NORMAL, nullptr);
    }
    for (int line = 0; line < Layout().VisibleCols(); ++line) {
        const QRect label = HeaderRect(line).translated(kClientEdge, kClientEdge);
        m_pHeaderLabels[line] =
            new CCaptionLabel(this, label.x(), label.y(), label.width() + 1, label.height() + 1, nullptr,
                              HeaderCaption(line), kCaptionColour, false, 2, 2, FW_NORMAL, nullptr);
        m_pCells[0][line] = MakeCell(0, line);
    }
    m_bRowMade[0] = true;
}

void CRecordGrid::CreateScrollBars() {
    const QSize client = ClientSize();
    const QRect right(kClientEdge + client.width(), kClientEdge, kScrollBarExtent, client.height());
    const QRect bottom(kClientEdge, kClientEdge + client.height(), client.width(), kScrollBarExtent);
    auto make = [this](Qt::Orientation orientation, const QRect &where) {
        auto *bar = new QScrollBar(orientation, this);
        bar->setGeometry(where);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { OnScrollAction(bar, action); });
        return bar;
    };
    if (RecordBar().present)
        m_pRecordScrollBar =
            make(IsFormLayout() ? Qt::Horizontal : Qt::Vertical, IsFormLayout() ? bottom : right);
    if (FieldBar().present)
        m_pFieldScrollBar =
            make(IsFormLayout() ? Qt::Vertical : Qt::Horizontal, IsFormLayout() ? right : bottom);
}

void CRecordGrid::OnScrollAction(QScrollBar *bar, int action) {
    UINT code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        code = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    const int pos = bar->sliderPosition();
    if (bar->orientation() == Qt::Vertical)
        OnVScroll(code, pos);
    else
        OnHScroll(code, pos);
    // The bar shows where the grid went, not where the request pointed.
    ShowScrollBars();
}

LRESULT CRecordGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CELL_KEY:
        return OnCellKey(UINT(wParam));
    case WM_CELL_CLICK:
        return OnCellClick(int(wParam), int(lParam));
    case WM_GRID_DBLCLK:
        return OnCellDblClk(int(wParam));
    default:
        return 0;
    }
}

// The press has given the clicked cell the focus already; a refused click hands it back to the current
// cell, so nothing is typed into a cell the grid did not move to.
LRESULT CRecordGrid::OnCellClick(int row, int col) {
    const LRESULT refused = OnCellClicked(row, col);
    int currentRow, currentCol;
    GetCurrentCell(&currentRow, &currentCol);
    if (currentRow != row || currentCol != col)
        MadeCell(currentRow, currentCol)->setFocus(Qt::OtherFocusReason);
    return refused;
}

QWidget *CRecordGrid::SetCurrentColumn(int col) {
    QWidget *previous = QApplication::focusWidget();
    RecordGridCore::SetCurrentColumn(col);
    return previous;
}

// The user's typing lives in the cell editors until an operation reads it; a cell whose text nobody
// touched still shows what the last operation left in its state.
void CRecordGrid::OnOperationBegin() {
    if (!m_bWindowBuilt)
        return;
    for (int row = 0; row < Cursor().Rows(); ++row)
        for (int col = 0; col < Layout().VisibleCols(); ++col) {
            CGridCell *cell = m_pCells[row][col];
            if (!cell)
                continue;
            GridCellState &state = Cell(row, col);
            if (cell->IsTextTouched()) {
                state.text = cell->text();
                cell->UntouchText();
            }
            state.modified = cell->m_bModified;
            state.highlighted = cell->m_crBack == CGridCell::kHighlight;
        }
}

void CRecordGrid::OnOperationEnd() {
    if (!m_bWindowBuilt)
        return;
    // Cells and labels are moved only after the core gave them other places.
    const bool placed = m_nShownLayoutSerial == LayoutSerial();
    m_nShownLayoutSerial = LayoutSerial();
    ShowCells(placed);
    ShowLabels(placed);
    ShowScrollBars();
    update();
}

// Ahead of the paint the changes asked for: the texts of all the moves made since are laid out once.
void CRecordGrid::PostApplyTexts() {
    if (m_bTextsPosted)
        return;
    m_bTextsPosted = true;
    QCoreApplication::postEvent(this, new QEvent(ApplyTextsEvent()), Qt::HighEventPriority);
}

QEvent::Type CRecordGrid::ApplyTextsEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool CRecordGrid::event(QEvent *event) {
    if (event->type() != ApplyTextsEvent())
        return QWidget::event(event);
    m_bTextsPosted = false;
    for (int row = 0; row < Cursor().Rows(); ++row)
        for (int col = 0; col < Layout().VisibleCols(); ++col)
            if (CGridCell *cell = m_pCells[row][col])
                cell->ApplyShownText();
    return true;
}

// A request of the focus is met only when no later one of another grid has overtaken it (an owner
// that moves the focus into another grid while this one tells it of a click, as after a pick), and
// only while the grid's child window is the active one and the grid is not hidden in it: a form
// re-queried from another one must not take the keys away from it, and a hidden grid's cell cannot
// take them (the main window, active again after a box, handed them on to a widget of another form).
// There the request waits until the focus comes back into the grid.
void CRecordGrid::ShowFocus() {
    if (FocusSerial() == m_nShownFocusSerial)
        return;
    m_nShownFocusSerial = FocusSerial();
    m_bFocusPending = isHidden() || !InActiveChildWindow();
    if (!m_bFocusPending && FocusSerial() == LatestFocusSerial())
        FocusCurrentCell();
}

// The window is active again and Qt has put the focus back where it was; the current cell may have
// moved since (a re-query goes to the first record).
void CRecordGrid::OnFocusChanged(QWidget *now) {
    if (!m_bFocusPending || !now || !isAncestorOf(now))
        return;
    m_bFocusPending = false;
    RecordGridCore::SetCurrentColumn(-1);
}

void CRecordGrid::FocusCurrentCell() {
    if (FocusRow() >= 0 && FocusCol() >= 0 && FocusCol() < Layout().VisibleCols())
        MadeCell(FocusRow(), FocusCol())->setFocus();
}

// Outside a child window Qt itself gives the focus to a window only once it is active.
bool CRecordGrid::InActiveChildWindow() const {
    for (const QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (const auto *child = qobject_cast<const QMdiSubWindow *>(widget))
            return child->windowState().testFlag(Qt::WindowActive);
    return true;
}

void CRecordGrid::ShowLabels(bool placed) {
    auto showText = [](CCaptionLabel *label, const QString &text) {
        if (label)
            label->SetText(text);
    };
    showText(m_pTitleLabel, TitleText());
    showText(m_pHintLabel, HintText());
    for (int col = 0; col < Layout().VisibleCols(); ++col) {
        CCaptionLabel *label = m_pHeaderLabels[col];
        if (!label)
            continue;
        showText(label, HeaderCaption(col));
        if (placed)
            continue;
        const QRect rect = HeaderRect(col).translated(kClientEdge, kClientEdge);
        if (label->geometry() != rect)
            label->setGeometry(rect);
    }
    for (int row = 0; row < Cursor().Rows(); ++row) {
        CCaptionLabel *selector = m_pRowSelectors[row];
        if (!selector || selector->IsBitmapShown() == (row == MarkedRow()))
            continue;
        if (row == MarkedRow())
            selector->ShowBitmap();
        else
            selector->HideBitmap();
    }
}

void CRecordGrid::ShowScrollBars() {
    auto show = [](QScrollBar *bar, const GridScrollBarState &state, int page) {
        if (!bar)
            return;
        const QSignalBlocker blocker(bar);
        bar->setRange(state.minimum, state.maximum);
        bar->setPageStep(page);
        bar->setSliderPosition(state.position);
        bar->setValue(state.position);
    };
    show(m_pRecordScrollBar, RecordBar(), Cursor().Rows());
    show(m_pFieldScrollBar, FieldBar(), Layout().VisibleCols());
}

void CRecordGrid::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_bFirstPaint || !HasWindow())
        return;
    // The owner learns the grid's state when it first appears.
    m_bFirstPaint = false;
    NotifyStateChanged();
    NotifyRecordChanged(0);
}

void CRecordGrid::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect outer = rect();
    DrawFrameLines(&painter, outer.left(), outer.top(), outer.right() + 1, outer.bottom() + 1,
                   RGB(128, 128, 128), RGB(255, 255, 255));
    DrawFrameLines(&painter, outer.left() + 1, outer.top() + 1, outer.right(), outer.bottom(), RGB(0, 0, 0),
                   GetSysColor(COLOR_BTNFACE));
    if (!HasWindow() || !IsPaintEnabled())
        return;
    painter.translate(kClientEdge, kClientEdge);
    painter.fillRect(QRect(QPoint(0, 0), ClientSize()), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    if (IsFormLayout())
        PaintFormLines(painter);
    else
        PaintRowLines(painter);
}

// Dotted lines: one-pixel dots at every second pixel, under the gaps between the cells.
void CRecordGrid::PaintRowLines(QPainter &painter) {
    const bool hint = HasHintLine();
    const int r = kRowHeight;
    const int right = ClientSize().width();
    QList<QPoint> dots;
    for (int k = 1; k <= Cursor().Rows(); ++k) {
        const int y = (hint ? 4 : 3) * r + (k - 1) * (r + 1);
        for (int x = kSelectorWidth; x < right; x += 2)
            dots << QPoint(x, y);
    }
    const int top = FirstDataTop(hint);
    const int bottom = top + Cursor().Rows() * r + Cursor().Rows() - 1;
    int x = kSelectorWidth + FieldWidth(Layout().FirstField());
    for (int col = 0; col < Layout().VisibleCols(); ++col) {
        for (int y = top; y < bottom; y += 2)
            dots << QPoint(x, y);
        if (col + 1 >= Layout().VisibleCols() || Layout().FirstField() + col + 1 >= Layout().FieldCount())
            break;
        const bool lastStep = col == Layout().LastVisibleCol() - 1 && Layout().LastColWidth() != 0;
        x += (lastStep ? Layout().LastColWidth() : FieldWidth(Layout().FirstField() + col + 1)) + 1;
    }
    painter.drawPoints(dots.constData(), int(dots.size()));
}

void CRecordGrid::PaintFormLines(QPainter &painter) {
    const bool hint = HasHintLine();
    const int w = FieldWidth(0);
    QList<QPoint> dots;
    for (int line = 0; line < Layout().VisibleCols(); ++line) {
        const int y = FirstDataTop(hint) + line * (kRowHeight + 1);
        for (int x = w; x < 3 * w - 1; x += 2)
            dots << QPoint(x, y);
    }
    painter.drawPoints(dots.constData(), int(dots.size()));
}
