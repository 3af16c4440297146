// Print listings as the program runs them: the table forms opened through their templates in the main
// frame over a copy of the sample, the report side registered, searches run through the Search Options
// dialog, the print order dialog driven as a user answers it, and the sample's figures by plain SQL.
#pragma once

#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

class CMainFrame;
class CReportDoc;
class CView;
class OrderView;

// The SQL of one line's amount in cents from its price, discount percent and quantity columns, each
// line rounded half away from zero as money is.
QString SqlLineCents(const QString &price, const QString &discount, const QString &quantity);

// The values of the named column of a listing's grid, one a record: the first line after each rule.
QStringList PrintedColumn(const QStringList &lines, const QString &name);

class PrintFormsTest : public ::testing::Test {
protected:
    PrintFormsTest();
    ~PrintFormsTest() override;

    // Opens the slot's form as its menu command does; its view, null when it did not open.
    CView *OpenForm(int slot);
    OrderView *OpenOrderForm(int slot);
    // The Search Options dialog with value typed into the column's box, closed with OK or Cancel.
    static void Search(CView &view, int column, const QString &value, bool ok);
    // The Sort Options dialog with the column ticked, closed with OK.
    static void SortBy(CView &view, int column);
    // Answers the next print order dialog as a user: clicks the combination's box, turns the two
    // switches to the states given, presses OK and answers the check with Yes.
    static void AnswerPrintOrder(int combination, bool listFormat, bool smallFonts);
    // The form's Print button; the lines of the report it printed (empty without one).
    QStringList PrintListing(CView &view);
    // The Order Details form's Invoice button with the invoice setup dialog answered OK and the boxes
    // after it in order; the lines of the invoice.
    QStringList PrintInvoice(CView &view, std::initializer_list<int> answers);

    QList<CReportDoc *> Reports() const;
    void CloseReports();

    // Plain SQL over the database file: one number.
    std::int64_t SqlNumber(const QString &sql) const;
    // A change another user's program makes: plain SQL on a connection of its own.
    void SqlExecute(const QString &sql) const;

    QTemporaryDir m_dir;
    std::unique_ptr<COrdersApp> m_app;
    CDaoDatabase m_database;
    CMainFrame *m_frame = nullptr;
};
