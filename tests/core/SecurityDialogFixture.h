// What the security dialog tests share: a database written from the shipped template in a temporary
// folder, selected and opened by an application object as start-up does, with the pinned day-first
// locale; and the moves of a user inside the two dialogs.
#pragma once

#include "core/COrdersApp.h"
#include "platform/os/FixedLocaleService.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

class CRecordGrid;
class QDialog;
class ScriptedUiHost;

class SecurityDialogTest : public ::testing::Test {
protected:
    SecurityDialogTest();
    ~SecurityDialogTest() override;

    // The database password, the security file and the row's verifier, as a change through the
    // application leaves them.
    void SetAdministratorPassword(const QString &password);
    // The value text of one column of the first row of a table, "<none>" without a row.
    QString FirstRowText(const QString &table, const QString &column);
    // Whether the database file opens (shared, beside the application's connection) with password.
    bool OpensWith(const QString &password);
    static ScriptedUiHost &host();

    QTemporaryDir m_dir;
    QString m_path;
    FixedLocaleService m_locale;
    LocaleServiceScope m_localeScope;
    std::unique_ptr<COrdersApp> m_app;
};

// The dialog's record grid, or a test failure.
CRecordGrid &GridOf(QDialog &dialog);
// Types text into the administrator password field and presses OK.
void AnswerAdministratorPrompt(QDialog &dialog, const QString &typed);
// Clicks the cell of field in row (the cell must be on screen), selects its text and types over it.
void TypeIntoField(CRecordGrid &grid, int row, int field, const QString &text);
