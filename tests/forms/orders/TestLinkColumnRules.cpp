// The rules that link a main column to a related column, on names and types alone.
#include "forms/orders/LinkColumnRules.h"
#include "platform/dao/DaoConstants.h"

#include <gtest/gtest.h>

namespace {

// Columns turns bare names into text columns, Map runs MapPair on a main and a related list, and
// the test compares the link of each main column with the one its case expects. The result depends
// on the names, the types, the position of the main column and the flags and table name in the
// rule.
std::vector<LinkColumn> Columns(std::initializer_list<const char *> names) {
    std::vector<LinkColumn> columns;
    for (const char *name : names)
        columns.push_back({QString::fromLatin1(name), dbText});
    return columns;
}

// The related column a main column links to, -1 for none, and its key mark, 0 or 1; an unlinked
// column is {-1, 0}.
struct Link {
    int column;
    int key;
};

std::vector<Link> Map(const std::vector<LinkColumn> &main, const std::vector<LinkColumn> &related,
                      const LinkPairRule &rule) {
    int map[kLinkMapRows][kLinkMapCells];
    // Even cells start at -1 and odd ones at 0, the unlinked state, so a main column MapPair
    // leaves alone reads back as {-1, 0} and not as uninitialised memory.
    for (auto &row : map)
        for (int c = 0; c < kLinkMapCells; ++c)
            row[c] = c % 2 ? 0 : -1;
    // The 1 passed here goes with cells 2 and 3 of each row, which are read back below.
    LinkColumnRules::MapPair(main, related, rule, 1, map);
    std::vector<Link> links;
    for (size_t i = 0; i < main.size(); ++i)
        links.push_back({map[i][2], map[i][3]});
    return links;
}

} // namespace

TEST(LinkColumnRulesTest, NamesTypesAndTableNames) {
    struct Case {
        const char *what;
        std::vector<LinkColumn> main, related;
        LinkPairRule rule;
        std::vector<Link> links;
    };
    // Columns makes everything dbText, so the third column of both lists is retyped. Discount and
    // UnitPrice share no name, which leaves their currency type to link them as {2, 0}.
    std::vector<LinkColumn> currency = Columns({"OrderID", "Qty", "Discount"});
    currency[2].type = dbCurrency;
    std::vector<LinkColumn> products = Columns({"ProdID", "Name", "UnitPrice"});
    products[2].type = dbCurrency;
    const Case cases[] = {
        {"containment is enough for the first two columns",
         Columns({"OrderID", "Order"}),
         Columns({"Order", "X"}),
         {},
         {{0, 1}, {0, 1}}},
        {"from the third column on names must be equal",
         Columns({"A", "B", "UnitPrice", "ProdID"}),
         Columns({"ProdID", "Price", "UnitPrice"}),
         {},
         {{-1, 0}, {-1, 0}, {2, 0}, {0, 1}}},
        {"postal codes never link",
         Columns({"A", "B", "ShipPostalCode", "PostCode"}),
         Columns({"ShipPostalCode", "PostCode"}),
         {false, true, false, false, {}},
         {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}},
        {"two currency columns link",
         currency,
         products,
         {true, false, false, false, {}},
         {{-1, 0}, {-1, 0}, {2, 0}}},
        {"a column named after the table, once, skipping related column 0",
         Columns({"A", "B", "Customer", "CustomersRef"}),
         Columns({"CustomerID", "CustomerName"}),
         {false, false, false, true, "Customers"},
         {{-1, 0}, {-1, 0}, {1, 0}, {-1, 0}}},
        {"a column named after the table takes column 0 as key",
         Columns({"A", "B", "Employee"}),
         Columns({"EmployeeID", "Title"}),
         {false, false, false, false, "Employees"},
         {{-1, 0}, {-1, 0}, {0, 1}}},
        {"an Order Details pair keys main column 0 and matches its own table's name",
         Columns({"ProdID", "Name", "Weight"}),
         Columns({"OrderID", "ProductsRef", "ProdID"}),
         {false, false, true, false, "Products"},
         {{2, 1}, {1, 0}, {-1, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Link> links = Map(c.main, c.related, c.rule);
        // The loop indexes the expected links by the actual count, so a case with too few of them
        // must stop here.
        ASSERT_EQ(links.size(), c.links.size());
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].column, c.links[i].column) << "main column " << i;
            EXPECT_EQ(links[i].key, c.links[i].key) << "main column " << i;
        }
    }
}
