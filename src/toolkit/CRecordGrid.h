// The data-sheet window every table form and the security dialogs show one recordset in: row layout
// (records in rows) or form layout (one record, a field a line). It paints the state of its
// RecordGridCore and turns the cells' keys and clicks and its scroll bars into the core's calls; the
// owner talks to it through the core's members and operations and hears from it by the grid messages.
#pragma once

#include "platform/ui/CMessageTarget.h"
#include "platform/ui/Logfont.h"
#include "toolkit/RecordGridCore.h"

#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QWidget>

class CCaptionLabel;
class CGridCell;
class QScrollBar;

class CRecordGrid : public QWidget, public CMessageTarget, public RecordGridCore {
    Q_OBJECT
public:
    // pParent receives the grid messages (it must be a CMessageTarget); pSet must stay open until the
    // grid is deleted, which may still save a pending edit. Without pSet the grid has no window content.
    CRecordGrid(QWidget *pParent, UINT nID, int x, int y, CDaoRecordset *pSet, int nRows, int *pSettings,
                int nHiddenFields, int nRecordMode, QString *pHeadings, bool bBrowseOnly, int nFormFieldWidth,
                int nMaxFormFields, int nWidthExtra);
    ~CRecordGrid() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // -1 gives the focus back to the current cell; returns the window that had the focus.
    QWidget *SetCurrentColumn(int col);

    static LOGFONT InitLogFont(int weight);

    // Null for a row not yet in view: its cells are made when it comes into view.
    CGridCell *m_pCells[GridGeometry::kMaxRows][GridGeometry::kMaxFields] = {};
    CCaptionLabel *m_pHeaderLabels[GridGeometry::kMaxFields] = {};
    CCaptionLabel *m_pRowSelectors[GridGeometry::kMaxRows] = {};
    CCaptionLabel *m_pCornerLabel = nullptr;
    CCaptionLabel *m_pTitleLabel = nullptr;
    CCaptionLabel *m_pHintLabel = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void OnOperationBegin() override;
    void OnOperationEnd() override;

private:
    void CreateCellLayer();
    void CreateRowLayout();
    void CreateFormLayout();
    void CreateScrollBars();
    void OnScrollAction(QScrollBar *bar, int action);
    void ShowCells(bool placed);
    bool ShowCell(int row, int col, bool placed);
    static bool SameText(const QString &shown, const QString &state);
    void PostApplyTexts();
    static QEvent::Type ApplyTextsEvent();
    void ShowFocus();
    void OnFocusChanged(QWidget *now);
    void FocusCurrentCell();
    bool InActiveChildWindow() const;
    void ShowLabels(bool placed);
    void ShowScrollBars();
    void PaintRowLines(QPainter &painter);
    void PaintFormLines(QPainter &painter);
    QPoint ToWindow(const QPoint &client) const;
    CGridCell *MakeCell(int row, int col);
    QRect PartInView() const;
    bool MakeRowsInView();
    void MakeRow(int row);
    CGridCell *MadeCell(int row, int col);
    bool AllRowsMade() const;
    void WatchWindowsAround(bool on);
    void MakeRowsComingIntoView();
    LRESULT OnCellClick(int row, int col);

    QFont m_boldFont;
    QFont m_normalFont;
    QPixmap m_selectorBitmap;
    // The cells' parent over the grid's whole window: their font and white palette, set once.
    QWidget *m_pCellLayer = nullptr;
    QScrollBar *m_pRecordScrollBar = nullptr;
    QScrollBar *m_pFieldScrollBar = nullptr;
    unsigned m_nShownFocusSerial = 0;
    unsigned m_nShownLayoutSerial = 0;
    bool m_bFocusPending = false;
    bool m_bTextsPosted = false;
    bool m_bWindowBuilt = false;
    bool m_bFirstPaint = true;
    bool m_bRowMade[GridGeometry::kMaxRows] = {};
    QMetaObject::Connection m_focusWatch;
};
