// Small databases built through the project's own layer, and an application object over a temporary
// folder and a fresh settings file, for the core's tests.
#pragma once

#include "CoreHookDoubles.h"
#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

class QDialog;

struct FixtureField {
    const char *name;
    short type;
    long size = 0;
    const char *defaultValue = nullptr;
};

using FixtureRow = std::initializer_list<std::pair<const char *, COleVariant>>;

// A new database file, open exclusively while the builder lives.
class FixtureDatabase {
public:
    explicit FixtureDatabase(const QString &path, const QString &password = QString());
    ~FixtureDatabase();

    FixtureDatabase &Table(const QString &name, std::initializer_list<FixtureField> fields);
    FixtureDatabase &Row(const QString &table, FixtureRow values);
    // "PASSWORD" (ACLSwitch, ApplPassword, AdminPassword) with one row, and "ACCESSCONTROL" with a row
    // of rights for the user running the tests.
    FixtureDatabase &SecurityTables(const COleVariant &appPassword, bool accessControl,
                                    const QString &rights = QStringLiteral("RECD"));
    // The eight application tables with a few fields each, named by role.
    FixtureDatabase &ApplicationTables(const QString &shippersName = QStringLiteral("Shippers"));
    CDaoDatabase &Database() { return m_database; }

private:
    CDaoDatabase m_database;
};

// The core runs here without the subsystems above it: their hooks and factories are test doubles.
class CoreTest : public ::testing::Test {
public:
    CoreTest();
    ~CoreTest() override;

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // A database with the security tables and the application tables at Path(name).
    QString MakeWorkingDatabase(const QString &name, const COleVariant &appPassword = COleVariant::Null(),
                                bool accessControl = false, const QString &rights = QStringLiteral("RECD"),
                                const QString &shippersName = QStringLiteral("Shippers"));
    // Selects and opens path as start-up does, without the window.
    void SelectAndOpen(const QString &path);
    // The settings file as it stands on disk after the event loop has run.
    QString SettingsFileText();

    QTemporaryDir m_dir;
    CoreHookDoubles m_hooks;
    std::unique_ptr<COrdersApp> m_app;
};

// Drivers of the dialogs the core shows, for ScriptedUiHost::DriveDialog.
void PressInDialog(QDialog &dialog, const QString &button);
void TypeAndPress(QDialog &dialog, const QString &text, const QString &button);
// Queues the answers of a password prompt given each text in turn, with the "Invalid Password !!" box
// after each wrong one.
void AnswerPasswordPrompt(const QStringList &typed, int wrongCount);
// Writes over the first page of a table's tree, so that the page check finds the file damaged.
void DamageTable(const QString &path, const char *table);
