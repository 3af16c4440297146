// Measures what the user waits for, on the sample grown to 4,000 and to 20,000 orders, each against
// its bare form:
// (1) the Order Details list grouped under Orders Received, laid out in its view, against raw SQLite
//     reading the same rows while a QTextCursor inserts the same lines with the same formats into a
//     QTextDocument that is then laid out; and the memory each document holds with its layout;
// (2) writing and reading that report as RTF against QTextDocument::toHtml and setHtml;
// (3) printing it to PDF against QTextDocument::print, at a size that prints.
// Prints the median times of three runs and every ratio beside its target; exits non-zero when a
// target is missed or a print is refused. The numbers of orders may be given as arguments.
#include "AutoAnswerHost.h"
#include "BenchTargets.h"
#include "BulkOrders.h"
#include "DatabaseBuilder.h"
#include "FormTiming.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/PrintListRequest.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportsSubsystem.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kDefaultOrders[] = {4000, 20000};
constexpr int kRuns = 3;

// Resident memory in kilobytes.
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

struct Line {
    QString text;
    QTextCharFormat format;
};

// The report's lines as they stand, each with the format of its first character.
std::vector<Line> LinesOf(const QTextDocument &document) {
    std::vector<Line> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto first = block.begin();
        lines.push_back({block.text(), first.atEnd() ? QTextCharFormat() : first.fragment().charFormat()});
    }
    return lines;
}

// Raw SQLite reads the rows of both tables in print order, while a cursor writes the report's lines.
void RawReport(const QString &path, const std::vector<Line> &lines, QTextDocument &document) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | DaoConnection::kOpenThreading,
                    nullptr);
    // The program's connection settings, so that only the work differs.
    sqlite3_exec(db, DaoConnection::kDynasetSettings, nullptr, nullptr, nullptr);
    const char *queries[] = {"SELECT * FROM OrdersReceived ORDER BY OrderID",
                             "SELECT * FROM OrderDetails ORDER BY OrderID"};
    long long cells = 0;
    for (const char *sql : queries) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                cells += sqlite3_column_bytes(statement, i) + (sqlite3_column_text(statement, i) != nullptr);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            cursor.insertBlock();
        cursor.insertText(lines[i].text, lines[i].format);
    }
    cursor.endEditBlock();
    if (cells < 0)
        std::puts("");
}

class Bench {
public:
    explicit Bench(const QString &path) : m_path(path) {
        RegisterReportHooks();
        m_app.Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), QStringLiteral("Report Benchmark"));
        m_app.Forms().SetReportTemplate(
            m_app.Forms().AddDocTemplate(IDR_REPORT_TEMPLATE, QStringLiteral("report document")));
        m_frame = new CMainFrame(m_app);
        m_frame->LoadFrame(IDR_MAINFRAME);
        m_app.m_pMainWnd = m_frame;
        m_frame->resize(1600, 1000);
        m_frame->show();
        m_database.Open(path, false, true, QStringLiteral(";pwd="));
    }
    ~Bench() {
        CloseReports();
        m_database.Close();
        m_app.m_pMainWnd = nullptr;
        delete m_frame;
    }

    // The generator's print into a new report; the report stays open.
    CReportDoc *PrintList() {
        CDaoRecordset lines(&m_database);
        CDaoRecordset orders(&m_database);
        lines.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OrderDetails ORDER BY OrderID"));
        orders.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OrdersReceived"));
        PrintListRequest request;
        request.pMasterSet = &lines;
        request.pDepSets[0] = &orders;
        request.nDepCount = 1;
        request.nLinkFieldCount[0] = 1;
        request.bMasterWithDependents = true;
        std::fill(std::begin(request.nMasterColWidths), std::end(request.nMasterColWidths), 10);
        std::fill(std::begin(request.nDepColWidths[0]), std::end(request.nDepColWidths[0]), 10);
        m_frame->m_nRequestedReportKind = RK_ORDER_DETAILS;
        m_frame->m_bSkipReportPrompt = true;
        m_frame->PrintList(&request, nullptr);
        const QList<QObject *> documents = m_app.Forms().ReportTemplate()->GetDocuments();
        return documents.isEmpty() ? nullptr : dynamic_cast<CReportDoc *>(documents.last());
    }

    void CloseReports() {
        for (QObject *object : m_app.Forms().ReportTemplate()->GetDocuments())
            if (auto *document = dynamic_cast<CReportDoc *>(object))
                document->SetModifiedFlag(false);
        m_frame->MdiArea()->closeAllSubWindows();
        QApplication::processEvents();
    }

    const QString &Path() const { return m_path; }

private:
    QString m_path;
    COrdersApp m_app;
    CMainFrame *m_frame = nullptr;
    CDaoDatabase m_database;
};

struct Measured {
    bool ok = true;
    std::vector<FormTiming::Result> times;
    long reportKb = 0;
    long bareKb = 0;
};

// The generator's print laid out in its view against raw reads, a cursor's inserts and Qt's layout;
// the memory of each is the resident growth while it is made, layout included.
std::unique_ptr<QTextDocument> MeasurePrintList(Bench &bench, Measured &measured) {
    std::vector<double> ours, bare;
    std::vector<Line> lines;
    std::unique_ptr<QTextDocument> kept;
    for (int run = 0; run < kRuns; ++run) {
        bench.CloseReports();
        const long before = ResidentKb();
        CReportDoc *report = nullptr;
        ours.push_back(FormTiming::Millis([&] {
            report = bench.PrintList();
            if (report)
                report->Document()->documentLayout()->documentSize();
        }));
        if (!report) {
            std::puts("The print made no report.");
            measured.ok = false;
            return nullptr;
        }
        measured.reportKb = std::max(measured.reportKb, ResidentKb() - before);
        lines = LinesOf(*report->Document());
        kept.reset(report->Document()->clone());
        bench.CloseReports();
        const long bareBefore = ResidentKb();
        {
            QTextDocument document;
            bare.push_back(FormTiming::Millis([&] {
                RawReport(bench.Path(), lines, document);
                document.documentLayout()->documentSize();
            }));
            measured.bareKb = std::max(measured.bareKb, ResidentKb() - bareBefore);
        }
    }
    std::printf("Report of %zu lines.\n", lines.size());
    measured.times.push_back({"print list + layout", FormTiming::Median(ours), FormTiming::Median(bare),
                              BenchTargets::kPrintList});
    return kept;
}

void MeasureRtf(const QTextDocument &report, Measured &measured) {
    std::vector<double> rtfWrite, htmlWrite, rtfRead, htmlRead;
    QByteArray rtf;
    QString html;
    for (int run = 0; run < kRuns; ++run) {
        rtfWrite.push_back(FormTiming::Millis([&] { rtf = RtfWriter::Write(report); }));
        htmlWrite.push_back(FormTiming::Millis([&] { html = report.toHtml(); }));
        QTextDocument fromRtf;
        QTextDocument fromHtml;
        rtfRead.push_back(FormTiming::Millis([&] { RtfReader::Read(rtf, fromRtf); }));
        htmlRead.push_back(FormTiming::Millis([&] { fromHtml.setHtml(html); }));
    }
    measured.times.push_back({"RTF write vs toHtml", FormTiming::Median(rtfWrite),
                              FormTiming::Median(htmlWrite), BenchTargets::kRtfWrite});
    measured.times.push_back({"RTF read vs setHtml", FormTiming::Median(rtfRead),
                              FormTiming::Median(htmlRead), BenchTargets::kRtfRead});
}

std::unique_ptr<QPrinter> PdfPrinter(QPrinter::PrinterMode mode, const QString &file) {
    auto printer = std::make_unique<QPrinter>(mode);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

// Both print to PDF at the printer's high resolution, or, when the program refuses a report that long
// there (Qt's layout has a largest coordinate), at the screen's; a refused print is a failure, never a
// time.
void MeasurePdf(Bench &bench, QTextDocument &bare, const QString &folder, Measured &measured) {
    std::vector<double> ours, qt;
    CReportDoc *report = bench.PrintList();
    // Qt prints a document that has a page height page by page as it is laid out; the report view gives
    // its document one, so the bare print takes the copy without it, as Qt prints any other document.
    bare.setPageSize(QSizeF());
    QPrinter::PrinterMode mode = QPrinter::HighResolution;
    const QString oursFile = folder + QStringLiteral("/ours.pdf");
    if (report && !report->GetView()->PrintReport(*PdfPrinter(mode, oursFile))) {
        std::puts("Refused at high resolution for its length; printed at screen resolution instead.");
        mode = QPrinter::ScreenResolution;
    }
    for (int run = 0; run < kRuns; ++run) {
        const std::unique_ptr<QPrinter> printer = PdfPrinter(mode, oursFile);
        bool printed = false;
        ours.push_back(
            FormTiming::Millis([&] { printed = report && report->GetView()->PrintReport(*printer); }));
        if (!printed) {
            std::puts("The report was not printed: print to PDF REFUSED.");
            measured.ok = false;
            return;
        }
        const std::unique_ptr<QPrinter> qtPrinter = PdfPrinter(mode, folder + QStringLiteral("/qt.pdf"));
        qt.push_back(FormTiming::Millis([&] { bare.print(qtPrinter.get()); }));
    }
    measured.times.push_back(
        {mode == QPrinter::HighResolution ? "print to PDF vs print" : "PDF (screen res) vs print",
         FormTiming::Median(ours), FormTiming::Median(qt), BenchTargets::kPrintPdf});
}

bool RunAt(int orders, const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("bench-%1.mdb").arg(orders));
    std::printf("\n== %d orders: writing the sample...\n", orders);
    DatabaseBuilder::WriteSample(path, orders);
    Bench bench(path);
    Measured measured;
    std::unique_ptr<QTextDocument> report = MeasurePrintList(bench, measured);
    if (report) {
        MeasureRtf(*report, measured);
        MeasurePdf(bench, *report, dir.path(), measured);
    }
    bench.CloseReports();
    std::printf("\nAt %d orders:", orders);
    bool met = FormTiming::PrintRatios(measured.times);
    const double memoryRatio = double(measured.reportKb) / double(std::max(1L, measured.bareKb));
    std::printf("%-22s %9ld kB %9ld kB %8.2f %8.1f  %s\n", "memory with layout", measured.reportKb,
                measured.bareKb, memoryRatio, BenchTargets::kPrintListMemory,
                BenchTargets::Verdict(memoryRatio, BenchTargets::kPrintListMemory));
    met = met && BenchTargets::Met(memoryRatio, BenchTargets::kPrintListMemory);
    return measured.ok && met;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    QApplication application(argc, argv);
    AutoAnswerHost host;
    InstallUiHost(&host);
    std::vector<int> counts(std::begin(kDefaultOrders), std::end(kDefaultOrders));
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            counts.push_back(std::max(1, std::atoi(argv[i])));
    }
    bool met = true;
    for (const int orders : counts)
        met = RunAt(orders, dir) && met;
    InstallUiHost(nullptr);
    std::puts(met ? "\nEvery target met." : "\nA target was MISSED.");
    return met ? 0 : 1;
}
