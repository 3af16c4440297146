/*
 * Runs table link discovery on database files written for each test and compares the link rows it
 * leaves in the application's scheme. One test expects the designed map from the sample database;
 * the other removes a table and expects the rows that depend on it to be empty.
 */
#include "CoreFixture.h"

#include "DatabaseBuilder.h"
#include "DesignedLinkMap.h"
#include "ScriptedUiHost.h"
#include "platform/ui/MessageBox.h"

namespace {

class LinkDiscoveryTest : public CoreTest {
protected:
    void Discover(const QString &path) {
        // Discovery is handed the application, not a path, so the database is opened and its path
        // recorded first.
        m_app->Session().Database()->Open(path);
        m_app->Session().SetDbPath(path);
        m_app->Scheme().Roles().DiscoverTableLinks(*m_app, 10, nullptr);
    }

    LinkEntries Row(int slot) const { return LinkEntriesOf(m_app->Scheme().Links(slot)); }
};

} // namespace

TEST_F(LinkDiscoveryTest, SampleDatabaseGivesTheWorkedMap) {
    const QString path = Path(QStringLiteral("Sampledb.mdb"));
    DatabaseBuilder::WriteSample(path);
    Discover(path);
    for (const auto &[slot, links] : DesignedLinkMap()) {
        SCOPED_TRACE(SlotInfo(slot).roleName);
        EXPECT_EQ(Row(slot), links);
    }
    // Rows past the eight tables keep their construction value.
    EXPECT_EQ(m_app->Scheme().Links(8)[0].nLinkedField, 0);
}

TEST_F(LinkDiscoveryTest, MissingTableEmptiesTheRowsThatNeedItAfterOneBoxEach) {
    const QString path = Path(QStringLiteral("noshippers.mdb"));
    {
        // The inner scope destroys the fixture before discovery opens the same file.
        FixtureDatabase db(path);
        db.ApplicationTables();
        db.Database().DeleteTableDef(QStringLiteral("Shippers"));
    }
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    // One answer for each expected box, queued before discovery raises them.
    host.AnswerBox(IDOK);
    host.AnswerBox(IDOK);
    Discover(path);
    ASSERT_EQ(host.Boxes().size(), 2u);
    // The database's own words on the table it cannot find.
    for (const auto &box : host.Boxes())
        EXPECT_TRUE(box.text.contains(QStringLiteral("cannot be found"))) << box.text.toStdString();
    EXPECT_TRUE(Row(SLOT_ORDERS).empty());
    EXPECT_TRUE(Row(SLOT_SHIPPERS).empty());
    // Order details do not need Shippers, so their links survive.
    EXPECT_FALSE(Row(SLOT_ORDER_DETAILS).empty());
    EXPECT_EQ(m_app->Scheme().TableName(SLOT_SHIPPERS), QString());
    EXPECT_FALSE(m_app->Scheme().AreTableRolesMapped());
}
