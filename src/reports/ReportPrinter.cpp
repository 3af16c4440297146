/*
 * Prints a text document with the header and footer of the page setup around it. Layout measures
 * the frame, lays out a clone of the report for the printer and counts the pages; the report
 * itself is not changed. Print and HasLineWiderThanPage both run it first, since the other methods
 * work from the members it fills. Print then draws frame and body page by page, handing the first
 * block of the next page from one DrawBody call to the next.
 */
#include "reports/ReportPrinter.h"

#include "platform/ui/MessageBox.h"
#include "reports/CPageSetupDlg.h"
#include "reports/ReportFontSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

const QString kNoRoomMessage = QStringLiteral(
    "There is no room for the report text between the header and the footer of this page !!\nNothing was "
    "printed.");

const QString kTooLongMessage = QStringLiteral(
    "This report is too long to print in one job !!\nNothing was printed. Print a smaller search result, "
    "or the report in parts.");

// Font heights are given for kReportPrinterDpi: 34 at 600 dpi becomes 34 * 600 / 300 = 68 pixels.
// The result is at least 1 because Qt does not accept a pixel size of 0.
int DevicePixels(int height, int resolution) {
    return std::max(1,
                    static_cast<int>(std::lround(std::abs(height) * resolution / double(kReportPrinterDpi))));
}

QFont PrinterFont(const LOGFONT &lf, int resolution) {
    QFont font = FontFromLogfont(lf);
    font.setPixelSize(DevicePixels(lf.lfHeight ? lf.lfHeight : -34, resolution));
    return font;
}

} // namespace

ReportPrinter::ReportPrinter(const QTextDocument &report, const CPageSetupDlg &setup, Options options)
    : m_report(report), m_setup(setup), m_options(std::move(options)) {}

bool ReportPrinter::Layout(QPrinter &printer) {
    const int resolution = printer.resolution();
    // Drawing starts at the corner of the printable area, so the size is kept and the offset
    // dropped.
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    m_pageRect = QRect(0, 0, paint.width(), paint.height());
    m_bLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    m_headerFont = PrinterFont(m_options.headerFont, resolution);
    // Measured for the printer; screen metrics would give a line height that does not match the
    // drawn text.
    const QFontMetrics metrics(m_headerFont, &printer);
    m_nLineHeight = metrics.height();
    const int h = m_nLineHeight;
    const int q = h / 4;
    QString header;
    QString company;
    QString footer;
    // What counts here is which texts are empty, not what they say. Page 1 stands for all pages,
    // so the same parts have to be present throughout.
    m_setup.FormatHeader(header, company, &m_options.path, 1);
    m_setup.FormatFooter(footer, 1);
    int top = 0;
    // The sum has to follow DrawFrame. In portrait with h = 40, q = 10 and both texts, it is 90 +
    // 50 + 50 + 50 = 240; DrawFrame puts its line at 190, which leaves a line and a quarter free
    // above the body.
    if (!header.isEmpty() || !company.isEmpty())
        top = (m_bLandscape ? h + q : 2 * h + q) + (company.isEmpty() ? 0 : h + q) +
              (header.isEmpty() ? 0 : h + q) + h + q;
    int bottom = m_pageRect.height();
    // With the same numbers the body ends 60 above the page bottom, a quarter line above the
    // footer's rule at 50.
    if (!footer.isEmpty() || !company.isEmpty())
        bottom -= (m_bLandscape ? 2 * h : h) + 2 * q;
    m_bodyRect = QRect(0, top, m_pageRect.width(), bottom - top);
    // Even at half a header line a line, a body this long is past what Qt lays out.
    m_bTooLong = m_report.blockCount() * (m_nLineHeight / 2.0) > m_options.largestHeight;
    // Returns before the clone is made and laid out, the costly part. Print reads the flag to
    // choose its message.
    if (m_bTooLong) {
        m_nPages = 0;
        return false;
    }

    m_body.reset(m_report.clone());
    if (m_options.plainText) {
        QTextCharFormat bodyFormat;
        bodyFormat.setFontFamilies(QStringList{m_options.bodyFont.lfFaceName});
        // Converts the height to points: -25 gives 25 * 72 / 300 = 6 points.
        bodyFormat.setFontPointSize(std::max(1, std::abs(m_options.bodyFont.lfHeight)) * 72.0 /
                                    kReportPrinterDpi);
        QTextCursor all(m_body.get());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(bodyFormat);
    }
    // Makes the layout measure at the printer's resolution; otherwise lines and page breaks would
    // be worked out for the screen.
    m_body->documentLayout()->setPaintDevice(&printer);
    m_body->setDocumentMargin(0);
    // The lower bound of 1 keeps the page size valid until the next test turns away a body without
    // room.
    m_body->setPageSize(QSizeF(std::max(1, m_bodyRect.width()), std::max(1, m_bodyRect.height())));
    // A line taller than the body would fit on no page, so the whole job is refused rather than
    // printed cut.
    if (m_bodyRect.height() <= 0 || TallestLine() > m_bodyRect.height()) {
        m_nPages = 0;
        return false;
    }
    m_nPages = m_body->pageCount();
    return true;
}

qreal ReportPrinter::TallestLine() const {
    qreal tallest = 0;
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            tallest = std::max(tallest, layout->lineAt(i).height());
    }
    return tallest;
}

bool ReportPrinter::HasLineWiderThanPage(QPrinter &printer) {
    // A failed layout answers false here; Print runs the layout again and tells the user the
    // reason.
    if (!Layout(printer))
        return false;
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            if (layout->lineAt(i).naturalTextWidth() > m_bodyRect.width())
                return true;
    }
    return false;
}

bool ReportPrinter::Print(QPrinter &printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(QStringLiteral("The printer could not be started !!"), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Needs to succeed before the first drawing call, so that a refused report leaves no partial
    // output.
    if (!Layout(printer)) {
        AfxMessageBox(m_bTooLong ? kTooLongMessage : kNoRoomMessage, MB_OK | MB_ICONEXCLAMATION);
        painter.end();
        return false;
    }
    QTextBlock first = m_body->begin();
    for (int page = 0; page < m_nPages; ++page) {
        // The printer starts with a page open; calling newPage for the first one would put out a
        // blank sheet.
        if (page > 0)
            printer.newPage();
        DrawFrame(painter, page + 1);
        DrawBody(painter, page, first);
    }
    painter.end();
    return true;
}

void ReportPrinter::DrawFrame(QPainter &painter, int page) const {
    QString header;
    QString company;
    QString footer;
    m_setup.FormatHeader(header, company, &m_options.path, page);
    m_setup.FormatFooter(footer, page);
    const int h = m_nLineHeight;
    const int q = h / 4;
    const int right = m_pageRect.width() - 1;
    // Saved and restored so that the header font and pen do not carry over into the body.
    painter.save();
    painter.setFont(m_headerFont);
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int ascent = metrics.ascent();
    // A company name wider than the page starts at the left edge instead of left of it.
    const int companyX = std::max(0, (m_pageRect.width() - metrics.horizontalAdvance(company)) / 2);
    if (!header.isEmpty() || !company.isEmpty()) {
        // The heights here and in the footer part must stay in step with Layout, or the frame
        // would run into the body.
        int y = m_bLandscape ? h + q : 2 * h + q;
        if (!company.isEmpty()) {
            // drawText takes the baseline, while y is the top of the line, hence the ascent.
            painter.drawText(companyX, y + ascent, company);
            y += h + q;
        }
        if (!header.isEmpty()) {
            painter.drawText(0, y + ascent, header);
            y += h + q;
        }
        painter.drawLine(0, y, right, y);
    }
    if (!footer.isEmpty() || !company.isEmpty()) {
        const int y = m_pageRect.height() - (m_bLandscape ? 2 * h : h);
        if (!company.isEmpty())
            painter.drawText(companyX, y + ascent, company);
        if (!footer.isEmpty())
            painter.drawText(std::max(0, m_pageRect.width() - metrics.horizontalAdvance(footer)), y + ascent,
                             footer);
        painter.drawLine(0, y - q, right, y - q);
    }
    painter.restore();
}

// Line by line, each on the one page its top falls on: drawing whole blocks under a clip would put a
// block that runs across a page end on both pages, where a PDF's text keeps the clipped copy too.
// first: the first block with a line on this page; on return, that of the next page.
void ReportPrinter::DrawBody(QPainter &painter, int pageIndex, QTextBlock &first) const {
    const qreal pageHeight = m_body->pageSize().height();
    // The clone is one tall column of pages: with a page height of 2000, page index 1 covers 2000
    // up to but not including 4000. The translation below brings its top to the top of the body
    // rectangle.
    const qreal top = pageIndex * pageHeight;
    const qreal bottom = top + pageHeight;
    painter.save();
    painter.translate(m_bodyRect.left(), m_bodyRect.top() - top);
    painter.setPen(Qt::black);
    QTextBlock next = first;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        bool beyond = false;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal lineTop = origin.y() + line.y();
            if (lineTop >= bottom) {
                beyond = true;
                break;
            }
            // Skips the lines of a block begun on an earlier page, which were drawn there.
            if (lineTop >= top)
                line.draw(&painter, origin);
        }
        if (beyond) {
            // This block still has lines to draw, so the next page starts with it again.
            next = block;
            break;
        }
        // The block is finished. After the last one this is invalid, and a further call would draw
        // nothing.
        next = block.next();
    }
    first = next;
    painter.restore();
}
