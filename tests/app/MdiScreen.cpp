#include "MdiScreen.h"

#include <QElapsedTimer>
#include <QSize>
#include <QThread>

#include <algorithm>

namespace {

// A point of the MDI area no form covers in a frame as large as the screen: left of the status bar's
// top and right of the widest form.
constexpr int kCornerInset = 10;
constexpr int kStatusBarAllowance = 40;
// A grid line is a dot on every second pixel; this many dots in a row make one.
constexpr int kDotsPerLine = 20;
constexpr quint32 kBlack = 0x000000;
constexpr quint32 kWhite = 0xFFFFFF;
// A current cell is at least this large; smaller runs of its colour are letters of a grid's title.
const QSize kSmallestCell(10, 8);
// A point of the form no control covers in a child window as large as its form: its bottom right.
constexpr int kFormCornerInset = 20;
// Two items of the menu bar stand further apart than two words of one item's text.
constexpr int kMenuItemGap = 9;
// A window icon's side: gold pixels this close to an icon's first one are that icon's.
constexpr int kIconSide = 16;
// Text is drawn darker than this in each colour, over a light bar.
constexpr quint32 kInkLevel = 0x80;

bool IsInk(quint32 colour) {
    return ((colour >> 16) & 0xFF) < kInkLevel && ((colour >> 8) & 0xFF) < kInkLevel &&
           (colour & 0xFF) < kInkLevel;
}

} // namespace

bool MdiScreen::Load(const QString &screenFile, const QRect &frame) {
    *this = MdiScreen();
    m_frame = frame;
    if (!m_screen.Load(screenFile) || !m_screen.Rect().contains(frame) || !FindMdiArea())
        return false;
    FindFormTiles();
    FindChild();
    return true;
}

MdiScreen MdiScreen::WaitFor(const QString &screenFile, const QRect &frame, int timeoutMs,
                             const std::function<bool(const MdiScreen &)> &shown) {
    MdiScreen screen;
    QElapsedTimer clock;
    clock.start();
    do {
        if (screen.Load(screenFile, frame) && shown(screen))
            break;
        QThread::msleep(200);
    } while (clock.elapsed() < timeoutMs);
    return screen;
}

bool MdiScreen::FindMdiArea() {
    const int x = m_frame.right() - kCornerInset;
    m_background = m_screen.Pixel(x, m_frame.bottom() - kStatusBarAllowance);
    for (int y = m_frame.top(); y < m_frame.bottom(); ++y)
        if (m_screen.Pixel(x, y) == m_background) {
            m_mdiTop = y;
            return true;
        }
    return false;
}

// The bar runs in one colour along the frame's top rows, down to its border line.
QList<QRect> MdiScreen::MenuBarItems() const {
    const int x = m_frame.right() - kCornerInset, top = m_frame.top();
    const quint32 bar = m_screen.Pixel(x, top);
    int bottom = top;
    while (bottom + 1 < m_mdiTop && m_screen.Pixel(x, bottom + 1) == bar)
        ++bottom;
    auto inkColumn = [&](int column) {
        for (int y = top; y <= bottom; ++y)
            if (IsInk(m_screen.Pixel(column, y)))
                return true;
        return false;
    };
    QList<QRect> items;
    int gap = kMenuItemGap;
    for (int column = m_frame.left(); column <= m_frame.right(); ++column) {
        if (!inkColumn(column)) {
            ++gap;
            continue;
        }
        if (gap >= kMenuItemGap)
            items << QRect(column, top, 1, bottom - top + 1);
        else
            items.last().setRight(column);
        gap = 0;
    }
    return items;
}

void MdiScreen::FindFormTiles() {
    auto tileColumn = [this](int x) {
        for (int y = m_frame.top(); y < m_mdiTop; ++y)
            if (m_screen.Pixel(x, y) == kFormTileColour)
                return true;
        return false;
    };
    bool inTile = false;
    for (int x = m_frame.left(); x <= m_frame.right(); ++x) {
        const bool tile = tileColumn(x);
        if (tile && !inTile)
            m_tiles << x;
        inTile = tile;
    }
}

// The child's title bar runs along the area's top rows and its left border down the area's left edge.
void MdiScreen::FindChild() {
    const int row = m_mdiTop + 3, column = m_frame.left() + 3;
    const int right = RowEnd(row);
    int bottom = m_frame.bottom() - kStatusBarAllowance;
    while (bottom > m_mdiTop && m_screen.Pixel(column, bottom) == m_background)
        --bottom;
    if (right > column && bottom > row)
        m_child = QRect(QPoint(m_frame.left(), m_mdiTop), QPoint(right, bottom));
}

bool MdiScreen::IsDottedRow(int y) const {
    int dots = 0;
    for (int x = m_child.left(); x < m_child.right(); ++x) {
        if (m_screen.Pixel(x, y) == kBlack && m_screen.Pixel(x + 1, y) == kWhite) {
            if (++dots >= kDotsPerLine)
                return true;
            ++x;
        } else {
            dots = 0;
        }
    }
    return false;
}

int MdiScreen::DottedRows() const {
    int rows = 0;
    for (int y = m_child.top(); y <= m_child.bottom(); ++y)
        rows += IsDottedRow(y);
    return rows;
}

QPoint MdiScreen::TileMiddle(int x) const {
    constexpr int kInset = 3;
    int top = -1, bottom = -1;
    for (int y = m_frame.top(); y < m_mdiTop; ++y)
        if (m_screen.Pixel(x + kInset, y) == kFormTileColour) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    return top < 0 ? QPoint() : QPoint(x + kInset * 2, (top + bottom) / 2);
}

QPoint MdiScreen::FormOrigin() const {
    if (m_child.isEmpty())
        return {};
    const quint32 face =
        m_screen.Pixel(m_child.right() - kFormCornerInset, m_child.bottom() - kFormCornerInset);
    int top = m_child.top();
    while (top < m_child.bottom() && m_screen.Pixel(m_child.center().x(), top) != face)
        ++top;
    int left = m_child.left();
    while (left < m_child.right() && m_screen.Pixel(left, top + 2) != face)
        ++left;
    return top < m_child.bottom() && left < m_child.right() ? QPoint(left, top) : QPoint();
}

// The run of the current cell's colour right and down from its top left corner.
QRect MdiScreen::CellAt(int x, int y) const {
    int right = x;
    while (right < m_child.right() && m_screen.Pixel(right + 1, y) == kCurrentCellColour)
        ++right;
    int bottom = y;
    while (bottom < m_child.bottom() && m_screen.Pixel(x, bottom + 1) == kCurrentCellColour)
        ++bottom;
    return QRect(QPoint(x, y), QPoint(right, bottom));
}

QList<QRect> MdiScreen::CurrentCells() const {
    QList<QRect> cells;
    QList<QRect> runs;
    for (int y = m_child.top(); y <= m_child.bottom(); ++y)
        for (int x = m_child.left(); x <= m_child.right(); ++x) {
            if (m_screen.Pixel(x, y) != kCurrentCellColour ||
                std::any_of(runs.begin(), runs.end(), [&](const QRect &run) { return run.contains(x, y); }))
                continue;
            const QRect run = CellAt(x, y);
            runs << run;
            if (run.width() >= kSmallestCell.width() && run.height() >= kSmallestCell.height())
                cells << run;
        }
    return cells;
}

int MdiScreen::RowEnd(int y) const {
    int right = m_frame.right() - kCornerInset;
    while (right > m_frame.left() && m_screen.Pixel(right, y) == m_background)
        --right;
    return right;
}

QList<QPoint> MdiScreen::FormIcons() const {
    QList<QPoint> icons;
    const auto known = [&icons](int x, int y) {
        return std::any_of(icons.begin(), icons.end(), [&](const QPoint &icon) {
            return std::abs(x - icon.x()) < kIconSide && y - icon.y() < kIconSide;
        });
    };
    for (int y = m_mdiTop; y <= m_frame.bottom(); ++y)
        for (int x = m_frame.left(); x < m_frame.right(); ++x)
            if (m_screen.Pixel(x, y) == kFormIconColour && !known(x, y))
                icons << QPoint(x, y);
    return icons;
}
