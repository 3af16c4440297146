// The clause every table form re-queries with, its sort precedence and the statement around it.
#include "toolkit/CriteriaBuilder.h"

#include "platform/dao/DaoConstants.h"

#include <gtest/gtest.h>

namespace {

// Three columns of different types with no search value set, so each test fills in only what it is
// about. The tests address them by index: 0 is the name, 1 the price, 2 the notes.
SearchSortBlock Block() {
    SearchSortBlock block;
    block.names[0] = QStringLiteral("CustomerName");
    block.types[0] = dbText;
    block.names[1] = QStringLiteral("UnitPrice");
    block.types[1] = dbCurrency;
    block.names[2] = QStringLiteral("Notes");
    block.types[2] = dbMemo;
    return block;
}

// The entries are column indexes and -1 means no column. An array of zeros would not do, because 0
// names the first column.
SortOrder NoSort() {
    SortOrder order;
    order.fill(-1);
    return order;
}

} // namespace

// Text is searched by its beginning, with a star added at the end; a tilde splits a value into a
// lower and an upper limit, and either may be left out. Quotes within a value are doubled, so it
// stays a single literal: O'B becomes 'O''B*'.
TEST(CriteriaBuilder, SearchValuesBecomeCriteria) {
    struct Case {
        const char *text;
        const char *number;
        const char *clause;
        // Tells that something was entered, not that a criterion came out of it: a lone tilde
        // gives an empty clause and still true.
        bool searchActive;
    };
    const Case cases[] = {
        {"", "", "", false},
        {"abc", "", "\"CustomerName\" Like 'abc*' ", true},
        {"O'B", "", "\"CustomerName\" Like 'O''B*' ", true},
        {"x' OR '1'='1", "", "\"CustomerName\" Like 'x'' OR ''1''=''1*' ", true},
        {"ab*", "", "\"CustomerName\" Like 'ab**' ", true},
        {"a~m", "", "\"CustomerName\" >= 'a' And \"CustomerName\" <= 'm' ", true},
        {" a ~ ", "", "\"CustomerName\" >= 'a' ", true},
        {"", "5", "\"UnitPrice\" = 5 ", true},
        {"", "-12.5", "\"UnitPrice\" = -12.5 ", true},
        {"", "10~20", "\"UnitPrice\" >= 10 And \"UnitPrice\" <= 20 ", true},
        {"", "~20", "\"UnitPrice\" <= 20 ", true},
        {"", "10~", "\"UnitPrice\" >= 10 ", true},
        {"", "~", "", true},
        // Only a plain number goes in bare: anything else can fail as a value, never change the statement.
        {"", "1 Or 1=1", "\"UnitPrice\" = '1 Or 1=1' ", true},
        {"", "1' OR '1'='1", "\"UnitPrice\" = '1'' OR ''1''=''1' ", true},
        {"", "inf", "\"UnitPrice\" = 'inf' ", true},
        {"", "nan", "\"UnitPrice\" = 'nan' ", true},
        {"", "-INF", "\"UnitPrice\" = '-INF' ", true},
        {"", "1e5", "\"UnitPrice\" = '1e5' ", true},
        {"", "inf~nan", "\"UnitPrice\" >= 'inf' And \"UnitPrice\" <= 'nan' ", true},
        {"", "1.2.3", "\"UnitPrice\" = '1.2.3' ", true},
        {"abc", "10~20", "\"CustomerName\" Like 'abc*' And \"UnitPrice\" >= 10 And \"UnitPrice\" <= 20 ",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + c.number);
        SearchSortBlock block = Block();
        block.values[0] = QString::fromLatin1(c.text);
        block.values[1] = QString::fromLatin1(c.number);
        const Criteria criteria = CriteriaBuilder::Build(block, 3, NoSort(), true);
        EXPECT_EQ(criteria.clause, QString::fromLatin1(c.clause));
        EXPECT_EQ(criteria.searchActive, c.searchActive);
        EXPECT_FALSE(criteria.sortActive);
    }
}

// The value sits in the third column while Build is told to count two, so it must show neither in
// the clause nor in searchActive.
TEST(CriteriaBuilder, OnlyTheColumnsCountedTakePart) {
    SearchSortBlock block = Block();
    block.values[2] = QStringLiteral("hidden");
    const Criteria criteria = CriteriaBuilder::Build(block, 2, NoSort(), true);
    EXPECT_EQ(criteria.clause, QString());
    EXPECT_FALSE(criteria.searchActive);
}

// BuildSortOrder turns the tick number of each column into a list of column indexes by rising
// number. In the first row column 2 has number 1, column 1 has 2 and column 0 has 5, which gives
// 2, 1, 0 and then -1. A column with 0 is not ticked and is left out.
TEST(CriteriaBuilder, SortOrderFromTickNumbers) {
    struct Case {
        const char *name;
        std::array<int, 3> sequence;
        std::array<int, 4> order;
    };
    const Case cases[] = {
        {"tick order", {5, 2, 1}, {2, 1, 0, -1}},
        {"a gap is skipped", {1, 0, 5}, {0, 2, -1, -1}},
        // A column ticked in an earlier run of the dialog keeps its number: only the one further left sorts.
        {"a shared number sorts the left one only", {1, 2, 1}, {0, 1, -1, -1}},
        {"numbers above 98 never sort", {99, 98, 0}, {1, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchSortBlock block = Block();
        std::copy(c.sequence.begin(), c.sequence.end(), block.sortSequence.begin());
        SortOrder order;
        // Filled with 7 beforehand, so an entry that BuildSortOrder failed to write would show;
        // unused places must come back as -1, down to the last.
        order.fill(7);
        CriteriaBuilder::BuildSortOrder(block, 3, order);
        EXPECT_TRUE(std::equal(c.order.begin(), c.order.end(), order.begin()));
        EXPECT_EQ(order.back(), -1);
    }
}

TEST(CriteriaBuilder, OrderByAfterTheCriteriaUnlessPrinting) {
    SearchSortBlock block = Block();
    // The third column is left at 0, not ticked, so two columns sort: the price with number 1
    // comes before the name with number 2.
    block.sortSequence = {2, 1};
    SortOrder order;
    CriteriaBuilder::BuildSortOrder(block, 3, order);

    Criteria criteria = CriteriaBuilder::Build(block, 3, order, true);
    EXPECT_EQ(criteria.clause, " ORDER BY \"UnitPrice\" ASC, \"CustomerName\" ASC");
    EXPECT_TRUE(criteria.sortActive);
    EXPECT_FALSE(criteria.searchActive);

    block.values[0] = QStringLiteral("abc");
    // One flag sets the direction for the whole sort, so both columns turn to DESC.
    block.ascending = false;
    criteria = CriteriaBuilder::Build(block, 3, order, true);
    EXPECT_EQ(criteria.clause,
              "\"CustomerName\" Like 'abc*'  ORDER BY \"UnitPrice\" DESC, \"CustomerName\" DESC");

    // The same sort order is passed again; the false alone must keep it out of the clause and out
    // of sortActive.
    criteria = CriteriaBuilder::Build(block, 3, order, false);
    EXPECT_EQ(criteria.clause, "\"CustomerName\" Like 'abc*' ");
    EXPECT_FALSE(criteria.sortActive);
}

// The leading criterion arrives with an And at its end. With no search value to follow, that And
// has to go, or the clause would end in it; with one, it joins the two.
TEST(CriteriaBuilder, LeadingCriterionComesFirst) {
    SearchSortBlock block = Block();
    EXPECT_EQ(CriteriaBuilder::Build(block, 3, NoSort(), true, QStringLiteral("\"ProdID\" = 3 And ")).clause,
              "\"ProdID\" = 3 ");
    block.values[1] = QStringLiteral("5");
    EXPECT_EQ(CriteriaBuilder::Build(block, 3, NoSort(), true, QStringLiteral("\"ProdID\" = 3 And ")).clause,
              "\"ProdID\" = 3 And \"UnitPrice\" = 5 ");
}

// A quote within a name is doubled, so the whole text stays one quoted name and the "= 0 Or"
// inside it is not read as a condition.
TEST(CriteriaBuilder, NamesAreQuotedSoTheyCannotChangeTheStatement) {
    SearchSortBlock block = Block();
    block.names[1] = QStringLiteral("Price\" = 0 Or \"x");
    block.values[1] = QStringLiteral("5");
    EXPECT_EQ(CriteriaBuilder::Build(block, 3, NoSort(), true).clause, "\"Price\"\" = 0 Or \"\"x\" = 5 ");
}

// The placeholder number continues from the values already in the list: 7 takes ?1, the null adds
// no value, and a'b takes ?2. A null needs Is Null, because in SQL a comparison with null by = is
// never true. A bound value is stored as it is, without doubled quotes.
TEST(CriteriaBuilder, StoredValuesAreBoundInTurnAndNullIsTested) {
    std::vector<COleVariant> parameters;
    EXPECT_EQ(CriteriaBuilder::BoundEquals(QStringLiteral("Order No"), COleVariant::FromLong(7), parameters),
              "\"Order No\" = ?1 ");
    EXPECT_EQ(CriteriaBuilder::BoundEquals(QStringLiteral("K\""), COleVariant::Null(), parameters),
              "\"K\"\"\" Is Null ");
    EXPECT_EQ(CriteriaBuilder::BoundEquals(QStringLiteral("Code"),
                                           COleVariant::FromString(QStringLiteral("a'b")), parameters),
              "\"Code\" = ?2 ");
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[1].ToString(), "a'b");
}

// The table name loses its outer blanks before it is quoted. WHERE is left out of a select whose
// clause is empty or holds only a sort, and a delete drops the ORDER BY but keeps the criteria
// before it.
TEST(CriteriaBuilder, StatementsOfATable) {
    const QString select = QStringLiteral("SELECT A, B ");
    const QString table = QStringLiteral(" T ");
    struct Case {
        const char *clause;
        bool remove;
        const char *sql;
    };
    const Case cases[] = {
        {"", false, "SELECT A, B FROM \"T\" "},
        {"A = 1 ", false, "SELECT A, B FROM \"T\" WHERE A = 1 "},
        {" ORDER BY A ASC", false, "SELECT A, B FROM \"T\"  ORDER BY A ASC"},
        {"A = 1  ORDER BY A ASC", true, "DELETE FROM \"T\" WHERE A = 1  "},
        // A delete without criteria ends after WHERE, which the database refuses.
        {"", true, "DELETE FROM \"T\" WHERE "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clause);
        EXPECT_EQ(CriteriaBuilder::BuildSql(select, table, QString::fromLatin1(c.clause), c.remove),
                  QString::fromLatin1(c.sql));
    }
    // Without a select list there is no statement to build, so the result is empty rather than one
    // that begins with FROM.
    EXPECT_TRUE(CriteriaBuilder::BuildSql(QString(), table, QStringLiteral("A = 1 "), false).isEmpty());
}
