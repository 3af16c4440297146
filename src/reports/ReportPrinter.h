// Prints a report onto a set-up printer: every page framed by the company line, the header with its
// rule and the footer, all in the header font, and the body laid out for the printer's real
// resolution inside the printable rectangle. A plain-text report prints in its print font.
#pragma once

#include "platform/ui/Logfont.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

class CPageSetupDlg;
class QPainter;
class QPrinter;
class QTextBlock;
class QTextDocument;

class ReportPrinter {
public:
    struct Options {
        bool plainText = false;
        LOGFONT bodyFont; // plain-text reports only
        LOGFONT headerFont;
        QString path; // the file, or the title of a report never saved
        // The tallest body Qt lays out right, in device pixels: its coordinates are 26.6 fixed point,
        // and past this a print comes out as one empty page.
        qreal largestHeight = 33554431.0;
    };

    ReportPrinter(const QTextDocument &report, const CPageSetupDlg &setup, Options options);

    // Lays the report out for the printer and prints every page. False when the job could not start, no
    // line of the report fits between header and footer, or the report is too long for one job (the
    // user is told; nothing is printed).
    bool Print(QPrinter &printer);
    // A line of the report runs past the printable width of the printer's paper; false also when the
    // report cannot be laid out for it at all (Print tells why).
    bool HasLineWiderThanPage(QPrinter &printer);
    // Pages of the last layout.
    int PageCount() const { return m_nPages; }

private:
    bool Layout(QPrinter &printer);
    void DrawFrame(QPainter &painter, int page) const;
    void DrawBody(QPainter &painter, int pageIndex, QTextBlock &first) const;
    qreal TallestLine() const;

    const QTextDocument &m_report;
    const CPageSetupDlg &m_setup;
    Options m_options;
    std::unique_ptr<QTextDocument> m_body;
    QFont m_headerFont;
    QRect m_pageRect;
    QRect m_bodyRect;
    int m_nLineHeight = 0;
    bool m_bLandscape = false;
    bool m_bTooLong = false;
    int m_nPages = 0;
};
