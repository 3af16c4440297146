// An application object with its main frame and the report template, over a fresh settings file, and a
// database with the application's tables and the rows a test puts in, for the report tests.
#pragma once

#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/os/CurrencyFormat.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

class CMainFrame;
class CReportDoc;
class CReportView;

using FieldValues = std::initializer_list<std::pair<const char *, QString>>;

struct TableField {
    const char *name;
    short type;
    long size = 0;
};

// Money written "1.234,50 €", "-0,50 €": a comma-decimal locale.
CurrencyFormat EuroCurrencyFormat();

// The report side registered and the main frame of app shown, with the report template, as the
// program has them; the frame becomes app's main window.
CMainFrame *OpenReportFrame(COrdersApp &app);
// The open report documents of app, oldest first.
QList<CReportDoc *> OpenReports(const COrdersApp &app);
// Closes every report of the frame without asking to save.
void CloseAllReports(CMainFrame &frame, const COrdersApp &app);

// The view printed to a PDF file at pdf, its pages read back as text.
QStringList PrintToPdfText(CReportView *view, const QString &pdf);

// A word of a PDF as text extraction finds it, its box in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
};
QList<PdfWord> PdfWords(const QString &pdf);

class ReportTest : public ::testing::Test {
public:
    ReportTest();
    ~ReportTest() override;

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // The database with the application tables, empty until rows are added.
    CDaoDatabase &Database();
    void AddRow(const QString &table, FieldValues values);
    // A table of the test's own, beside the application tables.
    void AddTable(const QString &name, std::initializer_list<TableField> fields);
    // A recordset the test owns, opened on sql.
    CDaoRecordset *OpenSet(const QString &sql);

    // A file of the test's folder holding bytes; its path.
    QString WriteFile(const QString &name, const QByteArray &bytes) const;
    static QByteArray ReadFile(const QString &path);
    CReportDoc *OpenReportFile(const QString &path);
    // The caption of the report's window.
    static QString WindowTitle(CReportDoc *document);

    // The open report documents, oldest first.
    QList<CReportDoc *> Reports() const;
    CReportDoc *NewReport(int kind = -1);
    static QStringList Lines(CReportDoc *document);
    // Closes every report without asking to save.
    void CloseReports();

    QTemporaryDir m_dir;
    std::unique_ptr<COrdersApp> m_app;
    CMainFrame *m_frame = nullptr;

private:
    std::unique_ptr<CDaoDatabase> m_database;
    std::vector<std::unique_ptr<CDaoRecordset>> m_sets;
};
