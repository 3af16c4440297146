/*
 * Gives the picture form a memo text box with its own zoom and print commands. Between record and
 * box stands m_strMemo: ShowStoredMemo fills it from the stored value and shows it, and WriteMemo
 * takes the box's text back and sets the field. WriteMemo acts only when m_bMemoChanged is set,
 * which the box's change signal does, so loading text must keep that signal quiet.
 * FindSpecialColumns has to run before CreatePanels, because the memo's column number decides
 * whether its buttons and box appear.
 */
#include "forms/master/CEmployView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/PlainTextBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CPictureWnd.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/DrawingHelpers.h"

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {
constexpr UINT kPictureWndId = 32940;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
} // namespace

CEmployView::CEmployView() : CPictureFormView(MasterForm::Employees, kPictureWndId) {
    AddCommand(ID_ZOOM_TEXT, [this] { OnZoomText(); });
    AddCommand(ID_PRINT_TEXT, [this] { OnPrintText(); });
    // Save Picture arms the resize note in Categories only.
    AddCommand(ID_SAVE_PICTURE, ResizeNote::Keep, [this] { OnSavePicture(); });
    // The memo box of the form: multi-line, both scroll bars, Enter starts a new line.
    m_wndMemo = new PlainTextBox(this);
    // Dialog units, turned into pixels. This first size matters even though PlaceMemo moves the
    // box later: the client area is measured from it.
    m_wndMemo->setGeometry(MapDialogRect(QRect(169, 47, 125, 59)));
    m_wndMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_wndMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wndMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wndMemo->setReadOnly(true);
    // Routes the box's focus events through eventFilter, which is how OnMemoSetFocus gets called.
    m_wndMemo->installEventFilter(this);
    QObject::connect(m_wndMemo, &QPlainTextEdit::textChanged, this, [this] { OnMemoChange(); });
}

void CEmployView::FindSpecialColumns() {
    const SpecialFields found = FindFields();
    m_nMemoField = found.memo;
    m_strMemoCaption = found.memoCaption;
}

void CEmployView::CreatePanels() {
    if (HasMemoField()) {
        const ButtonBitmaps &bitmaps = AfxGetApp()->ButtonFaces();
        m_pZoomTextBtn = new CBitmapCmdButton(this, ID_ZOOM_TEXT, {96, 173, 176, 196}, 35, 34, bitmaps);
        m_pPrintTextBtn = new CBitmapCmdButton(this, ID_PRINT_TEXT, {96, 201, 176, 224}, 37, 36, bitmaps);
    }
    CPictureFormView::CreatePanels();
    PlaceMemo();
}

void CEmployView::PlaceMemo() {
    // The constructor makes the box for every table, so one without a memo column has to hide it
    // here.
    if (!HasMemoField()) {
        m_wndMemo->hide();
        return;
    }
    // The box is not shown yet, so its viewport has no size of its own: the client area as created is the
    // box inside its frame, less the scroll bars it always shows.
    const QRect inside = m_wndMemo->contentsRect();
    // Must be measured before the setGeometry below, which replaces the size the box was created
    // with.
    m_rcMemoClient = QRect(0, 0, inside.width() - m_wndMemo->verticalScrollBar()->sizeHint().width(),
                           inside.height() - m_wndMemo->horizontalScrollBar()->sizeHint().height());
    const QRect wide(5, 41, width() - 15, 124);
    m_rcMemoZoomed = wide;
    // Beside a picture the box starts at x 303 and its width follows the measured client area.
    // Without one, normal and zoomed places are the same, so zooming does not move it. The wide
    // place uses the view's width at the time of this call.
    m_rcMemoNormal = HasPictureField() ? QRect(303, 40, m_rcMemoClient.width() + 57, 127) : wide;
    m_wndMemo->setGeometry(m_rcMemoNormal);
    m_wndMemo->update();
}

void CEmployView::UpdatePanelButtons() {
    CPictureFormView::UpdatePanelButtons();
    // Typing is taken only where the grid can save it.
    m_wndMemo->setReadOnly(!m_pGrid->IsEditing());
}

void CEmployView::DrawPanelCaptions(QPainter &painter) {
    // The picture panel is hidden while the memo is zoomed, so its caption turns grey.
    if (HasPictureField())
        DrawTextAt(&painter, 90, 7, m_strPictureCaption, nullptr, m_bMemoZoomed ? kLightGrey : kBlack);
    if (!HasMemoField())
        return;
    // Gives 25 beside a picture (40 - 15) and 26 without one (41 - 15). The caption's x is then
    // 305 or 60, and 55 when zoomed beside a picture.
    const int y = m_rcMemoNormal.y() - 15;
    if (!HasPictureField())
        DrawTextAt(&painter, m_rcMemoNormal.x() + 55, y, m_strMemoCaption, nullptr, kBlack);
    else
        DrawTextAt(&painter, m_bMemoZoomed ? 55 : m_rcMemoNormal.x() + 2, y, m_strMemoCaption, nullptr,
                   kBlack);
}

void CEmployView::OnMemoSetFocus() {
    if (m_pPictureWnd)
        m_pPictureWnd->RestoreSize();
}

void CEmployView::OnMemoChange() {
    m_bMemoChanged = true;
}

bool CEmployView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_wndMemo && event->type() == QEvent::FocusIn)
        OnMemoSetFocus();
    // The event is passed on, so the box still gets its focus as usual.
    return CPictureFormView::eventFilter(watched, event);
}

void CEmployView::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strMemo = m_wndMemo->toPlainText();
        return;
    }
    // setPlainText emits textChanged. Unblocked, merely showing a record would set m_bMemoChanged
    // and make OwnDataPending report unsaved data.
    const QSignalBlocker quiet(m_wndMemo);
    m_wndMemo->setPlainText(m_strMemo);
}

void CEmployView::OnZoomText() {
    m_bMemoZoomed = !m_bMemoZoomed;
    if (!m_pGrid)
        return;
    ShowPicturePanel(!m_bMemoZoomed && HasPictureField());
    if (HasMemoField())
        m_wndMemo->setGeometry(m_bMemoZoomed ? m_rcMemoZoomed : m_rcMemoNormal);
    update();
}

void CEmployView::OnPrintText() {
    if (!m_pGrid)
        return;
    // Prints what the box holds now, including typing not yet saved. Empty text and the word NULL
    // in any case print nothing.
    UpdateData(true);
    if (m_strMemo.isEmpty() || m_strMemo.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return;
    COrdersApp &app = *AfxGetApp();
    CMainFrame *frame = app.MainFrame();
    if (!frame)
        return;
    // The text goes by way of the clipboard, replacing what was there. The frame's line and report
    // settings are set before PasteIntoReport is called.
    m_wndMemo->selectAll();
    m_wndMemo->copy();
    frame->m_bPrintDottedLines = true;
    frame->m_bPrintSolidLines = frame->m_bPrintColHeaderSepLines = frame->m_bPrintColSepLines =
        frame->m_bPrintNoGridLines = false;
    app.Printing().SetSmallPrintFonts(false);
    frame->m_nRequestedReportKind = RK_PASTED_TEXT;
    frame->PasteIntoReport();
}

void CEmployView::ShowStoredMemo(bool none) {
    if (!HasMemoField())
        return;
    // Cleared first, so that no record, a missing value and a null all show an empty box.
    m_strMemo.clear();
    if (const std::optional<COleVariant> value = none ? std::nullopt : StoredValue(m_nMemoField);
        value && !value->IsNull())
        m_strMemo = value->ToString();
    UpdateData(false);
}

void CEmployView::WriteMemo() {
    // An untouched memo leaves the field alone when the record is saved.
    if (!m_bMemoChanged || !HasMemoField())
        return;
    UpdateData(true);
    // An emptied memo holds nothing, as one never written.
    m_pSet->SetFieldValue(m_nMemoField,
                          m_strMemo.isEmpty() ? COleVariant::Null() : COleVariant(m_strMemo, VT_BSTRT));
}

void CEmployView::DropOwnChanges() {
    CPictureFormView::DropOwnChanges();
    // Until the box changes again, WriteMemo does nothing and only a changed picture counts as
    // pending.
    m_bMemoChanged = false;
}
