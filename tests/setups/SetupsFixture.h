// What the setup tests share: copies of the sample database (tables with rows) and of the template
// (the same tables, empty), opened by an application object as start-up does, with the table roles
// mapped and the settings read; and readers of a table's structure, rows and catalogue in the file.
#pragma once

#include "core/COrdersApp.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/os/FixedLocaleService.h"
#include "setups/ConfigRow.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CMainFrame;
class QDialog;
class ColumnEditor;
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

    CDaoDatabase &Db() { return *m_app->Session().Database(); }
    QString Table(int slot) { return m_app->Scheme().TableName(slot); }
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
    // The table's rows of the field catalogue as stored, in ordinal order, a line each:
    // "Name@ordinal t<type> s<size> a<attributes> r<required> z<zero length> d[default] v[rule] x[text]".
    QStringList CatalogueRows(const QString &table);

    // The column editor on the slot's table with the application's widths and links, as the Setups
    // command gives it, its rows loaded.
    std::unique_ptr<ColumnEditor> Editor(int slot);
    // The listed row of that column with some texts replaced.
    static ConfigRow Edited(const ColumnEditor &editor, int row,
                            std::initializer_list<std::pair<ConfigColumn, const char *>> changes);
    // A new row: no default or rule, not required, grid width 77.
    static ConfigRow NewRow(const char *position, const char *name, const char *type,
                            const char *chars = "0");
    static int Last(const ColumnEditor &editor);
    // The check boxes a dialog shows.
    static int VisibleBoxes(QDialog &dialog);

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
