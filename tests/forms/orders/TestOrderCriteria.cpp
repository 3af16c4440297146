// The clause a table of an order-processing form is re-queried with, and its sort precedence.
#include "forms/orders/OrderCriteria.h"
#include "platform/dao/DaoConstants.h"

#include <gtest/gtest.h>

namespace {

// Checks how the values in a SearchSortBlock, a sort order and an optional one-record filter
// become one clause. Each test starts from this block of a text, a currency and a long field and
// fills in what it needs. BuildSortOrder() has to run before Build() when a sort is wanted,
// because Build() reads the array of field indexes and not the sequence numbers in the block.
SearchSortBlock Block() {
    SearchSortBlock block;
    block.names[0] = QStringLiteral("CustomerName");
    block.types[0] = dbText;
    block.names[1] = QStringLiteral("UnitPrice");
    block.types[1] = dbCurrency;
    block.names[2] = QStringLiteral("OrderDate");
    block.types[2] = dbLong;
    return block;
}

// -1 marks an unused sort position, so with this array Build() adds no ORDER BY part.
int NoSort[20] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

} // namespace

TEST(OrderCriteriaTest, SearchValuesBecomeCriteria) {
    struct Case {
        const char *text;
        const char *number;
        QString clause;
        bool searchActive;
    };
    // Text becomes a prefix search with a star appended, and a tilde splits a value into two
    // bounds, either of which may be missing. A value that is no number is written as a quoted
    // string even for a currency field, with its single quotes doubled. Each criterion ends in a
    // space and "And " joins it to the next.
    const Case cases[] = {
        {"", "", "", false},
        {"abc", "", "CustomerName Like 'abc*' ", true},
        {"O'B", "", "CustomerName Like 'O''B*' ", true},
        {"ab*", "", "CustomerName Like 'ab**' ", true},
        {"a~m", "", "CustomerName >= 'a' And CustomerName <= 'm' ", true},
        {"", "10~20", "UnitPrice >= 10 And UnitPrice <= 20 ", true},
        {"", "~20", "UnitPrice <= 20 ", true},
        {"", "10~", "UnitPrice >= 10 ", true},
        {"", "~", "", true},
        {"", "12.5", "UnitPrice = 12.5 ", true},
        {"", "1; DROP", "UnitPrice = '1; DROP' ", true},
        {"", "1' OR '1'='1", "UnitPrice = '1'' OR ''1''=''1' ", true},
        {"abc", "10~20", "CustomerName Like 'abc*' And UnitPrice >= 10 And UnitPrice <= 20 ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + c.number);
        SearchSortBlock block = Block();
        block.values[0] = QString::fromLatin1(c.text);
        block.values[1] = QString::fromLatin1(c.number);
        const CriteriaOutcome outcome = OrderCriteria::Build(block, 3, NoSort, nullptr, false, true);
        EXPECT_EQ(outcome.clause, c.clause);
        EXPECT_EQ(outcome.searchActive, c.searchActive);
        EXPECT_FALSE(outcome.sortActive);
    }
}

TEST(OrderCriteriaTest, SortOrderAndPrinting) {
    SearchSortBlock block = Block();
    block.values[0] = QStringLiteral("abc");
    int sortOrder[20];
    // The numbers only rank the fields and may have gaps: 1, 2 and 5 on fields 2, 1 and 0 fill
    // positions 0, 1 and 2 with the indexes 2, 1 and 0.
    block.sortSequence[2] = 1;
    block.sortSequence[0] = 5;
    block.sortSequence[1] = 2;
    OrderCriteria::BuildSortOrder(block, 3, sortOrder);
    EXPECT_EQ(sortOrder[0], 2);
    EXPECT_EQ(sortOrder[1], 1);
    EXPECT_EQ(sortOrder[2], 0);
    EXPECT_EQ(sortOrder[3], -1);
    EXPECT_EQ(sortOrder[19], -1);

    CriteriaOutcome outcome = OrderCriteria::Build(block, 3, sortOrder, nullptr, false, false);
    // The two spaces are expected: one ends the criterion and one begins " ORDER BY".
    EXPECT_EQ(outcome.clause,
              "CustomerName Like 'abc*'  ORDER BY OrderDate ASC, UnitPrice ASC, CustomerName ASC");
    EXPECT_TRUE(outcome.sortActive);

    block.values[0].clear();
    // The single direction flag applies to every sort field.
    block.ascending = false;
    outcome = OrderCriteria::Build(block, 3, sortOrder, nullptr, false, false);
    EXPECT_EQ(outcome.clause, " ORDER BY OrderDate DESC, UnitPrice DESC, CustomerName DESC");
    EXPECT_FALSE(outcome.searchActive);

    // A print leaves the order and the sort flag alone.
    block.values[0] = QStringLiteral("x");
    outcome = OrderCriteria::Build(block, 3, sortOrder, nullptr, true, false);
    EXPECT_EQ(outcome.clause, "CustomerName Like 'x*' ");
    EXPECT_FALSE(outcome.sortActive);
}

TEST(OrderCriteriaTest, TiesAndHighNumbersInTheSortSequence) {
    SearchSortBlock block = Block();
    block.sortSequence[0] = 3;
    block.sortSequence[1] = 3;
    block.sortSequence[2] = 99;
    int sortOrder[20];
    OrderCriteria::BuildSortOrder(block, 3, sortOrder);
    // Fields 0 and 1 share the number 3: the lower index takes the position and the other is
    // dropped. The 99 on field 2 gets no position either, so the array ends after one entry.
    EXPECT_EQ(sortOrder[0], 0);
    EXPECT_EQ(sortOrder[1], -1);
}

TEST(OrderCriteriaTest, OneRecordFilterComesFirst) {
    struct Case {
        OneRecordFilter filter;
        QString clause;
    };
    // Here the filter's value is written into the clause itself, unlike CriterionText() with its
    // placeholder, so the quoting of O'B and of "1 OR 1=1" matters.
    const Case cases[] = {
        {{"ProdID", true, false, "17"}, "ProdID = 17 "},
        {{"ProdID", true, true, ""}, "ProdID = 0 "},
        {{"CustomerID", false, true, ""}, "CustomerID = ' ' "},
        {{"CustomerID", false, false, "O'B"}, "CustomerID = 'O''B' "},
        {{"ProdID", true, false, "1 OR 1=1"}, "ProdID = '1 OR 1=1' "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clause.toStdString());
        SearchSortBlock block = Block();
        const CriteriaOutcome outcome = OrderCriteria::Build(block, 3, NoSort, &c.filter, false, false);
        EXPECT_EQ(outcome.clause, c.clause);
        // The filter alone does not count as a search by the user.
        EXPECT_FALSE(outcome.searchActive);
    }
    SearchSortBlock block = Block();
    block.values[1] = QStringLiteral("5");
    const OneRecordFilter filter{"ProdID", true, false, "3"};
    EXPECT_EQ(OrderCriteria::Build(block, 3, NoSort, &filter, false, false).clause,
              "ProdID = 3 And UnitPrice = 5 ");
}
