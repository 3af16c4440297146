// The five master forms over a private copy of the sample database, in a main frame of their own.
#pragma once

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

class CMasterView;
class CRecordGrid;

inline ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// The application, its main frame and the database copy; one at a time.
class MasterFormWorld {
public:
    MasterFormWorld();
    ~MasterFormWorld();

    CMasterView *Open(int slot);
    // The first column of the first row the statement gives; empty for none. The layer reads one table
    // row by row, so an aggregate gives no total here: count with Count.
    QString Scalar(const QString &sql);
    // The rows of table that meet the condition (all rows when it is empty).
    int Count(const QString &table, const QString &condition = QString());
    void Execute(const QString &sql);
    // Opens the form on its record at index (in the grid's order).
    CMasterView *OpenAt(int slot, int index);
    // Between the cases of one test: every answer queued so far was used; the boxes shown are forgotten.
    static void NextCase();
    // The Search Options dialog with value typed into the first column, closed with OK (and its final
    // check answered Yes) or Cancel.
    static void RunSearch(CMasterView &view, const QString &value, bool ok);
    // What the grid does when the user leaves the edited record.
    static bool Save(CRecordGrid &grid);

    QTemporaryDir m_dir;
    std::unique_ptr<COrdersApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    CDaoDatabase m_database;
};

class MasterFormsTest : public ::testing::Test, public MasterFormWorld {};
