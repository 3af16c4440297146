// The link map that the start-up discovery builds from the sample's names and types, against the
// map the schema was designed to give.
#include "LinkDiscovery.h"
#include "ShippedDatabase.h"

#include <gtest/gtest.h>

namespace {

struct Entry {
    int index;
    const char *table;
    int field;
};

const std::vector<Entry> kGolden[8] = {
    /* 0 Suppliers */ {{0, "Products", 2}, {1, "Products", 3}},
    /* 1 Customers */
    {{0, "OrderDetails", 1}, {1, "OrderDetails", 2}, {20, "OrdersReceived", 1}, {21, "OrdersReceived", 2}},
    /* 2 Categories */ {{0, "Products", 4}},
    /* 3 Employees */ {{0, "OrdersReceived", 15}, {1, "OrdersReceived", 3}},
    /* 4 OrderDetails */
    {{0, "OrdersReceived", 0},
     {1, "OrdersReceived", 1},
     {2, "OrdersReceived", 2},
     {3, "Products", 1},
     {4, "Products", 5},
     {5, "Products", 15},
     {8, "Products", 0}},
    /* 5 Products */
    {{2, "Suppliers", 0},
     {3, "Suppliers", 1},
     {4, "Categories", 0},
     {20, "OrderDetails", 8},
     {21, "OrderDetails", 3},
     {25, "OrderDetails", 4},
     {35, "OrderDetails", 5}},
    /* 6 OrdersReceived */
    {{1, "Customers", 0},
     {2, "Customers", 1},
     {3, "Employees", 1},
     {7, "Shippers", 0},
     {15, "Employees", 0},
     {20, "OrderDetails", 0},
     {21, "OrderDetails", 1},
     {22, "OrderDetails", 2}},
    /* 7 Shippers */ {{0, "OrdersReceived", 7}},
};

std::string Describe(int slot, int index, const TableLink &link) {
    return "row " + std::to_string(slot) + " entry " + std::to_string(index) + ": (" +
           link.table.toStdString() + ", " + std::to_string(link.field) + ")";
}

} // namespace

// Every entry not in the golden list stays ("", -1); in particular the discount fields, ListPrice and
// NetPrice (not Currency), the freight, ShipPostalCode and the shippers' phone get no link.
TEST(LinkMap, DiscoveryGivesTheDesignedMap) {
    ShippedDatabase copy(ShippedDatabase::Sample);
    auto database = copy.Open();
    const std::array<LinkRow, 8> rows = LinkDiscovery::DiscoverLinks(*database);
    for (int slot = 0; slot < 8; ++slot) {
        LinkRow expected;
        for (const Entry &entry : kGolden[slot])
            expected[entry.index] = {QString::fromLatin1(entry.table), entry.field};
        for (int index = 0; index < 40; ++index)
            EXPECT_EQ(rows[slot][index], expected[index])
                << "found " << Describe(slot, index, rows[slot][index]) << ", designed "
                << Describe(slot, index, expected[index]);
    }
}
