/*
 * Sets up a running application for a report test, opens, prints and reads back its reports, and
 * takes it all down again. The fixture's constructor gives the application its settings key and
 * then opens the main frame with the report template, through which reports are later opened and
 * listed. The database is made at the first call of Database(), which AddRow, AddTable and OpenSet
 * all go through, so a test may begin with any of them. Printed pages are checked by running the
 * pdftotext program on the PDF, which must be on the search path.
 */
#include "ReportFixture.h"

#include "DatabaseBuilder.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportsSubsystem.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>

CurrencyFormat EuroCurrencyFormat() {
    // The default format is the dollar one, with negatives in brackets. Negative amounts take
    // their own prefix and suffix, so the euro sign has to be in both suffixes.
    CurrencyFormat comma;
    comma.decimalSeparator = QStringLiteral(",");
    comma.groupSeparator = QStringLiteral(".");
    comma.positivePrefix = QString();
    comma.positiveSuffix = QStringLiteral(" €");
    comma.negativePrefix = QStringLiteral("-");
    comma.negativeSuffix = QStringLiteral(" €");
    return comma;
}

CMainFrame *OpenReportFrame(COrdersApp &app) {
    RegisterReportHooks();
    // The font settings are shared by the whole process. Without this reset, a header font that
    // one test makes huge would still be there in the next.
    ReportFonts() = ReportFontSettings();
    app.Forms().SetReportTemplate(
        app.Forms().AddDocTemplate(IDR_REPORT_TEMPLATE, QStringLiteral("report document")));
    // Nothing here takes ownership of the frame: the caller deletes it, after clearing m_pMainWnd,
    // as ~ReportTest does.
    auto *frame = new CMainFrame(app);
    frame->LoadFrame(IDR_MAINFRAME);
    app.m_pMainWnd = frame;
    frame->resize(1600, 1000);
    frame->show();
    return frame;
}

QList<CReportDoc *> OpenReports(const COrdersApp &app) {
    QList<CReportDoc *> reports;
    for (QObject *document : app.Forms().ReportTemplate()->GetDocuments())
        reports.append(dynamic_cast<CReportDoc *>(document));
    return reports;
}

void CloseAllReports(CMainFrame &frame, const COrdersApp &app) {
    for (CReportDoc *document : OpenReports(app))
        document->SetModifiedFlag(false);
    frame.MdiArea()->closeAllSubWindows();
    QApplication::processEvents();
}

QStringList PrintToPdfText(CReportView *view, const QString &pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // EXPECT rather than ASSERT, here and below, because a gtest ASSERT can only return from a
    // void function.
    EXPECT_TRUE(view->PrintReport(printer));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    // Each page ends with a form feed, so three pages split into four pieces and the empty last
    // one is dropped. Only one piece goes, so a blank last page still counts.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<PdfWord> PdfWords(const QString &pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        words.append({found.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

ReportTest::ReportTest() {
    m_app = std::make_unique<COrdersApp>();
    // Settings of their own for every test.
    static int tests = 0;
    // The counter is static because gtest builds a new fixture for each test: the first in a
    // process gets "Report Test 1", the second "Report Test 2".
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"),
                                    QStringLiteral("Report Test %1").arg(++tests));
    m_frame = OpenReportFrame(*m_app);
}

ReportTest::~ReportTest() {
    CloseReports();
    // Recordsets hold a pointer to the database, so they go before it is closed. The frame was
    // built on the application and is deleted before it, with m_pMainWnd cleared first so that it
    // never points at a deleted window. m_dir is declared first and so destroyed last, after the
    // database object in its folder.
    m_sets.clear();
    if (m_database && m_database->IsOpen())
        m_database->Close();
    m_app->m_pMainWnd = nullptr;
    delete m_frame;
    m_app.reset();
}

CDaoDatabase &ReportTest::Database() {
    if (!m_database) {
        const QString path = Path(QStringLiteral("reports.mdb"));
        CDaoDatabase::CreateNew(path, QString());
        m_database = std::make_unique<CDaoDatabase>();
        m_database->Open(path, false, false, QStringLiteral(";pwd="));
        DatabaseBuilder::CreateSchema(*m_database);
    }
    return *m_database;
}

void ReportTest::AddRow(const QString &table, FieldValues values) {
    CDaoRecordset set(&Database());
    set.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
    // AddNew starts the row and Update stores it; values set without the Update would be lost.
    // Fields not named in values are left alone.
    set.AddNew();
    for (const auto &[name, value] : values)
        set.SetFieldValue(QString::fromLatin1(name), value);
    set.Update();
    set.Close();
}

void ReportTest::AddTable(const QString &name, std::initializer_list<TableField> fields) {
    CDaoTableDef table(&Database());
    table.Create(name);
    short ordinal = 1;
    for (const TableField &spec : fields) {
        CDaoFieldInfo field;
        field.m_strName = QString::fromLatin1(spec.name);
        field.m_nType = spec.type;
        field.m_lSize = spec.size;
        // Text and memo fields vary in length and may hold an empty string; other types are fixed.
        // Ordinals follow the order of the list, from 1.
        field.m_lAttributes = spec.type == dbText || spec.type == dbMemo ? dbVariableField : dbFixedField;
        field.m_bAllowZeroLength = spec.type == dbText || spec.type == dbMemo;
        field.m_nOrdinalPosition = ordinal++;
        table.CreateField(field);
    }
    // The table enters the database only here, once its fields are in the definition.
    table.Append();
}

CDaoRecordset *ReportTest::OpenSet(const QString &sql) {
    auto set = std::make_unique<CDaoRecordset>(&Database());
    set->Open(dbOpenDynaset, sql);
    // The set is held by pointer, so the address returned stays good when the vector grows, until
    // the fixture is destroyed.
    m_sets.push_back(std::move(set));
    return m_sets.back().get();
}

QList<CReportDoc *> ReportTest::Reports() const {
    return OpenReports(*m_app);
}

QString ReportTest::WriteFile(const QString &name, const QByteArray &bytes) const {
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray ReportTest::ReadFile(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CReportDoc *ReportTest::OpenReportFile(const QString &path) {
    return dynamic_cast<CReportDoc *>(m_app->Forms().ReportTemplate()->OpenDocumentFile(path));
}

QString ReportTest::WindowTitle(CReportDoc *document) {
    return document->GetView()->parentWidget()->windowTitle();
}

CReportDoc *ReportTest::NewReport(int kind) {
    // OpenDocumentFile takes only a path, so the kind is left on the frame before the call.
    m_frame->m_nRequestedReportKind = kind;
    return dynamic_cast<CReportDoc *>(m_app->Forms().ReportTemplate()->OpenDocumentFile(QString()));
}

QStringList ReportTest::Lines(CReportDoc *document) {
    return document->Document()->toPlainText().split(QLatin1Char('\n'));
}

void ReportTest::CloseReports() {
    CloseAllReports(*m_frame, *m_app);
}
