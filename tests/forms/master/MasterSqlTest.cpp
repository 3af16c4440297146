#include "forms/master/MasterSql.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoConstants.h"

#include <gtest/gtest.h>

namespace {

SearchSortBlock Block() {
    SearchSortBlock block;
    block.names[0] = QStringLiteral("ShipperName");
    block.types[0] = dbText;
    block.names[1] = QStringLiteral("Freight");
    block.types[1] = dbCurrency;
    block.names[2] = QStringLiteral("Phone");
    block.types[2] = dbText;
    return block;
}

} // namespace

TEST(MasterSql, SearchValuesBecomeCriteria) {
    struct Case {
        const char *name;
        QString shipper, freight;
        QString clause;
    };
    const Case cases[] = {
        {"nothing", "", "", ""},
        {"text like", "Al", "", "ShipperName Like 'Al*' "},
        {"apostrophe doubled", "O'B", "", "ShipperName Like 'O''B*' "},
        {"number", "", "5", "Freight = 5 "},
        {"range", "", "10~20", "Freight >= 10 And Freight <= 20 "},
        {"lower only", "", "10~", "Freight >= 10 "},
        {"text range quoted", "A~C", "", "ShipperName >= 'A' And ShipperName <= 'C' "},
        {"not a number stays a value", "", "1 Or 1=1", "Freight = '1 Or 1=1' "},
        {"two criteria", "Al", "5", "ShipperName Like 'Al*' And Freight = 5 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchSortBlock block = Block();
        block.values[0] = c.shipper;
        block.values[1] = c.freight;
        SortOrder order;
        order.fill(-1);
        const Criteria criteria = MasterSql::BuildCriteria(block, 3, order);
        EXPECT_EQ(criteria.clause, c.clause);
        EXPECT_EQ(criteria.searchActive, !c.shipper.isEmpty() || !c.freight.isEmpty());
        EXPECT_FALSE(criteria.sortActive);
    }
}

TEST(MasterSql, ColumnsThatShareASortNumberBothSortLeftToRight) {
    SearchSortBlock block = Block();
    block.sortSequence = {1, 2, 1};
    block.ascending = false;
    const SortOrder order = MasterSql::BuildSortOrder(block, 3);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(MasterSql::BuildCriteria(block, 3, order).clause,
              QStringLiteral(" ORDER BY ShipperName DESC, Phone DESC, Freight DESC"));
}

TEST(MasterSql, StatementsOfASlot) {
    const QString select = QStringLiteral("SELECT A, B ");
    const QString table = QStringLiteral(" T ");
    EXPECT_EQ(MasterSql::BuildSql(select, table, QString(), false), QStringLiteral("SELECT A, B FROM T "));
    EXPECT_EQ(MasterSql::BuildSql(select, table, QStringLiteral(" ORDER BY A ASC"), false),
              QStringLiteral("SELECT A, B FROM T  ORDER BY A ASC"));
    EXPECT_EQ(MasterSql::BuildSql(select, table, QStringLiteral("A = 1  ORDER BY A ASC"), true),
              QStringLiteral("DELETE FROM T WHERE A = 1  "));
    EXPECT_TRUE(MasterSql::BuildSql(QString(), table, QStringLiteral("A = 1 "), false).isEmpty());
}

TEST(MasterSql, StoredValuesAreWrittenAsLiteralsOfTheirType) {
    EXPECT_EQ(MasterSql::Literal(COleVariant::Null()), QStringLiteral("NULL"));
    EXPECT_EQ(MasterSql::Literal(COleVariant::FromLong(42)), QStringLiteral("42"));
    EXPECT_EQ(MasterSql::Literal(COleVariant::FromString(QStringLiteral("a'b\tc\nd"))),
              QStringLiteral("'a''b\tc\nd'"));
    EXPECT_EQ(MasterSql::EqualsCriterion(QStringLiteral("K"), COleVariant::Null()),
              QStringLiteral("K Is Null "));
}

TEST(MasterSql, HyperlinkAddresses) {
    struct Case {
        const char *stored;
        const char *address; // empty: refused
    };
    const Case cases[] = {
        {"www.Example.com/Path", "http://www.Example.com/Path"},
        {"example.com", "http://www.example.com"},
        {"https://Example.com/A", "https://Example.com/A"},
        {"Home#http://example.com#sub", "http://example.com"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"file:///etc/passwd", ""},
        {"javascript://alert(1)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CMasterView::HyperlinkAddress(QString::fromLatin1(c.stored)),
                  QString::fromLatin1(c.address));
    }
}
