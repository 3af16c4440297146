// The view of a report document: an editable rich-text window into which the report generator writes
// a report line by line. Each line carries a line style code; the codes of one print are applied to
// the lines that print wrote, in one pass when the print ends, together with a font choice that follows
// the report's width. The view also owns the report font commands, copy and cut, and printing.
#pragma once

#include "platform/ui/Logfont.h"
#include "reports/CReportDoc.h"
#include "reports/ReportPrinter.h"
#include "reports/ReportTextFinder.h"

#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <vector>

class CMainFrame;
class QPrinter;

class CReportView : public QTextEdit {
public:
    explicit CReportView(CReportDoc &document, QWidget *parent = nullptr);
    ~CReportView() override;

    CReportDoc *GetDocument() const { return m_pDocument; }

    // Takes the report kind and the grid-line mode from the main frame (null: none) and picks the
    // display font; fills the missing report fonts with their defaults.
    void OnCreate(CMainFrame *frame);
    // Once the document is loaded: title, character formats, caret to the start.
    void OnInitialUpdate();
    // The frame's caption: the document's title and what kind of file it is.
    void UpdateFrameTitle();

    // Appends one line (ending in "\r\n") at the end of the report, never at the caret and never
    // through the clipboard, and records its style code. nLine counts the lines of one print from 0.
    void AppendReportLine(const QString &text, int nLine, int nStyle);
    // The block that line nLine of the current print starts in; -1 before it was appended.
    int LineBlock(int nLine) const;
    // Applies the style codes recorded since the last pass to the lines they belong to.
    void ApplyLineStyles();
    // The caret to the start of the block, scrolled to the top of the window as far as the text goes.
    void ShowBlockAtTop(int blockNumber);
    void PasteReportClipboard();
    void PasteReportClipboardFormatted();
    bool IsWiderThanClient() const;
    int MeasureLineWidth(const QString &text) const;
    void SetReportFont(int type);
    void SelectAllGetFormat();

    void OnSelectTextFont();
    void OnSelectPrinterFont();
    void OnSelectHeaderFont();
    void OnMirrorDisplayFont();
    void RebuildMirrorFont();
    bool IsPrinterFontCommandEnabled() const { return !m_bRtfReport; }
    // Text or fonts of this report changed since its initial update, whatever other reports did since.
    bool IsReportChanged() const { return m_bReportChanged; }
    void OnEditCopy();
    void OnEditCut();
    // Find, Find Next (the last search again; Find when there was none) and Replace.
    void OnEditFind();
    void OnEditRepeat();
    void OnEditReplace();

    // Printing: the print dialog, the preview, and the job itself onto a set-up printer.
    void OnFilePrint();
    void OnFilePrintPreview();
    // The upright-printing question when a line is wider than the paper; false cancels the job.
    bool OnPreparePrinting(QPrinter &printer);
    bool PrintReport(QPrinter &printer);
    // The LOGFONT the body of a plain-text report prints in.
    LOGFONT PrintBodyLogfont() const;
    QTextCharFormat HeadingFormat() const { return m_cfHeading; }
    QTextCharFormat TextFormat() const { return m_cfText; }

    bool m_bSelectingHeaderFont = false;
    bool m_bMirroring = false;
    bool m_bScrollBarShown = false;
    bool m_bUnderlineGrid = false;
    bool m_bNeedsFormatting = false;
    bool m_bTooWide = false;
    bool m_bSmallFonts = false;
    bool m_bVeryWide = false;
    int m_nWidestLine = 0;
    int m_nWideLimit = 860;
    int m_nTooWideLimit = 1206;
    int m_nNormalHeight = -11;
    int m_nSmallHeight = -8;
    bool m_bRtfReport = false;
    int m_nReportKind = -1;
    LOGFONT m_lfDisplay;

protected:
    // A paste or drop of nothing does nothing (see PlainTextBox).
    void insertFromMimeData(const QMimeData *source) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextCharFormat CharFormatFromLogfont(const LOGFONT &lf) const;
    void BuildFormats(const LOGFONT &lf);
    bool IsCourier() const;
    int DisplayDpi() const;
    void ApplyToWholeText(const QTextCharFormat &format, bool merge);
    void ApplyRun(int first, int last, int code);
    void OnEditChange();
    void SetReportChanged(bool changed);
    void BeginAppending();
    void EndAppending();
    ReportPrinter::Options PrintOptions() const;
    bool PrintsWiderThanPage(QPrinter &printer) const;
    void RunFindDialog(bool replace);
    bool FindNextOrSay();
    void ReplaceCurrent();
    void ReplaceAllOrSay();

    // Guarded: when the main frame goes, the document can be freed before its view.
    QPointer<CReportDoc> m_pDocument;
    QTextCharFormat m_cfText;
    QTextCharFormat m_cfHeading;
    // Per line of the current print: its style code and the block it starts in.
    std::vector<int> m_LineStyles;
    std::vector<int> m_LineBlocks;
    QTextCursor m_appendCursor;
    QTextBlockFormat m_appendBlockFormat;
    QTextCharFormat m_appendCharFormat;
    bool m_bAppending = false;
    bool m_bReportChanged = false;
    ReportFindRequest m_findRequest;
    qreal m_layoutWidth = 0;
    mutable int m_charWidths[256];
    mutable bool m_bCharWidthsKnown = false;
};
