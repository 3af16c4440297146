// Reports printed to PDF and read back as text: header, company line and footer with page numbers
// inside the printable area, every line of the body, and the preview.
#include "ReportFixture.h"

#include "../common/ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "reports/CPageSetupDlg.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportPrinter.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include <algorithm>

namespace {

class ReportPrintTest : public ReportTest {
public:
    ReportPrintTest() {
        CPageSetupDlg &setup = AppPageSetup();
        setup.LoadSettings();
        setup.m_strCompany = QStringLiteral("Zarvo Trading");
        setup.m_nPageSel = 0;
        setup.m_nPageOffset = 10;
    }

    // A generated report of count lines; the last one ends far to the right.
    CReportDoc *GeneratedReport(int count) {
        CReportDoc *report = NewReport(0);
        CReportView *view = report->GetView();
        for (int i = 1; i < count; ++i)
            view->AppendReportLine(QStringLiteral("line %1 of the report\r\n").arg(i), i - 1, i == 1 ? 0 : 4);
        view->AppendReportLine(QString(60, QLatin1Char('x')) + QStringLiteral(" RIGHTMOST\r\n"), count - 1,
                               4);
        view->ApplyLineStyles();
        return report;
    }

    // The PDF's pages as text.
    QStringList PrintToPdf(CReportView *view) {
        return PrintToPdfText(view, Path(QStringLiteral("report.pdf")));
    }
};

} // namespace

TEST_F(ReportPrintTest, FramesEveryPageWithHeaderCompanyAndFooter) {
    CReportDoc *report = GeneratedReport(220);
    const QStringList pages = PrintToPdf(report->GetView());
    ASSERT_EQ(pages.size(), 3) << pages.join("\n----\n").toStdString();
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_TRUE(pages[page].contains(QStringLiteral("File: Zarvo Orders Report")));
        EXPECT_EQ(pages[page].count(QStringLiteral("Zarvo Trading")), 2);
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Page: %1").arg(page + 11)));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("line 1 of the report")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("line 219 of the report")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("RIGHTMOST")));
    const QString all = pages.join(QString());
    for (int line = 1; line < 220; ++line)
        ASSERT_TRUE(all.contains(QStringLiteral("line %1 of the report").arg(line))) << line;
}

TEST_F(ReportPrintTest, PrintsEveryLineOfAPlainTextReport) {
    const QString path = Path(QStringLiteral("plain.trf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("first line\r\n\xff"
                   "starts with y-diaeresis\r\nlast line without a break");
    }
    auto *report = dynamic_cast<CReportDoc *>(m_app->Forms().ReportTemplate()->OpenDocumentFile(path));
    ASSERT_TRUE(report);
    AppPageSetup().m_nPageSel = 1;
    AppPageSetup().m_strCompany.clear();
    const QStringList pages = PrintToPdf(report->GetView());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("first line")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ÿstarts with y-diaeresis")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("last line without a break")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("File: ") + path));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Page:")));
}

TEST_F(ReportPrintTest, EndsAJobWhosePageHasNoRoomInsteadOfLooping) {
    CReportDoc *report = GeneratedReport(5);
    ReportFonts().headerFont.current.lfHeight = -1200;
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(QStringLiteral("none.pdf")));
    EXPECT_FALSE(report->GetView()->PrintReport(printer));
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes()[0].text.contains(QStringLiteral("no room")));
}

// Past Qt's largest layout coordinate a print would come out as one empty page, reported printed; the
// limit is lowered here so that a short report stands in for one of some 700,000 lines.
TEST_F(ReportPrintTest, RefusesAReportTooLongForOneJobInsteadOfPrintingAnEmptyPage) {
    CReportDoc *report = GeneratedReport(220);
    struct Case {
        qreal largestHeight;
        bool printed;
    };
    for (const Case c : {Case{1.0e9, true}, Case{1000.0, false}}) {
        SCOPED_TRACE(c.largestHeight);
        ReportPrinter::Options options;
        options.headerFont = ReportFonts().headerFont.current;
        options.path = QStringLiteral("Zarvo Orders Report");
        options.largestHeight = c.largestHeight;
        ReportPrinter job(*report->Document(), AppPageSetup(), options);
        const QString pdf = Path(QStringLiteral("long%1.pdf").arg(c.printed));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (!c.printed)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        EXPECT_EQ(job.Print(printer), c.printed);
        EXPECT_EQ(job.PageCount() >= 3, c.printed);
        if (!c.printed) {
            ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
            EXPECT_TRUE(ScriptedUiHost::Instance().Boxes()[0].text.contains(QStringLiteral("too long")));
        }
    }
}

// The question follows the lines as they print on the chosen paper, whatever the window shows of them;
// read back from the PDF, a report printed without it has every word on the paper.
TEST_F(ReportPrintTest, AsksBeforePrintingUprightWhenALinePrintsPastThePaper) {
    struct Case {
        int windowWidth;
        int characters;
        QPageLayout::Orientation orientation;
        bool asked;
    };
    const Case cases[] = {
        {1600, 120, QPageLayout::Portrait, true},  {800, 120, QPageLayout::Portrait, true},
        {800, 120, QPageLayout::Landscape, false}, {800, 60, QPageLayout::Portrait, false},
        {1600, 60, QPageLayout::Portrait, false},
    };
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("window %1, %2 characters, %3")
                         .arg(c.windowWidth)
                         .arg(c.characters)
                         .arg(c.orientation == QPageLayout::Portrait ? "portrait" : "landscape")
                         .toStdString());
        m_frame->resize(c.windowWidth, 700);
        CReportDoc *report = NewReport(0);
        CReportView *view = report->GetView();
        view->AppendReportLine(QStringLiteral("first line\r\n"), 0, 0);
        view->AppendReportLine(
            QString(c.characters - 10, QLatin1Char('x')) + QStringLiteral(" RIGHTMOST\r\n"), 1, 4);
        view->ApplyLineStyles();
        const QString pdf = Path(QStringLiteral("wide.pdf"));
        QRectF paper;
        const auto choose = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(c.orientation);
            paper = printer.pageLayout().paintRect(QPageLayout::Point);
            return true;
        };
        QFile::remove(pdf);
        const size_t boxes = host.Boxes().size();
        if (c.asked) {
            host.AnswerPrintDialog(choose);
            host.AnswerBox(IDNO);
            view->OnFilePrint();
            EXPECT_FALSE(QFile::exists(pdf)) << "No cancels the job";
        }
        host.AnswerPrintDialog(choose);
        if (c.asked)
            host.AnswerBox(IDYES);
        view->OnFilePrint();
        ASSERT_TRUE(QFile::exists(pdf));
        const auto asked =
            std::count_if(host.Boxes().begin() + static_cast<std::ptrdiff_t>(boxes), host.Boxes().end(),
                          [](const ScriptedUiHost::Box &box) {
                              return box.text.startsWith("This document too large for normal A4");
                          });
        EXPECT_EQ(asked, c.asked ? 2 : 0);
        qreal right = 0;
        for (const PdfWord &word : PdfWords(pdf))
            right = std::max(right, word.box.right());
        EXPECT_GT(right, paper.center().x()) << "the long line was read back";
        EXPECT_EQ(right > paper.right() + 0.5, c.asked) << right << " on paper to " << paper.right();
        CloseReports();
    }
}

TEST_F(ReportPrintTest, PreviewShowsAllPagesAndDisablesPageSetupMeanwhile) {
    CReportDoc *report = GeneratedReport(220);
    int pages = 0;
    bool printingDuringPreview = false;
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        printingDuringPreview = m_app->Printing().IsPrinting() && !m_app->IsPageSetupEnabled();
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        ASSERT_TRUE(preview);
        preview->updatePreview();
        pages = preview->pageCount();
        dialog.reject();
    });
    report->GetView()->OnFilePrintPreview();
    EXPECT_TRUE(printingDuringPreview);
    EXPECT_EQ(pages, 3);
    EXPECT_FALSE(m_app->Printing().IsPrinting());
}

namespace {

// A printer that notes the cursor shown whenever the job asks it for its measures.
class CursorNotingPrinter : public QPrinter {
public:
    QSet<int> shapes;

protected:
    int metric(PaintDeviceMetric metric) const override {
        const QCursor *cursor = QApplication::overrideCursor();
        const_cast<CursorNotingPrinter *>(this)->shapes.insert(cursor ? cursor->shape() : Qt::ArrowCursor);
        return QPrinter::metric(metric);
    }
};

} // namespace

TEST_F(ReportPrintTest, PreviewLaysTheReportOutUnderTheWaitCursor) {
    CReportDoc *report = GeneratedReport(220);
    CursorNotingPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(QStringLiteral("preview.pdf")));
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        auto &preview = dynamic_cast<QPrintPreviewDialog &>(dialog);
        emit preview.paintRequested(&printer);
        dialog.reject();
    });
    report->GetView()->OnFilePrintPreview();
    EXPECT_EQ(printer.shapes, QSet<int>{Qt::WaitCursor});
    EXPECT_FALSE(QApplication::overrideCursor());
}

namespace {

// Whether the widget was painted since the flag was last cleared.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// A picture no document holds: each time a layout or a painter asks for it, the cursor shown and
// whether the watched window had been painted by then are noted.
class NotingPicture {
public:
    static constexpr const char *kName = "noting-picture";
    struct Note {
        int shape;
        bool painted;
        bool operator==(const Note &) const = default;
    };

    explicit NotingPicture(const PaintWatch &watch) : m_watch(watch) {
        QTextDocument::setDefaultResourceProvider([this](const QUrl &url) -> QVariant {
            if (url.toString() != QLatin1String(kName))
                return {};
            const QCursor *cursor = QApplication::overrideCursor();
            notes.push_back({cursor ? int(cursor->shape()) : int(Qt::ArrowCursor), m_watch.painted});
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(Qt::darkRed);
            return picture;
        });
    }
    ~NotingPicture() { QTextDocument::setDefaultResourceProvider({}); }
    NotingPicture(const NotingPicture &) = delete;
    NotingPicture &operator=(const NotingPicture &) = delete;

    static void AppendTo(QTextDocument &document) {
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        QTextImageFormat format;
        format.setName(QString::fromLatin1(kName));
        end.insertImage(format);
    }

    std::vector<Note> notes;

private:
    const PaintWatch &m_watch;
};

void PrintTo(const NotingPicture::Note &note, std::ostream *out) {
    *out << "{cursor " << note.shape << (note.painted ? ", painted}" : ", not painted}");
}

} // namespace

// The job measures the report and prints it to its last page under the wait cursor from the moment the
// print dialog closes, over a window painted again first: no closed dialog's image stays while it runs.
TEST_F(ReportPrintTest, PrintRunsUnderTheWaitCursorOverTheRepaintedWindow) {
    CReportDoc *report = GeneratedReport(220);
    CReportView *view = report->GetView();
    PaintWatch watch;
    view->viewport()->installEventFilter(&watch);
    NotingPicture picture(watch);
    NotingPicture::AppendTo(*view->document());
    const QString pdf = Path(QStringLiteral("waited.pdf"));
    ScriptedUiHost::Instance().AnswerPrintDialog([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Portrait);
        watch.painted = false;
        picture.notes.clear();
        return true;
    });
    // The report's window is on the screen before the user prints.
    QCoreApplication::processEvents();
    view->OnFilePrint();
    EXPECT_TRUE(QFile::exists(pdf));
    // Laid out to measure the lines against the paper, laid out again to print, and drawn.
    ASSERT_GE(picture.notes.size(), 3u);
    const NotingPicture::Note waited{Qt::WaitCursor, true};
    for (const NotingPicture::Note &note : picture.notes)
        EXPECT_EQ(note, waited);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Every line of a long report is on one page only, as text extraction and search find it: none is also
// drawn, clipped, at the end of the page before or the top of the page after.
TEST_F(ReportPrintTest, EachLinePrintsOnOnePageOnly) {
    CReportDoc *report = NewReport(0);
    CReportView *view = report->GetView();
    constexpr int kLines = 400;
    for (int line = 0; line < kLines; ++line)
        view->AppendReportLine(QStringLiteral("<%1> a row of the report\r\n").arg(line), line, line % 5);
    view->ApplyLineStyles();
    const QStringList pages = PrintToPdf(view);
    ASSERT_GT(pages.size(), 4);
    const QString all = pages.join(QString());
    QList<int> doubled;
    for (int line = 0; line < kLines; ++line) {
        const qsizetype count = all.count(QStringLiteral("<%1>").arg(line));
        EXPECT_GE(count, 1) << line;
        if (count > 1)
            doubled << line;
    }
    EXPECT_TRUE(doubled.isEmpty()) << QDebug::toString(doubled).toStdString();
}
