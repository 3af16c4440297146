#include "CoreFixture.h"

#include "DatabaseBuilder.h"
#include "ScriptedUiHost.h"
#include "platform/ui/MessageBox.h"

#include <map>
#include <vector>

namespace {

class LinkDiscoveryTest : public CoreTest {
protected:
    void Discover(const QString &path) {
        m_app->m_pDatabase->Open(path);
        m_app->m_strDbPath = path;
        m_app->m_TableRoles.DiscoverTableLinks(*m_app, 10, nullptr);
    }

    // The entries of a row that are not ("", -1).
    std::map<int, std::pair<QString, int>> Row(int slot) const {
        std::map<int, std::pair<QString, int>> links;
        for (int entry = 0; entry < kLinksPerSlot; ++entry) {
            const TableLink &link = m_app->m_Links[slot][entry];
            if (!link.strLinkedTable.isEmpty() || link.nLinkedField != -1)
                links[entry] = {link.strLinkedTable, link.nLinkedField};
        }
        return links;
    }
};

using Links = std::map<int, std::pair<QString, int>>;

} // namespace

TEST_F(LinkDiscoveryTest, SampleDatabaseGivesTheWorkedMap) {
    const QString path = Path(QStringLiteral("Sampledb.mdb"));
    DatabaseBuilder::WriteSample(path);
    Discover(path);
    const QString P = QStringLiteral("Products"), OD = QStringLiteral("OrderDetails"),
                  OR = QStringLiteral("OrdersReceived"), S = QStringLiteral("Suppliers"),
                  C = QStringLiteral("Customers"), K = QStringLiteral("Categories"),
                  E = QStringLiteral("Employees"), SH = QStringLiteral("Shippers");
    const std::vector<std::pair<int, Links>> golden = {
        {SLOT_SUPPLIERS, {{0, {P, 2}}, {1, {P, 3}}}},
        {SLOT_CUSTOMERS, {{0, {OD, 1}}, {1, {OD, 2}}, {20, {OR, 1}}, {21, {OR, 2}}}},
        {SLOT_CATEGORIES, {{0, {P, 4}}}},
        {SLOT_EMPLOYEES, {{0, {OR, 15}}, {1, {OR, 3}}}},
        {SLOT_ORDER_DETAILS,
         {{0, {OR, 0}}, {1, {OR, 1}}, {2, {OR, 2}}, {3, {P, 1}}, {4, {P, 5}}, {5, {P, 15}}, {8, {P, 0}}}},
        {SLOT_PRODUCTS,
         {{2, {S, 0}}, {3, {S, 1}}, {4, {K, 0}}, {20, {OD, 8}}, {21, {OD, 3}}, {25, {OD, 4}}, {35, {OD, 5}}}},
        {SLOT_ORDERS,
         {{1, {C, 0}},
          {2, {C, 1}},
          {3, {E, 1}},
          {7, {SH, 0}},
          {15, {E, 0}},
          {20, {OD, 0}},
          {21, {OD, 1}},
          {22, {OD, 2}}}},
        {SLOT_SHIPPERS, {{0, {OR, 7}}}},
    };
    for (const auto &[slot, links] : golden) {
        SCOPED_TRACE(SlotInfo(slot).roleName);
        EXPECT_EQ(Row(slot), links);
    }
    // Rows past the eight tables keep their construction value.
    EXPECT_EQ(m_app->m_Links[8][0].nLinkedField, 0);
}

TEST_F(LinkDiscoveryTest, MissingTableEmptiesTheRowsThatNeedItAfterOneBoxEach) {
    const QString path = Path(QStringLiteral("noshippers.mdb"));
    {
        FixtureDatabase db(path);
        db.ApplicationTables();
        db.Database().DeleteTableDef(QStringLiteral("Shippers"));
    }
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    host.AnswerBox(IDOK);
    host.AnswerBox(IDOK);
    Discover(path);
    ASSERT_EQ(host.Boxes().size(), 2u);
    // The database's own words on the table it cannot find.
    for (const auto &box : host.Boxes())
        EXPECT_TRUE(box.text.contains(QStringLiteral("cannot be found"))) << box.text.toStdString();
    EXPECT_TRUE(Row(SLOT_ORDERS).empty());
    EXPECT_TRUE(Row(SLOT_SHIPPERS).empty());
    EXPECT_FALSE(Row(SLOT_ORDER_DETAILS).empty());
    EXPECT_EQ(m_app->m_TableSlots[SLOT_SHIPPERS].strTableName, QString());
    EXPECT_FALSE(TableRoles::AreTableRolesMapped(*m_app));
}
