// Three measurements on the sample grown to 20,000 orders, each against its bare form:
// (1) the Order Details list grouped under Orders Received against raw SQLite reading the same rows while
//     a QTextCursor inserts the same lines with the same formats (and the memory each document holds);
// (2) writing and reading that report as RTF against QTextDocument::toHtml and setHtml;
// (3) printing it to PDF against QTextDocument::print.
// Prints the median times of three runs and every ratio with its target. The number of orders may be
// given as the argument.
#include "AutoAnswerHost.h"
#include "BulkOrders.h"
#include "DatabaseBuilder.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/PrintListRequest.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kOrders = 20000;
constexpr int kRuns = 3;
using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()> &work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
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

void PrintRatio(const char *name, double ours, double bare, double target) {
    const double ratio = ours / bare;
    std::printf("%-34s %9.3f s  %9.3f s  ratio %5.2f  (target <= %.1f) %s\n", name, ours, bare, ratio, target,
                ratio <= target ? "ok" : "MISSED");
}

class Bench {
public:
    explicit Bench(const QString &path) : m_path(path) {
        RegisterReportHooks();
        m_app.m_Profile.SetRegistryKey(QStringLiteral("Zarvo Orders"), QStringLiteral("Report Benchmark"));
        m_app.m_pReportTemplate =
            new CMultiDocTemplate(IDR_REPORT_TEMPLATE, QStringLiteral("report document"));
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
        const QList<QObject *> documents = m_app.m_pReportTemplate->GetDocuments();
        return documents.isEmpty() ? nullptr : dynamic_cast<CReportDoc *>(documents.last());
    }

    void CloseReports() {
        for (QObject *object : m_app.m_pReportTemplate->GetDocuments())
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

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    QApplication application(argc, argv);
    AutoAnswerHost host;
    InstallUiHost(&host);
    const int orders = argc > 1 ? std::max(1, std::atoi(argv[1])) : kOrders;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    std::printf("Writing the sample with %d generated orders...\n", orders);
    DatabaseBuilder::WriteSample(path, orders);
    Bench bench(path);

    std::vector<double> generator, layout, raw;
    long generatorKb = 0;
    long rawKb = 0;
    std::vector<Line> lines;
    std::unique_ptr<QTextDocument> kept;
    for (int run = 0; run < kRuns; ++run) {
        bench.CloseReports();
        const long before = ResidentKb();
        CReportDoc *report = nullptr;
        generator.push_back(Seconds([&] { report = bench.PrintList(); }));
        if (!report) {
            std::puts("The print made no report.");
            return 1;
        }
        // The view lays the report out in steps while the program waits for input; this finishes it at
        // once, so that its time is known and the memory is counted with the layout.
        layout.push_back(Seconds([&] { report->Document()->documentLayout()->documentSize(); }));
        generatorKb = std::max(generatorKb, ResidentKb() - before);
        lines = LinesOf(*report->Document());
        kept.reset(report->Document()->clone());
        bench.CloseReports();
        const long rawBefore = ResidentKb();
        QTextDocument bare;
        raw.push_back(Seconds([&] { RawReport(bench.Path(), lines, bare); }));
        rawKb = std::max(rawKb, ResidentKb() - rawBefore);
    }
    std::printf("Report of %zu lines.\n", lines.size());

    std::vector<double> rtfWrite, htmlWrite, rtfRead, htmlRead;
    QByteArray rtf;
    QString html;
    for (int run = 0; run < kRuns; ++run) {
        rtfWrite.push_back(Seconds([&] { rtf = RtfWriter::Write(*kept); }));
        htmlWrite.push_back(Seconds([&] { html = kept->toHtml(); }));
        QTextDocument fromRtf;
        QTextDocument fromHtml;
        rtfRead.push_back(Seconds([&] { RtfReader::Read(rtf, fromRtf); }));
        htmlRead.push_back(Seconds([&] { fromHtml.setHtml(html); }));
    }

    std::vector<double> ourPrint, qtPrint;
    CReportDoc *report = bench.PrintList();
    // Qt prints a document that has a page height page by page as it is laid out; the report view gives
    // its document one, so the bare print takes the copy without it, as Qt prints any other document.
    kept->setPageSize(QSizeF());
    for (int run = 0; run < kRuns; ++run) {
        QPrinter ours(QPrinter::HighResolution);
        ours.setOutputFormat(QPrinter::PdfFormat);
        ours.setOutputFileName(dir.filePath(QStringLiteral("ours.pdf")));
        ourPrint.push_back(Seconds([&] { report->GetView()->PrintReport(ours); }));
        QPrinter qt(QPrinter::HighResolution);
        qt.setOutputFormat(QPrinter::PdfFormat);
        qt.setOutputFileName(dir.filePath(QStringLiteral("qt.pdf")));
        qtPrint.push_back(Seconds([&] { kept->print(&qt); }));
    }

    std::printf("\n%-34s %11s  %11s\n", "", "ours", "bare");
    PrintRatio("print list vs SQLite + cursor", Median(generator), Median(raw), 2.0);
    std::printf("%-34s %9.3f s  (after the print, in steps; print and layout: ratio %5.2f)\n",
                "  layout of the report in its view", Median(layout),
                (Median(generator) + Median(layout)) / Median(raw));
    std::printf("%-34s %9ld kB  %9ld kB  ratio %5.2f  (target <= 3.0) %s\n", "memory of the report",
                generatorKb, rawKb, double(generatorKb) / std::max(1L, rawKb),
                double(generatorKb) / std::max(1L, rawKb) <= 3.0 ? "ok" : "MISSED");
    PrintRatio("RTF write vs toHtml", Median(rtfWrite), Median(htmlWrite), 1.0);
    PrintRatio("RTF read vs setHtml", Median(rtfRead), Median(htmlRead), 1.5);
    PrintRatio("print to PDF vs QTextDocument::print", Median(ourPrint), Median(qtPrint), 1.5);
    InstallUiHost(nullptr);
    return 0;
}
