/*
 * Sets up the application object and a database of its own for each test, and gives tests direct
 * SQL access beside the forms. Settings are read first; opening a database then hands it to the
 * session before roles and links are worked out from it.
 */
#include "OrdersFixture.h"

#include "DatabaseBuilder.h"
#include "core/AppSettings.h"
#include "core/TableRoles.h"
#include "core/TableSlotScheme.h"
#include "core/WindowPlacement.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

OrdersFixture::OrdersFixture() {
    m_app = std::make_unique<COrdersApp>();
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(*m_app, &placement);
}

// The session lets go of the database before it is closed, and the application goes while the
// database object still exists.
OrdersFixture::~OrdersFixture() {
    m_app->Session().UseDatabase(nullptr);
    if (m_database)
        m_database->Close();
    m_app.reset();
}

QString OrdersFixture::SamplePath() {
    return DatabaseBuilder::SharedSamplePath();
}

// QFile::copy does not overwrite, so a second call in one test fails its assertion.
void OrdersFixture::OpenSample() {
    const QString copy = Path(QStringLiteral("Sampledb.mdb"));
    ASSERT_TRUE(QFile::copy(SamplePath(), copy));
    OpenDatabase(copy);
}

void OrdersFixture::OpenDatabase(const QString &path) {
    m_database = std::make_unique<CDaoDatabase>();
    m_database->Open(path, false, false, QString());
    m_app->Session().UseDatabase(m_database.get());
    m_app->Session().SetDbPath(path);
    ASSERT_TRUE(m_app->Scheme().Roles().MapTableRoles(*m_app, nullptr));
    m_app->Scheme().Roles().DiscoverTableLinks(*m_app, 10, nullptr);
}

// Gives the first column of the first row, or an empty string when the query finds no row.
QString OrdersFixture::ReadValue(const QString &sql) {
    CDaoRecordset set(m_database.get());
    set.Open(dbOpenDynaset, sql);
    const QString value = set.IsBOF() ? QString() : set.GetFieldValue(0).ToString();
    set.Close();
    return value;
}

void OrdersFixture::Execute(const QString &sql) {
    m_database->Execute(sql, dbFailOnError);
}

void OrdersFixture::Grant(const std::vector<Right> &rights) {
    m_app->Security().SetAccessControl(true);
    // Every slot is reset first, so a table left out of the list keeps full rights whatever was
    // granted before.
    for (int slot = 0; slot < kTableSlotCount; ++slot)
        m_app->Security().SetRights(slot, QStringLiteral("RECD"));
    for (const Right &right : rights)
        m_app->Security().SetRights(right.slot, QString::fromLatin1(right.rights));
}

int OrdersFixture::CountRows(const QString &sql) {
    CDaoRecordset set(m_database.get());
    set.Open(dbOpenDynaset, sql);
    const int count = static_cast<int>(set.GetRecordCount());
    set.Close();
    return count;
}
