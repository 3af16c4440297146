/*
 * Gives each test an application object on its own copy of a generated database, and reads back
 * what a change left in the file. Open copies the source, opens it, reads the settings, maps the
 * table roles and loads the column widths. The table readers, Frame and Editor work on that
 * application, so a test opens a database before it calls them. Snapshot joins the readings of
 * fields, indexes and rows into one text, to be compared before and after a change.
 */
#include "SetupsFixture.h"

#include "DatabaseBuilder.h"
#include "ScriptedUiHost.h"
#include "core/AppSettings.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"
#include "setups/ColumnEditor.h"
#include "toolkit/ValueText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QStandardPaths>

namespace {

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zarvo Orders/Zarvo Orders System.ini");
}

// Built once per run; every test works on its own copy.
const QString &Built(bool sample) {
    // Shared by all tests of the run; an empty path means that database has not been built yet.
    static QTemporaryDir dir;
    static QString samplePath, templatePath;
    QString &path = sample ? samplePath : templatePath;
    if (path.isEmpty()) {
        path = dir.filePath(sample ? QStringLiteral("Sample.mdb") : QStringLiteral("Template.mdb"));
        if (sample)
            DatabaseBuilder::WriteSample(path);
        else
            DatabaseBuilder::WriteTemplate(path);
    }
    return path;
}

} // namespace

SetupsTest::SetupsTest()
    : m_path(m_dir.filePath(QStringLiteral("Ordersdb.mdb"))),
      m_locale(QStringLiteral("dd/MM/yyyy"), CurrencyFormat()), m_localeScope(m_locale) {
    // Settings left by an earlier run or test would otherwise be read as this test's own.
    QFile::remove(SettingsPath());
    m_app = std::make_unique<COrdersApp>();
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
}

SetupsTest::~SetupsTest() {
    if (m_frame) {
        // The application's pointer is cleared before the frame is deleted so that it never points
        // to a dead window. The frame goes before the application it was built on.
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
    }
    m_app.reset();
    QFile::remove(SettingsPath());
}

void SetupsTest::Open(const QString &source) {
    // The first call uses the application made in the constructor. Later calls replace it, which
    // is why no frame may exist by then, and number their file: the second call copies to
    // Ordersdb2.mdb.
    if (m_nCopies++ > 0) {
        EXPECT_EQ(m_frame, nullptr);
        m_app = std::make_unique<COrdersApp>();
        m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
        m_path = m_dir.filePath(QStringLiteral("Ordersdb%1.mdb").arg(m_nCopies));
    }
    ASSERT_TRUE(QFile::copy(source, m_path));
    // QFile::copy carries the source's permissions over, so write access is set explicitly for the
    // tests that change tables.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_app->Session().SetDbPath(m_path);
    ASSERT_TRUE(m_app->SelectDatabase(false, true));
    ASSERT_TRUE(m_app->OpenDatabase());
    AppSettings::ReadSettings(*m_app, nullptr);
    ASSERT_TRUE(m_app->Scheme().Roles().MapTableRoles(*m_app, nullptr));
    AppSettings::LoadColumnWidths(*m_app);
}

void SetupsTest::OpenSample() {
    Open(Built(true));
}

void SetupsTest::OpenTemplate() {
    Open(Built(false));
}

CMainFrame &SetupsTest::Frame() {
    if (!m_frame) {
        // Made on first use and owned by the fixture, whose destructor deletes it.
        m_frame = new CMainFrame(*m_app);
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
    }
    return *m_frame;
}

ScriptedUiHost &SetupsTest::host() {
    return ScriptedUiHost::Instance();
}

QString SetupsTest::SettingsText() {
    // Values still held in memory are written out first, since the text is read from the file.
    m_app->Profile().Flush();
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<CDaoFieldInfo> SetupsTest::Fields(const QString &table) {
    CDaoTableDef tableDef(&Db());
    tableDef.Open(table);
    std::vector<CDaoFieldInfo> fields;
    for (int i = 0; i < tableDef.GetFieldCount(); ++i) {
        CDaoFieldInfo field;
        // Full detail is asked for because Snapshot also compares attributes, defaults and rules.
        tableDef.GetFieldInfo(i, field, AFX_DAO_ALL_INFO);
        fields.push_back(field);
    }
    return fields;
}

QStringList SetupsTest::FieldNames(const QString &table) {
    QStringList names;
    for (const CDaoFieldInfo &field : Fields(table))
        names << field.m_strName;
    return names;
}

long SetupsTest::RowCount(const QString &table) {
    CDaoTableDef tableDef(&Db());
    tableDef.Open(table);
    return tableDef.GetRecordCount();
}

QStringList SetupsTest::Indexes(const QString &table) {
    CDaoTableDef tableDef(&Db());
    tableDef.Open(table);
    QStringList indexes;
    for (int i = 0; i < tableDef.GetIndexCount(); ++i) {
        CDaoIndexInfo index;
        tableDef.GetIndexInfo(i, index);
        // A plain index reads "SupplierID(SupplierID)"; " primary" and " unique" come before the
        // bracket when they apply.
        indexes << QStringLiteral("%1%2%3(%4)")
                       .arg(index.m_strName, index.m_bPrimary ? QStringLiteral(" primary") : QString(),
                            index.m_bUnique ? QStringLiteral(" unique") : QString(),
                            index.m_strFieldNames.join(QLatin1Char(',')));
    }
    return indexes;
}

QStringList SetupsTest::RowTexts(const QString &table) {
    CDaoRecordset recordset(&Db());
    // Tests split a row at '|' again to reach a column by its index, so the values must not
    // contain that sign.
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
    QStringList rows;
    while (!recordset.IsEOF()) {
        QStringList values;
        for (int i = 0; i < recordset.GetFieldCount(); ++i)
            values << FormatVariant(recordset.GetFieldValue(i));
        rows << values.join(QLatin1Char('|'));
        recordset.MoveNext();
    }
    recordset.Close();
    return rows;
}

QString SetupsTest::Snapshot(const QString &table) {
    QStringList parts;
    // Default and rule go in with one arg call, so a percent sign and digit within the default is
    // not taken for the rule's place.
    for (const CDaoFieldInfo &field : Fields(table))
        parts << QStringLiteral("%1 t%2 s%3 a%4 r%5 z%6 d[%7] v[%8]")
                     .arg(field.m_strName)
                     .arg(field.m_nType)
                     .arg(field.m_lSize)
                     .arg(field.m_lAttributes)
                     .arg(field.m_bRequired)
                     .arg(field.m_bAllowZeroLength)
                     .arg(field.m_strDefaultValue, field.m_strValidationRule);
    parts << Indexes(table) << RowTexts(table);
    return parts.join(QLatin1Char('\n'));
}

QStringList SetupsTest::CatalogueRows(const QString &table) {
    CDaoRecordset stored(&Db());
    // Equal ordinals are settled by the field name, which keeps the order of the lines the same
    // from run to run.
    stored.Open(
        dbOpenSnapshot,
        QStringLiteral("SELECT FieldName, Ordinal, Type, Size, Attributes, Required, AllowZeroLength, "
                       "DefaultValue, ValidationRule, ValidationText FROM MSysZarvoFields WHERE "
                       "TableName = '%1' ORDER BY Ordinal, FieldName")
            .arg(table));
    QStringList rows;
    for (; !stored.IsEOF(); stored.MoveNext()) {
        QStringList values;
        for (int i = 0; i < stored.GetFieldCount(); ++i)
            values << stored.GetFieldValue(i).ToString();
        rows << QStringLiteral("%1@%2 t%3 s%4 a%5 r%6 z%7 d[%8] v[%9] x[%10]")
                    .arg(values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                         values[7], values[8])
                    .arg(values[9]);
    }
    stored.Close();
    return rows;
}

std::unique_ptr<ColumnEditor> SetupsTest::Editor(int slot) {
    auto editor = std::make_unique<ColumnEditor>(&Db(), Table(slot), nullptr);
    // The editor works on the application's own width arrays, so tests see its changes through
    // m_app->Printing().
    editor->m_pGridWidths = m_app->Printing().GridColWidths(slot);
    editor->m_pPrintWidths = m_app->Printing().PrintColWidths(slot);
    // A slot's links lie in one array, first links before second ones: those of field 3 are at 3
    // and kLinkedOwnFields + 3.
    for (int field = 0; field < kLinkedOwnFields; ++field) {
        editor->m_strFirstLinks[field] = m_app->Scheme().Links(slot)[field].strLinkedTable;
        editor->m_strSecondLinks[field] =
            m_app->Scheme().Links(slot)[kLinkedOwnFields + field].strLinkedTable;
    }
    // The callback holds this fixture's pointer, so the editor must not outlive the test.
    editor->m_saveSettings = [this] { AppSettings::SaveFormSettings(*m_app); };
    EXPECT_TRUE(editor->LoadConfigRows());
    return editor;
}

ConfigRow SetupsTest::Edited(const ColumnEditor &editor, int row,
                             std::initializer_list<std::pair<ConfigColumn, const char *>> changes) {
    // A copy is changed; the editor's own rows stay as listed until the result is committed.
    ConfigRow texts = editor.Rows().at(size_t(row));
    for (const auto &[column, text] : changes)
        texts[size_t(column)] = QString::fromLatin1(text);
    return texts;
}

ConfigRow SetupsTest::NewRow(const char *position, const char *name, const char *type, const char *chars) {
    ConfigRow texts;
    texts[kColPos] = QString::fromLatin1(position);
    texts[kColName] = QString::fromLatin1(name);
    texts[kDataType] = QString::fromLatin1(type);
    texts[kNumTextChars] = QString::fromLatin1(chars);
    texts[kGridColWidth] = QStringLiteral("77");
    // The text the editor lists for a column without a default or rule. Columns of the row not set
    // here stay empty.
    texts[kDefValue] = QStringLiteral("none set");
    texts[kValidatnRule] = QStringLiteral("none set");
    texts[kRequired] = QStringLiteral("FALSE");
    texts[kZeroFldLen] = QStringLiteral("TRUE");
    return texts;
}

int SetupsTest::Last(const ColumnEditor &editor) {
    // Gives -1 when no rows are listed.
    return editor.RowCount() - 1;
}

int SetupsTest::VisibleBoxes(QDialog &dialog) {
    int count = 0;
    // isHidden is false for a box that was not hidden explicitly, even while the dialog itself has
    // not been shown; isVisible would count none then.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        count += box->isHidden() ? 0 : 1;
    return count;
}
