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

inline ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// The application, its main frame and the database copy; one at a time.
class MasterFormWorld {
public:
    MasterFormWorld();
    ~MasterFormWorld();

    CMultiDocTemplate *&Template(int slot);
    CMasterView *Open(int slot);
    // The first column of the first row the statement gives; empty for none.
    QString Scalar(const QString &sql);

    QTemporaryDir m_dir;
    std::unique_ptr<COrdersApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    CDaoDatabase m_database;
};

class MasterFormsTest : public ::testing::Test, public MasterFormWorld {};
