/*
 * Builds throwaway databases and an application object over them, and drives the dialogs the core
 * shows. FixtureDatabase creates a file and returns itself from its table and row calls so that
 * they can be chained; a table has to be made before its rows. CoreTest starts each test with a
 * new COrdersApp and no settings file, MakeWorkingDatabase leaves a filled and closed file in the
 * temporary folder, and SelectAndOpen opens such a file through the application. The free
 * functions press buttons, type passwords and damage a table on disk.
 */
#include "CoreFixture.h"

#include "ScriptedUiHost.h"
#include "core/LoginService.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

// GenericConfigLocation follows XDG_CONFIG_HOME, which the shared main sets before any test runs,
// so removing this file touches nothing outside the run's temporary directory.
QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zarvo Orders/Zarvo Orders System.ini");
}

} // namespace

FixtureDatabase::FixtureDatabase(const QString &path, const QString &password) {
    // CreateNew only makes the file; the open that follows takes it exclusively and for writing,
    // with the same password in the connect string. An empty password still gives ";pwd=" with
    // nothing after it.
    CDaoDatabase::CreateNew(path, password);
    m_database.Open(path, true, false, QStringLiteral(";pwd=") + password);
}

// The exclusive hold ends here, so the application can open the file only once the builder is
// gone.
FixtureDatabase::~FixtureDatabase() {
    m_database.Close();
}

FixtureDatabase &FixtureDatabase::Table(const QString &name, std::initializer_list<FixtureField> fields) {
    CDaoTableDef table(&m_database);
    table.Create(name);
    // Ordinals count from 1 in the order of the list.
    short ordinal = 1;
    for (const FixtureField &spec : fields) {
        CDaoFieldInfo field;
        field.m_strName = QString::fromLatin1(spec.name);
        field.m_nType = spec.type;
        field.m_lSize = spec.size;
        // Text and memo fields vary in length and accept an empty string; every other type is
        // fixed and does not. A size left out stays 0.
        field.m_lAttributes = spec.type == dbText || spec.type == dbMemo ? dbVariableField : dbFixedField;
        field.m_bAllowZeroLength = spec.type == dbText || spec.type == dbMemo;
        field.m_nOrdinalPosition = ordinal++;
        if (spec.defaultValue)
            field.m_strDefaultValue = QString::fromLatin1(spec.defaultValue);
        table.CreateField(field);
    }
    // The fields are gathered on the definition first; Append is what puts the finished table into
    // the database.
    table.Append();
    return *this;
}

FixtureDatabase &FixtureDatabase::Row(const QString &table, FixtureRow values) {
    CDaoRecordset recordset(&m_database);
    // The table name goes into the SQL unquoted, so it has to be a plain identifier. Fields not
    // named in values are left untouched on the new record, and nothing is stored until Update.
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
    recordset.AddNew();
    for (const auto &[field, value] : values) {
        if (value.IsNull())
            recordset.SetFieldValueNull(QString::fromLatin1(field));
        else
            recordset.SetFieldValue(QString::fromLatin1(field), value);
    }
    recordset.Update();
    recordset.Close();
    return *this;
}

FixtureDatabase &FixtureDatabase::SecurityTables(const COleVariant &appPassword, bool accessControl,
                                                 const QString &rights) {
    Table(QStringLiteral("PASSWORD"),
          {{"ACLSwitch", dbBoolean}, {"ApplPassword", dbText, 128}, {"AdminPassword", dbText, 128}});
    // AdminPassword is null in every fixture; only the switch and the application password are the
    // caller's to choose.
    Row(QStringLiteral("PASSWORD"), {{"ACLSwitch", COleVariant::FromBool(accessControl)},
                                     {"ApplPassword", appPassword},
                                     {"AdminPassword", COleVariant::Null()}});
    Table(QStringLiteral("ACCESSCONTROL"), {{"LogonName", dbText, 32},
                                            {"Suppliers", dbText, 20},
                                            {"Customers", dbText, 20},
                                            {"Categories", dbText, 20},
                                            {"Employees", dbText, 20},
                                            {"OrderDetails", dbText, 20},
                                            {"Products", dbText, 20},
                                            {"OrdersReceived", dbText, 20},
                                            {"Shippers", dbText, 20}});
    // One rights string serves all eight tables.
    const COleVariant each(rights);
    // The row carries the name LoginService itself reports, so a lookup by the current user's
    // logon name finds it on whatever account the tests run.
    return Row(QStringLiteral("ACCESSCONTROL"), {{"LogonName", COleVariant(LoginService::LogonName())},
                                                 {"Suppliers", each},
                                                 {"Customers", each},
                                                 {"Categories", each},
                                                 {"Employees", each},
                                                 {"OrderDetails", each},
                                                 {"Products", each},
                                                 {"OrdersReceived", each},
                                                 {"Shippers", each}});
}

FixtureDatabase &FixtureDatabase::ApplicationTables(const QString &shippersName) {
    // Each table has a TableID whose default marks its role, from 10 for Suppliers to 17 for the
    // shippers table. A shippers table made under another name still carries 17.
    Table(QStringLiteral("Suppliers"),
          {{"SupplierID", dbLong}, {"SupplierName", dbText, 40}, {"TableID", dbInteger, 0, "10"}});
    Table(QStringLiteral("Customers"),
          {{"CustomerID", dbText, 5}, {"CustomerName", dbText, 40}, {"TableID", dbInteger, 0, "11"}});
    Table(QStringLiteral("Categories"), {{"CategoryName", dbText, 25}, {"TableID", dbInteger, 0, "12"}});
    Table(QStringLiteral("Employees"),
          {{"EmployeeID", dbLong}, {"EmployeeName", dbText, 40}, {"TableID", dbInteger, 0, "13"}});
    Table(QStringLiteral("OrderDetails"), {{"OrderID", dbLong},
                                           {"CustomerID", dbText, 5},
                                           {"ProductName", dbText, 40},
                                           {"ProdID", dbLong},
                                           {"TableID", dbInteger, 0, "14"}});
    Table(QStringLiteral("Products"), {{"ProdID", dbLong},
                                       {"ProductName", dbText, 40},
                                       {"SupplierID", dbLong},
                                       {"CategoryName", dbText, 25},
                                       {"TableID", dbInteger, 0, "15"}});
    Table(QStringLiteral("OrdersReceived"), {{"OrderID", dbLong},
                                             {"CustomerID", dbText, 5},
                                             {"EmployeeName", dbText, 40},
                                             {"ShipperName", dbText, 40},
                                             {"TableID", dbInteger, 0, "16"}});
    return Table(shippersName, {{"ShipperName", dbText, 40}, {"TableID", dbInteger, 0, "17"}});
}

CoreTest::CoreTest() {
    // A settings file left by an earlier test would otherwise be read by the new application
    // object, so it goes first.
    QFile::remove(SettingsPath());
    m_app = std::make_unique<COrdersApp>();
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
    // All three default places lie in the temporary folder, so a search of them cannot come upon a
    // database installed on the machine.
    m_app->Session().SetDefaultDatabasePaths({Path(QStringLiteral("data/RORudovu/Ordersdb/Sampledb.mdb")),
                                              Path(QStringLiteral("home/RORudovu/Ordersdb/Sampledb.mdb")),
                                              Path(QStringLiteral("opt/RORudovu/Ordersdb/Sampledb.mdb"))});
}

CoreTest::~CoreTest() {
    // The application goes before the file is removed, so it cannot write the file again
    // afterwards, and while the hook doubles and the temporary folder still exist.
    m_app.reset();
    QFile::remove(SettingsPath());
}

QString CoreTest::MakeWorkingDatabase(const QString &name, const COleVariant &appPassword, bool accessControl,
                                      const QString &rights, const QString &shippersName) {
    const QString path = Path(name);
    // The builder is a temporary that dies at the end of this statement, so the file is closed
    // before its path is returned.
    FixtureDatabase(path).SecurityTables(appPassword, accessControl, rights).ApplicationTables(shippersName);
    return path;
}

void CoreTest::SelectAndOpen(const QString &path) {
    m_app->Session().SetDbPath(path);
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(m_app->SelectDatabase(false, true));
    ASSERT_TRUE(m_app->OpenDatabase());
}

QString CoreTest::SettingsFileText() {
    // Settings writes may wait for the event loop, so pending events run before the file is read.
    // A missing file gives the same empty string as an empty one.
    QApplication::processEvents();
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void PressInDialog(QDialog &dialog, const QString &button) {
    ScriptedUiHost::PressButton(dialog, button);
}

void TypeAndPress(QDialog &dialog, const QString &text, const QString &button) {
    // The first line edit found is the one typed into, so this suits dialogs with a single field.
    QLineEdit *edit = dialog.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    ScriptedUiHost::PressButton(dialog, button);
}

void AnswerPasswordPrompt(const QStringList &typed, int wrongCount) {
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    // The texts are captured by value because the driver runs later, when this function has
    // returned. A right password closes the dialog, and the visibility check then skips the texts
    // left over.
    host.DriveDialog([typed](QDialog &dialog) {
        for (const QString &text : typed)
            if (dialog.isVisible())
                TypeAndPress(dialog, text, QStringLiteral("OK"));
    });
    // One OK for each wrong text: typed {"bad", "good"} needs wrongCount 1, as "bad" raises the
    // box and "good" closes the prompt.
    for (int i = 0; i < wrongCount; ++i)
        host.AnswerBox(IDOK);
}

void DamageTable(const QString &path, const char *table) {
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt *root = nullptr;
    // SQLite keeps the number of the first page of each table's tree in sqlite_master.
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &root, nullptr);
    sqlite3_bind_text(root, 1, table, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(root), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(root, 0);
    sqlite3_finalize(root);
    sqlite3_close_v2(raw);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages count from 1 and are taken as 4096 bytes: root page 5 starts at 16384, so writing
    // begins at 16392. The 4000 bytes end at 20391, inside the page, leaving its first 8 bytes and
    // the neighbouring pages as they were.
    file.seek((page - 1) * 4096 + 8);
    file.write(QByteArray(4000, '\x5a'));
}
