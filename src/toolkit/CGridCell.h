// The in-place editor of one record-grid cell: a borderless single-line edit that shows the cell's text,
// takes typing only when its field is editable, and hands navigation keys, clicks and double clicks to
// the grid. Typing mode tells the user moving between cells (arrows go to the grid) from the user
// editing the text (Left and Right move the caret); a Left at the start or a Right at the end, pressed
// twice, leaves typing mode. The text is never rewritten: what the user did not touch stays as it was.
#pragma once

#include "platform/ui/Colors.h"
#include "platform/ui/WinTypes.h"
#include "toolkit/GridCellState.h"

#include <QEvent>
#include <QLineEdit>
#include <QPoint>

class CMessageTarget;

class CGridCell : public QLineEdit {
    Q_OBJECT
public:
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kHighlight = RGB(0, 0, 120);

    // gridWindow is the grid's widget (the parent), grid the same grid as a message target, owner the
    // receiver of WM_GRID_ACTIVATED (the grid's owner, or its parent when it has none). The window spans
    // (x, y) to (x + w - 1, y + h - 1); cell (0, 0) starts current and highlighted with the focus.
    CGridCell(QWidget *gridWindow, CMessageTarget *grid, CMessageTarget *owner, int x, int y, int w, int h,
              int row, int col, UINT gridId, const QFont *font = nullptr);

    // The text to show, laid out only when the cell is next painted, focused or handed an event: a page
    // scrolled many times between two paints lays its texts out once. A text wider than the cell shows
    // from its start, as it is read.
    void ShowText(const QString &text);
    // Lays out a text ShowText left pending.
    void ApplyShownText();
    // The text it holds from its start again, unselected, where typing, a text set directly or the focus
    // left the caret on or selected it.
    void ShowFromStart();
    // Whether the cell shows that state already, from its start: not current, now or when last shown,
    // its text the same string and its marks the same, its caret untouched since. A page's other cells
    // are left alone at the end of each operation.
    bool ShowsAsItIs(const GridCellState &state) const;
    // These hide QLineEdit's: the text the cell shows, one still pending included, and a text set
    // directly, which replaces a pending one.
    const QString &text() const { return m_shownText; }
    void setText(const QString &text);
    // Whether the text changed since the grid last showed or read it: by typing, or set directly.
    bool IsTextTouched() const { return m_bTextTouched; }
    void UntouchText() { m_bTextTouched = false; }

    void SetHighlight(bool on);
    void SetEditable(bool editable);
    bool IsEditable() const { return m_bEditable; }
    bool IsTyping() const { return m_bTyping; }

    int m_nRow = 0;
    int m_nCol = 0;
    UINT m_nGridID = 0;
    // The grid's current cell; set and cleared by the grid.
    bool m_bCurrent = false;
    // The user changed the text since the grid last cleared the mark.
    bool m_bModified = false;
    // White, or kHighlight while the cell is current and the user is not typing.
    COLORREF m_crBack = kWhite;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnKeyDown(UINT vk, QKeyEvent *event);
    void PaintHighlight();
    void TakeAnyLength(const QString &text);
    // A text no field could keep is told and not pasted: a paste of megabytes would be laid out for
    // seconds before its save refused it, and a NUL would end the text where it stands.
    static bool RefusesPaste(const QString &text);
    static bool LeavesTextWaiting(QEvent::Type type);
    static QPalette OwnColours(COLORREF back, const QColor &text);
    bool InheritsWhite() const;

    CMessageTarget *m_pGrid = nullptr;
    CMessageTarget *m_pOwner = nullptr;
    bool m_bTyping = false;
    bool m_bEditable = false;
    // What text() gives: kept up to date by every change, so that reading a page of cells costs no
    // call into the editor.
    QString m_shownText;
    bool m_bTextPending = false;
    bool m_bTextTouched = false;
    bool m_bApplyingShownText = false;
    // The caret stands at the start with nothing selected, as ShowFromStart left it.
    bool m_bAtStart = false;
    QPoint m_ptCaret;
    QPoint m_ptPrevCaret;
};
