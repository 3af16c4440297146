/*
 * Runs the editing window of one report, from its first formatting to clipboard and mouse
 * handling. A generated print passes through two stages: AppendReportLine adds text at the end of
 * the document and notes each line's style code and starting block, then ApplyLineStyles chooses a
 * font from the widest line measured and formats the noted lines. Between the two the document has
 * no undo, no layout and an open edit block, so a print has to end with ApplyLineStyles. OnCreate
 * has to run before OnInitialUpdate, which builds the text and heading formats from the fonts set
 * up there.
 */
#include "reports/CReportView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"
#include "platform/ui/UiHost.h"
#include "reports/CReportDoc.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportLineStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

const QString kCourier = QStringLiteral("Courier New");
const QString kLucida = QStringLiteral("Lucida Console");
const QString kTooLargeMessage = QStringLiteral(
    "If this document is too large for normal view,\nthen use \"Preview\" from the \"Report\" menu !!");
const QString kFarTooWideMessage = QStringLiteral(
    "This printout is far too wide for\nprinting or previewing !! The optimum\ncolumn count should equal 192 "
    "for\nprinting in LandScape mode. Reduce the\ncolumn widths from the \"Setup\"\nmenu command to a more "
    "suitable value.");

// Looks at the first family alone, as the formats built here name just one; a format without a
// family gives an empty string, which matches neither report face.
QString FaceOf(const QTextCharFormat &format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Kinds shown in Courier New 11 pixels; every other kind, and a report not made by the generator,
// in Lucida Console 8 pixels.
bool UsesCourier(int kind) {
    // Kind -1, which a view has when no report was requested, falls through to the default and so
    // gets no Courier.
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 9:
        return true;
    default:
        return false;
    }
}

// Qt's layout of a document without a page height never ends once the text passes its largest
// coordinate (about 8.4 million pixels, some 600,000 report lines), so the view lays the report out in
// pages just short of that. A line crossing a page's end moves down by at most a line.
constexpr qreal kLayoutPageHeight = 8000000;

} // namespace

// Registers the view with the document, and gives the append cursor a valid document from the
// start, though BeginAppending replaces it for each print.
CReportView::CReportView(CReportDoc &document, QWidget *parent)
    : QTextEdit(parent), m_pDocument(&document), m_appendCursor(document.Document()) {
    setObjectName(QStringLiteral("ReportView"));
    setDocument(document.Document());
    setLineWrapMode(QTextEdit::NoWrap);
    // The page size is set after the document is attached to the editor. A page size not yet set
    // has a negative width, which std::max turns into 0.
    document.Document()->setPageSize(
        QSizeF(std::max<qreal>(0, document.Document()->pageSize().width()), kLayoutPageHeight));
    setAcceptRichText(true);
    document.SetView(this);
    if (COrdersApp *app = AfxGetApp())
        m_bSmallFonts = app->Printing().SmallPrintFonts();
}

// The back pointer is cleared only if it still names this view, so a view registered later stays
// registered. m_pDocument is null here if the document was destroyed first.
CReportView::~CReportView() {
    if (m_pDocument && m_pDocument->GetView() == this)
        m_pDocument->SetView(nullptr);
}

void CReportView::OnCreate(CMainFrame *frame) {
    if (frame) {
        m_bUnderlineGrid = frame->m_bPrintSolidLines;
        m_nReportKind = frame->m_nRequestedReportKind;
        // The request is used up by the view that takes it; left in place, the next view created
        // would take over this report's kind.
        frame->m_nRequestedReportKind = -1;
    }
    m_lfDisplay = BaseReportLogfont(-8);
    m_nNormalHeight = -11;
    // The small-font setting wins over the report kind: with it on, even a Courier kind keeps the
    // base face and gets m_nSmallHeight.
    if (m_bSmallFonts) {
        m_lfDisplay.lfHeight = m_nSmallHeight;
    } else if (UsesCourier(m_nReportKind)) {
        m_lfDisplay.lfHeight = m_nNormalHeight;
        m_lfDisplay.lfOutPrecision = 3;
        m_lfDisplay.lfCharSet = 0;
        m_lfDisplay.lfFaceName = kCourier;
    }
    if (m_bUnderlineGrid)
        m_lfDisplay.lfUnderline = 1;
    ApplyReportFontDefaults();
}

int CReportView::DisplayDpi() const {
    const int dpi = logicalDpiY();
    // A device that reports no resolution counts as 96 dpi, so the conversion from pixels to
    // points gets a positive value.
    return dpi > 0 ? dpi : 96;
}

QTextCharFormat CReportView::CharFormatFromLogfont(const LOGFONT &lf) const {
    QTextCharFormat format;
    format.clearForeground();
    format.setFontPointSize(PointsOfPixels(lf.lfHeight, DisplayDpi()));
    format.setFontFamilies(QStringList{lf.lfFaceName});
    format.setFontWeight(lf.lfWeight == FW_BOLD ? QFont::Bold : QFont::Normal);
    format.setFontItalic(lf.lfItalic != 0);
    format.setFontUnderline(lf.lfUnderline != 0);
    format.setFontStrikeOut(lf.lfStrikeOut != 0);
    return format;
}

// The heading format starts as a copy of the text format, so it keeps italic and strikeout from
// lf, while weight, underline, size and face are fixed here. The underline is removed because lf
// may carry it for the grid lines.
void CReportView::BuildFormats(const LOGFONT &lf) {
    m_cfText = CharFormatFromLogfont(lf);
    m_cfHeading = m_cfText;
    m_cfHeading.setFontWeight(QFont::Bold);
    m_cfHeading.setFontUnderline(false);
    m_cfHeading.setFontPointSize(PointsOfPixels(m_nNormalHeight, DisplayDpi()));
    m_cfHeading.setFontFamilies(QStringList{QStringLiteral("Arial")});
}

void CReportView::UpdateFrameTitle() {
    // The Word test comes before the RTF test, so a document with both flags is shown as an
    // inactive Word document.
    QString suffix = QStringLiteral(" - Text Document");
    if (m_pDocument->m_bWordDocument)
        suffix = QStringLiteral(" - Inactive Word Document");
    else if (m_bRtfReport)
        suffix = QStringLiteral(" - RTF Document");
    if (QWidget *frame = parentWidget())
        frame->setWindowTitle(m_pDocument->GetTitle() + suffix);
}

// Needs the loaded document and the fonts from OnCreate. m_bRtfReport is copied first because the
// title and the choice of formats below depend on it. Call it once per view: a second call would
// connect the change signals again.
void CReportView::OnInitialUpdate() {
    m_bRtfReport = m_pDocument->m_bRTF;
    UpdateFrameTitle();
    SelectAllGetFormat();
    // A new report in RTF format does not count as opened: like a plain-text report, it gets
    // m_cfText over its whole text.
    const bool openedRtf = m_bRtfReport && !m_pDocument->m_bNewDocument;
    // An opened RTF report keeps its own formatting; lines appended to it still need a heading format.
    BuildFormats(m_bRtfReport ? m_lfDisplay : ReportFonts().textFont.current);
    if (!openedRtf)
        ApplyToWholeText(m_cfText, false);
    // An empty report has no text to take the format from: what is typed takes its block's, wherever
    // the caret goes.
    if (document()->isEmpty())
        QTextCursor(document()).setBlockCharFormat(m_cfText);
    // The formatting above was itself an edit. Clearing the undo history and the modified flag
    // keeps the user from undoing it and from being asked to save an untouched report.
    m_pDocument->Document()->clearUndoRedoStacks();
    m_pDocument->SetModifiedFlag(false);
    SetReportChanged(false);
    moveCursor(QTextCursor::Start);
    ReportFonts().reportIsRtf = m_bRtfReport;
    // Connected last, so that the edits made while setting up do not reach OnEditChange and mark
    // the report as changed.
    connect(m_pDocument->Document(), &QTextDocument::contentsChanged, this, [this] { OnEditChange(); });
    connect(m_pDocument->Document(), &QTextDocument::modificationChanged, this, [this] { OnEditChange(); });
}

// Edits to a Word document are never left marked as modified. For other reports this only raises
// the changed flag: when the document becomes unmodified again, m_bReportChanged keeps its value.
void CReportView::OnEditChange() {
    if (m_pDocument->m_bWordDocument) {
        if (m_pDocument->IsModified())
            m_pDocument->SetModifiedFlag(false);
        SetReportChanged(false);
        return;
    }
    if (m_pDocument->IsModified())
        SetReportChanged(true);
}

void CReportView::SetReportChanged(bool changed) {
    m_bReportChanged = changed;
    ReportFonts().reportChanged = changed;
}

// With merge, properties missing from format stay as they are in the text; without it, each
// character's format is replaced completely, so bold or underline set earlier is lost.
void CReportView::ApplyToWholeText(const QTextCharFormat &format, bool merge) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    if (merge)
        cursor.mergeCharFormat(format);
    else
        cursor.setCharFormat(format);
}

void CReportView::SelectAllGetFormat() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    // A cursor reports the format of the character before its position, so it steps over the first
    // character to read that one. In an empty document it cannot move and yields the format of the
    // empty block.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    m_cfText = cursor.charFormat();
}

bool CReportView::IsCourier() const {
    return FaceOf(m_cfText) == kCourier;
}

// Adds up pixel widths, leaving out tabs and line ends and taking 2 pixels off each character
// unless the text face is Courier New. For example, 100 characters of 8 pixels measure 800 in
// Courier New and 600 otherwise.
int CReportView::MeasureLineWidth(const QString &text) const {
    const QFontMetrics metrics(font());
    // Measured once per view from the widget's font and then reused, because this runs for each
    // line of a print; a later change of that font does not refresh the table. Characters from 256
    // up are measured each time.
    if (!m_bCharWidthsKnown) {
        for (int c = 0; c < 256; ++c)
            m_charWidths[c] = metrics.horizontalAdvance(QChar(c));
        m_bCharWidthsKnown = true;
    }
    const int less = IsCourier() ? 0 : 2;
    int width = 0;
    for (const QChar ch : text) {
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            continue;
        width += (ch.unicode() < 256 ? m_charWidths[ch.unicode()] : metrics.horizontalAdvance(ch)) - less;
    }
    return width;
}

bool CReportView::IsWiderThanClient() const {
    return viewport()->width() + kClientMargin < m_nWidestLine;
}

// The first line after a styling pass opens a new print, and later lines continue it. The text is
// split at line feeds, so "abc\r\n" inserts "abc" and then a new empty block, where the next line
// starts. Text without a line feed leaves the next line to continue in the same block.
void CReportView::AppendReportLine(const QString &text, int nLine, int nStyle) {
    if (nLine < 0)
        return;
    if (!m_bAppending) {
        // A print starts on a line of its own at the end of the report, wherever the caret is.
        BeginAppending();
        m_appendCursor.movePosition(QTextCursor::End);
        // A block's length includes its separator, so 1 means an empty last block, which the print
        // can use without adding another.
        if (m_appendCursor.block().length() > 1)
            m_appendCursor.insertBlock();
        m_LineStyles.clear();
        m_LineBlocks.clear();
        // Each new line takes the block format of the one before and the format of the character
        // before it, as a plain block insertion would; read once instead of at every line.
        m_appendBlockFormat = m_appendCursor.blockFormat();
        m_appendCharFormat = m_appendCursor.charFormat();
        // If the report ends in an embedded object such as an image, its object type must not pass
        // to the new lines' format.
        m_appendCharFormat.clearProperty(QTextFormat::ObjectType);
    }
    // The width only grows here and is not reset with the line lists, so a narrow print added
    // below a wide one is still judged by the wide one.
    m_nWidestLine = std::max(m_nWidestLine, MeasureLineWidth(text));
    // The append cursor stays in the last block.
    const int block = document()->blockCount() - 1;
    if (static_cast<size_t>(nLine) >= m_LineStyles.size()) {
        m_LineStyles.resize(static_cast<size_t>(nLine) + 1, 0);
        m_LineBlocks.resize(static_cast<size_t>(nLine) + 1, block);
    }
    m_LineStyles[static_cast<size_t>(nLine)] = nStyle;
    m_LineBlocks[static_cast<size_t>(nLine)] = block;
    qsizetype start = 0;
    // The comparison includes text.size(), so text ending in a line feed gets one more round with
    // an empty piece, which ends the loop.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const bool lastPiece = end < 0;
        if (lastPiece)
            end = text.size();
        QString piece = text.mid(start, end - start);
        if (piece.endsWith(QLatin1Char('\r')))
            piece.chop(1);
        if (!piece.isEmpty()) {
            m_appendCursor.insertText(piece, m_cfText);
            m_appendCharFormat = m_cfText;
        }
        if (lastPiece)
            break;
        m_appendCursor.insertBlock(m_appendBlockFormat, m_appendCharFormat);
        start = end + 1;
    }
    m_bNeedsFormatting = true;
}

// ApplyLineStyles empties the list, so a block number needed afterwards has to be fetched before
// that call.
int CReportView::LineBlock(int nLine) const {
    return nLine >= 0 && static_cast<size_t>(nLine) < m_LineBlocks.size()
               ? m_LineBlocks[static_cast<size_t>(nLine)]
               : -1;
}

// The print's edits are made in one block with the layout held back, so the text is laid out once
// afterwards, and from there on in steps while the program waits for input, as a loaded document is.
void CReportView::BeginAppending() {
    m_bAppending = true;
    // Turning undo off also discards the existing history, so edits made before a print cannot be
    // undone after it.
    document()->setUndoRedoEnabled(false);
    m_layoutWidth = document()->pageSize().width();
    // A page size of nothing stops the layout from following the edits.
    document()->setPageSize(QSizeF(0, 0));
    m_appendCursor = QTextCursor(document());
    m_appendCursor.beginEditBlock();
}

void CReportView::EndAppending() {
    if (!m_bAppending)
        return;
    // The edit block is closed while the page size is still empty; restoring the size first would
    // let the layout follow the whole batch of edits.
    m_appendCursor.endEditBlock();
    m_bAppending = false;
    document()->setPageSize(QSizeF(m_layoutWidth, kLayoutPageHeight));
    document()->setUndoRedoEnabled(true);
}

// Formats lines first to last of the current print, both of which must be recorded indexes. The
// selection runs from the first line's block to the end of the last line's starting block.
void CReportView::ApplyRun(int first, int last, int code) {
    const LineStyleFormat style =
        LineStyleFormatFor(code, m_cfHeading, IsCourier(), m_bUnderlineGrid, DisplayDpi());
    if (style.kind == LineStyleFormat::Kind::None)
        return;
    QTextDocument *doc = document();
    const QTextBlock firstBlock = doc->findBlockByNumber(m_LineBlocks[static_cast<size_t>(first)]);
    const QTextBlock lastBlock = doc->findBlockByNumber(m_LineBlocks[static_cast<size_t>(last)]);
    if (!firstBlock.isValid() || !lastBlock.isValid())
        return;
    QTextCursor cursor(doc);
    cursor.setPosition(firstBlock.position());
    // The length counts the block separator, which is left out: a block at position 100 with
    // length 21 is selected up to 120.
    cursor.setPosition(lastBlock.position() + lastBlock.length() - 1, QTextCursor::KeepAnchor);
    if (style.kind == LineStyleFormat::Kind::Merge)
        cursor.mergeCharFormat(style.format);
    else
        cursor.setCharFormat(style.format);
}

void CReportView::ApplyLineStyles() {
    if (!m_bNeedsFormatting) {
        EndAppending();
        return;
    }
    CWaitCursor wait;
    if (!m_bAppending)
        BeginAppending();
    setUpdatesEnabled(false);
    WidthInput input;
    input.widestLine = m_nWidestLine;
    input.clientWidth = viewport()->width();
    input.courier = IsCourier();
    input.textFontHeight = ReportFonts().textFont.current.lfHeight;
    input.smallHeight = m_nSmallHeight;
    input.veryWide = m_bVeryWide;
    const WidthDecision decision = DecideReportWidth(input);
    m_bTooWide = decision.tooWide;
    // Stored before SetReportFont is called, which reads m_bVeryWide to choose the height.
    m_bVeryWide = decision.veryWide;
    // The font comes before the line styles because it sets face and size over the whole text,
    // which would overwrite those of headings just styled; ApplyRun also depends on the resulting
    // face.
    if (decision.reportFont)
        SetReportFont(decision.reportFont);
    const int count = static_cast<int>(m_LineStyles.size());
    bool styled = false;
    for (int i = 0; i < count;) {
        const int code = m_LineStyles[static_cast<size_t>(i)];
        int j = i + 1;
        while (j < count && m_LineStyles[static_cast<size_t>(j)] == code)
            ++j;
        if (code != -1) {
            ApplyRun(i, j - 1, code);
            styled = true;
        }
        i = j;
    }
    m_LineStyles.clear();
    m_LineBlocks.clear();
    m_bNeedsFormatting = false;
    // Styling leaves the caret at the start. It moves while the layout is held back, or the view would
    // lay out the whole report at once to repaint the caret's old place at its end.
    if (styled)
        moveCursor(QTextCursor::Start);
    EndAppending();
    setUpdatesEnabled(true);
    m_pDocument->SetModifiedFlag(true);
    SetReportChanged(true);
    // Messages wait until the edit block is closed and painting is on again, so the finished
    // report can be shown behind them.
    if (decision.farTooWideMessage)
        AfxMessageBox(kFarTooWideMessage);
    if (FaceOf(m_cfText) == kLucida && m_bTooWide)
        AfxMessageBox(kTooLargeMessage);
}

void CReportView::ShowBlockAtTop(int blockNumber) {
    const QTextBlock block = document()->findBlockByNumber(blockNumber);
    if (!block.isValid())
        return;
    // Made visible from below, the caret's line comes to the top of the window.
    moveCursor(QTextCursor::End);
    setTextCursor(QTextCursor(block));
}

// Type 4 selects Courier New and type 5 Lucida Console, in the report font settings as well as in
// the text; another type only moves the caret to the start. Later appended lines follow, since
// m_cfText changes too.
void CReportView::SetReportFont(int type) {
    LOGFONT &textFont = ReportFonts().textFont.current;
    QTextCharFormat change;
    if (type == 4) {
        textFont.lfOutPrecision = 3;
        textFont.lfCharSet = 0;
        textFont.lfHeight = m_nNormalHeight;
        textFont.lfFaceName = kCourier;
        change.setFontPointSize(PointsOfPixels(m_nNormalHeight, DisplayDpi()));
        change.setFontFamilies(QStringList{kCourier});
    } else if (type == 5) {
        // Heights are negative, so adding 1 makes the font smaller: a very wide report goes from
        // -8 to -7.
        const int height = m_bVeryWide ? m_nSmallHeight + 1 : m_nSmallHeight;
        textFont.lfOutPrecision = 1;
        textFont.lfCharSet = 255;
        textFont.lfHeight = height;
        textFont.lfFaceName = kLucida;
        change.setFontPointSize(PointsOfPixels(height, DisplayDpi()));
        change.setFontFamilies(QStringList{kLucida});
    }
    m_cfText.merge(change);
    // Only face and size change, so the styles of earlier prints stay.
    ApplyToWholeText(change, true);
    moveCursor(QTextCursor::Start);
}

// Puts the clipboard's content in front of the existing text and then empties the clipboard, so it
// cannot be pasted a second time.
void CReportView::PasteReportClipboard() {
    moveCursor(QTextCursor::Start);
    paste();
    QApplication::clipboard()->clear();
}

void CReportView::PasteReportClipboardFormatted() {
    LOGFONT &textFont = ReportFonts().textFont.current;
    textFont.lfHeight = m_nNormalHeight;
    textFont.lfOutPrecision = 1;
    textFont.lfPitchAndFamily = 0x22;
    textFont.lfFaceName = QStringLiteral("MS Sans Serif");
    m_cfText.setFontPointSize(PointsOfPixels(m_nNormalHeight, DisplayDpi()));
    m_cfText.setFontFamilies(QStringList{textFont.lfFaceName});
    ApplyToWholeText(m_cfText, true);
    // Cleared between the font change and the insertion, so that undo can take back the inserted
    // text but not the new font.
    document()->clearUndoRedoStacks();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QApplication::clipboard()->text(), m_cfText);
    setTextCursor(cursor);
    moveCursor(QTextCursor::Start);
    QApplication::clipboard()->clear();
}

void CReportView::OnEditCopy() {
    CWaitCursor wait;
    copy();
}

void CReportView::OnEditCut() {
    OnEditCopy();
    cut();
}

void CReportView::insertFromMimeData(const QMimeData *source) {
    if (HoldsAnyFormat(source))
        QTextEdit::insertFromMimeData(source);
}

void CReportView::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::RightButton) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    // A right click raises the report window but is not passed to the editor, so the caret and
    // selection stay as they were.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->raise();
    event->accept();
}

void CReportView::contextMenuEvent(QContextMenuEvent *event) {
    // Accepting the event without calling the base class suppresses the editor's standard menu and
    // keeps the request from going on to the parent.
    event->accept();
}

void CReportView::resizeEvent(QResizeEvent *event) {
    QTextEdit::resizeEvent(event);
    if (!m_bScrollBarShown) {
        // Set before the policy changes, because showing the scroll bar resizes the viewport and
        // can bring control back here.
        m_bScrollBarShown = true;
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}
