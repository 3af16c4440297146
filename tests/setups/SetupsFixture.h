// What the setup tests share: copies of the sample database (tables with rows) and of the template
// (the same tables, empty), opened by an application object as start-up does, with the table roles
// mapped and the settings read; and readers of a table's structure, rows and catalogue in the file.
#pragma once

#include "core/COrdersApp.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/os/FixedLocaleService.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class CMainFrame;
class ScriptedUiHost;

class SetupsTest : public ::testing::Test {
protected:
    SetupsTest();
    ~SetupsTest() override;

    // A fresh copy of the sample (with rows) or the template (empty), opened and mapped by a new
    // application object; each call makes another copy.
    void OpenSample();
    void OpenTemplate();
    // The main frame as the application's main window (for the commands and the print hook).
    CMainFrame &Frame();

    CDaoDatabase &Db() { return *m_app->m_pDatabase; }
    static ScriptedUiHost &host();
    QString SettingsText();

    // The table as it stands in the file: field names in order, all field descriptions, row count,
    // index descriptions, and every row's values as text (for "nothing changed" comparisons).
    QStringList FieldNames(const QString &table);
    std::vector<CDaoFieldInfo> Fields(const QString &table);
    long RowCount(const QString &table);
    QStringList Indexes(const QString &table);
    QStringList RowTexts(const QString &table);
    // Everything above in one text.
    QString Snapshot(const QString &table);

    QTemporaryDir m_dir;
    QString m_path;
    FixedLocaleService m_locale;
    LocaleServiceScope m_localeScope;
    std::unique_ptr<COrdersApp> m_app;
    CMainFrame *m_frame = nullptr;

private:
    void Open(const QString &source);
    int m_nCopies = 0;
};
