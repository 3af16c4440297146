/*
 * Checks how a scan of a database's tables fills the scheme's named table slots from the default
 * value of a TableID column. A test writes a database file with FixtureDatabase, opens it on the
 * application's session, runs the scan through Map and reads the slots back with SlotName. The
 * scan runs twice in several tests because a repeat must keep the slots found and must not show
 * its message boxes again. Answers to expected boxes are queued on the shared ScriptedUiHost
 * before the scan, and its record of boxes is checked afterwards.
 */
#include "CoreFixture.h"

#include "ScriptedUiHost.h"
#include "core/TableRoleScan.h"
#include "platform/dao/CDaoException.h"
#include "platform/ui/MessageBox.h"

namespace {

class TableRolesTest : public CoreTest {
protected:
    // Opens the database at path on the application's connection.
    void Open(const QString &path) {
        m_app->Session().Database()->Open(path);
        m_app->Session().SetDbPath(path);
    }

    // The result tells whether the scan could run, not whether it filled the slots: it is true
    // with slots left empty, and false with no open database or too many tables.
    bool Map() { return m_app->Scheme().Roles().MapTableRoles(*m_app, nullptr); }
    QString SlotName(int slot) const { return m_app->Scheme().TableName(slot); }
};

} // namespace

TEST_F(TableRolesTest, TableIdDefaultsGiveRolesTheFirstTableWinning) {
    const QString path = Path(QStringLiteral("roles.mdb"));
    {
        // The inner scope destroys the FixtureDatabase before the application opens the same path.
        FixtureDatabase db(path);
        // The default's leading number less 10 is the slot: 12 gives 2, +17 gives 7 and "10
        // trailing" gives 0. Nine and Eighteen fall just outside 10 to 17, and the quoted default
        // of Words starts with no digit, so these three take no slot.
        db.Table(QStringLiteral("Kinds"), {{"Name", dbText, 20}, {"TableID", dbInteger, 0, "12"}})
            .Table(QStringLiteral("MoreKinds"), {{"Name", dbText, 20}, {"TableID", dbInteger, 0, "12"}})
            .Table(QStringLiteral("Carriers"), {{"Name", dbText, 20}, {"TableID", dbInteger, 0, "+17"}})
            .Table(QStringLiteral("Sellers"),
                   {{"Name", dbText, 20}, {"TableID", dbInteger, 0, "10 trailing"}})
            .Table(QStringLiteral("Nine"), {{"TableID", dbInteger, 0, "9"}})
            .Table(QStringLiteral("Eighteen"), {{"TableID", dbInteger, 0, "18"}})
            .Table(QStringLiteral("Words"), {{"TableID", dbText, 10, "\"11\""}})
            .Table(QStringLiteral("NoRole"), {{"Name", dbText, 20}});
    }
    Open(path);
    EXPECT_TRUE(Map());
    EXPECT_EQ(SlotName(SLOT_CATEGORIES), QStringLiteral("Kinds"));
    EXPECT_EQ(SlotName(SLOT_SHIPPERS), QStringLiteral("Carriers"));
    EXPECT_EQ(SlotName(SLOT_SUPPLIERS), QStringLiteral("Sellers"));
    EXPECT_EQ(SlotName(SLOT_CUSTOMERS), QString());
    // Slots such as Customers are still empty, so the roles do not count as mapped although the
    // scan succeeded.
    EXPECT_FALSE(m_app->Scheme().AreTableRolesMapped());
    // A later scan keeps what it found and still ignores the second Categories table.
    EXPECT_TRUE(Map());
    EXPECT_EQ(SlotName(SLOT_CATEGORIES), QStringLiteral("Kinds"));
}

TEST_F(TableRolesTest, RoleSlotsReadAsAtoiReads) {
    struct Case {
        const char *text;
        int slot;
    };
    // Leading blanks and a plus sign are skipped and reading stops at the first non-digit, so
    // "12x" gives 2. A quote in front, an empty text, a negative number or one too large for an
    // int gives -1.
    const Case cases[] = {{"10", 0},      {"17", 7},  {"9", -1},   {"18", -1},
                          {"abc", -1},    {"12x", 2}, {"+12", 2},  {"  13", 3},
                          {"\"12\"", -1}, {"", -1},   {"-10", -1}, {"99999999999", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TableRoleScan::RoleSlotOf(QString::fromLatin1(c.text)), c.slot);
    }
}

TEST_F(TableRolesTest, TableLimitCountsEveryTableButMSysOnesAndIsToldOncePerOpen) {
    for (const int count : {16, 17}) {
        SCOPED_TRACE(count);
        const QString path = Path(QStringLiteral("limit%1.mdb").arg(count));
        {
            FixtureDatabase db(path);
            db.Table(QStringLiteral("MSysBackup"), {{"X", dbLong}})
                .Table(QStringLiteral("OldMSys"), {{"X", dbLong}});
            db.Table(QStringLiteral("msysNotes"), {{"X", dbLong}});
            // OldMSys counts, since MSys is not at its start, and T1 to T15 bring the total to 16.
            // MSysBackup and msysNotes do not count, whatever their case.
            for (int i = 1; i < count; ++i)
                db.Table(QStringLiteral("T%1").arg(i), {{"X", dbLong}});
        }
        CoreTest::m_app->CloseDatabase();
        Open(path);
        if (count == 17)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        EXPECT_EQ(Map(), count == 16);
        // The idle scans that follow say nothing more.
        EXPECT_EQ(Map(), count == 16);
    }
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    // Four scans ran over two databases, yet just the first scan of the 17-table one showed a box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Max number of tables allowed in Database = 16 !!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("FATAL ERROR"));
    EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
}

TEST_F(TableRolesTest, NamesThatCannotGoIntoSqlAreRefusedAtDiscovery) {
    const QString path = Path(QStringLiteral("names.mdb"));
    {
        FixtureDatabase db(path);
        db.Table(QStringLiteral("Order Details"), {{"OrderID", dbLong}, {"TableID", dbInteger, 0, "14"}})
            .Table(QStringLiteral("Products"),
                   {{"ProdID", dbLong}, {"Unit Price", dbCurrency}, {"TableID", dbInteger, 0, "15"}})
            .Table(QStringLiteral("Shippers"), {{"ShipperName", dbText, 40}, {"TableID", dbInteger, 0, "17"}})
            .Table(QStringLiteral("Select"), {{"Name", dbText, 10}, {"TableID", dbInteger, 0, "10"}});
    }
    Open(path);
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    // One answer for each refused name: a table name with a blank, a column name with a blank and
    // a reserved word. The second scan gets no answers because it must stay silent.
    for (int i = 0; i < 3; ++i)
        host.AnswerBox(IDOK);
    EXPECT_TRUE(Map());
    EXPECT_TRUE(Map());
    EXPECT_EQ(SlotName(SLOT_SHIPPERS), QStringLiteral("Shippers"));
    EXPECT_EQ(SlotName(SLOT_ORDER_DETAILS), QString());
    EXPECT_EQ(SlotName(SLOT_PRODUCTS), QString());
    EXPECT_EQ(SlotName(SLOT_SUPPLIERS), QString());
    ASSERT_EQ(host.Boxes().size(), 3u);
    EXPECT_TRUE(
        host.Boxes()[0].text.startsWith(QStringLiteral("The table name \"Order Details\" cannot be used")));
    EXPECT_TRUE(host.Boxes()[1].text.startsWith(
        QStringLiteral("The column name \"Unit Price\" of table \"Products\" cannot be used")));
    EXPECT_TRUE(host.Boxes()[2].text.startsWith(QStringLiteral("The table name \"Select\" cannot be used")));
}

TEST_F(TableRolesTest, NoOpenDatabaseLeavesTheSlotsAlone) {
    m_app->Scheme().SetTableName(SLOT_SUPPLIERS, QStringLiteral("Kept"));
    EXPECT_FALSE(Map());
    EXPECT_EQ(SlotName(SLOT_SUPPLIERS), QStringLiteral("Kept"));
}
