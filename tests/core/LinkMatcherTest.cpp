/*
 * Checks which related table and field the matcher links to each own field of a table. A test
 * fills a Fixture with hand-made tables, has Row run the matcher over the passes of one slot, and
 * compares single entries through Links. An entry below 20 belongs to the own field at that
 * position, while entry 20 + n holds a second link of own field n.
 */
#include "core/LinkMatcher.h"

#include "core/TableSlotScheme.h"
#include "platform/dao/DaoConstants.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Fixture {
    std::map<int, LinkTable> tables;

    void Add(int slot, const char *name, std::initializer_list<LinkField> fields) {
        // Assigning by slot replaces a table added earlier, so a test can start from
        // OrderDetailsFixture and swap in its own Products.
        tables[slot] = LinkTable{QString::fromLatin1(name), QVector<LinkField>(fields)};
    }

    // One discoverer's row, with the related tables taken per pass as the discoverer opens them.
    std::vector<TableLink> Row(int slot) const {
        const std::vector<LinkPass> &passes = LinkMatcher::PassesOf(slot);
        std::vector<LinkTable> related;
        QStringList names;
        for (const LinkPass &pass : passes) {
            // at() throws for a slot that was never added, so a test must add every table the
            // passes of its slot name, even one meant to match nothing.
            related.push_back(tables.at(pass.relatedSlot));
            names.append(tables.at(pass.relatedSlot).name);
        }
        TableLink row[kLinksPerSlot];
        // Tests expect an entry without a link to read as an empty table name and -1, so the row
        // is reset before the passes write to it.
        LinkMatcher::Reset(row);
        LinkMatcher::Match(tables.at(slot), passes, related, names, row);
        return std::vector<TableLink>(row, row + kLinksPerSlot);
    }
};

LinkField Text(const char *name) {
    return {QString::fromLatin1(name), dbText};
}
LinkField Long(const char *name) {
    return {QString::fromLatin1(name), dbLong};
}
LinkField Money(const char *name) {
    return {QString::fromLatin1(name), dbCurrency};
}

::testing::AssertionResult Links(const std::vector<TableLink> &row, int entry, const char *table, int field) {
    const TableLink &link = row[static_cast<std::size_t>(entry)];
    if (link.strLinkedTable == QLatin1String(table) && link.nLinkedField == field)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "entry " << entry << " is (" << link.strLinkedTable.toStdString() << ", " << link.nLinkedField
           << "), expected (" << table << ", " << field << ")";
}

// Order Details with the two tables its discoverer compares.
Fixture OrderDetailsFixture(std::initializer_list<LinkField> ownFields) {
    Fixture f;
    f.Add(SLOT_ORDER_DETAILS, "OrderDetails", ownFields);
    // Field order matters: tests expect index 0 for ProductID and index 1, Label, when the table
    // name rule has to skip index 0.
    f.Add(SLOT_PRODUCTS, "Products", {Long("ProductID"), Text("Label"), Money("Price"), Text("TableID")});
    f.Add(SLOT_ORDERS, "OrdersReceived", {Long("OrderNo"), Text("Client"), Text("TableID")});
    return f;
}

} // namespace

TEST(LinkMatcher, OverlapAtTheFirstTwoFieldsAndTheTableNameAfterThem) {
    const auto row = OrderDetailsFixture({Long("OrderNo"), Text("Product"), Text("Qty"), Text("Product")})
                         .Row(SLOT_ORDER_DETAILS);
    EXPECT_TRUE(Links(row, 0, "OrdersReceived", 0));
    // Position 1: "Product" overlaps "ProductID" at related field 0.
    EXPECT_TRUE(Links(row, 1, "Products", 0));
    EXPECT_TRUE(Links(row, 2, "", -1));
    // Position 3: not equal to any name; the table name "Products" holds it, barred at related field 0.
    EXPECT_TRUE(Links(row, 3, "Products", 1));
}

TEST(LinkMatcher, TableNameRuleServesOneOwnFieldPerPass) {
    const auto row = OrderDetailsFixture({Long("Serial"), Text("Qty"), Text("Product"), Text("Product")})
                         .Row(SLOT_ORDER_DETAILS);
    // Both Product fields would satisfy the table name rule, but position 2 uses it up for the
    // Products pass, which leaves position 3 empty.
    EXPECT_TRUE(Links(row, 2, "Products", 1));
    EXPECT_TRUE(Links(row, 3, "", -1));
}

TEST(LinkMatcher, TableIdNeverLinksByName) {
    const auto row = OrderDetailsFixture({Long("OrderNo"), Text("Qty"), Text("Note"), Text("TableID")})
                         .Row(SLOT_ORDER_DETAILS);
    // TableID stands in both related tables, at index 3 of Products and index 2 of OrdersReceived,
    // so an equal name alone would have linked it.
    EXPECT_TRUE(Links(row, 3, "", -1));
}

TEST(LinkMatcher, CurrencyLinksToTheFirstCurrencyField) {
    Fixture f = OrderDetailsFixture({Long("OrderNo"), Text("Qty"), Text("Note"), Money("UnitPrice")});
    f.Add(SLOT_PRODUCTS, "Products",
          {Long("ProductID"), Money("ListPrice"), Text("Label"), Money("UnitPrice"), Text("TableID")});
    // ListPrice at index 1 wins although UnitPrice at index 3 has the very name of the own field:
    // for currency the type decides, not the name.
    EXPECT_TRUE(Links(f.Row(SLOT_ORDER_DETAILS), 3, "Products", 1));
}

TEST(LinkMatcher, LaterPassReplacesTheSameLink) {
    Fixture f = OrderDetailsFixture({Long("Serial"), Text("Qty"), Text("Code")});
    // Code sits at index 1 here and at index 2 in OrdersReceived, so the expected index also tells
    // which pass wrote last.
    f.Add(SLOT_PRODUCTS, "Products", {Long("ProductID"), Text("Code"), Text("TableID")});
    f.Add(SLOT_ORDERS, "OrdersReceived", {Long("OrderNo"), Text("Client"), Text("Code")});
    EXPECT_TRUE(Links(f.Row(SLOT_ORDER_DETAILS), 2, "OrdersReceived", 2));
}

TEST(LinkMatcher, PostalNamesDoNotLinkFromTheThirdFieldOn) {
    Fixture f;
    // PostalCode stands at positions 0 and 2, so the same name is tried on both sides of the
    // limit. Position 0 is a Long that links to a Text field, so overlap does not ask for equal
    // types.
    f.Add(SLOT_ORDERS, "OrdersReceived",
          {Long("PostalCode"), Text("Client"), Text("PostalCode"), Text("postcodeArea")});
    f.Add(SLOT_CUSTOMERS, "Customers", {Text("Client"), Text("PostalCode"), Text("postcodeArea")});
    f.Add(SLOT_EMPLOYEES, "Employees", {Long("StaffNo"), Text("PostalCode")});
    f.Add(SLOT_SHIPPERS, "Shippers", {Text("Carrier")});
    f.Add(SLOT_ORDER_DETAILS, "OrderDetails", {Long("Line")});
    const auto row = f.Row(SLOT_ORDERS);
    EXPECT_TRUE(Links(row, 0, "Employees", 1)); // position 0 links by overlap; Employees comes later
    EXPECT_TRUE(Links(row, 1, "Customers", 0));
    // Customers and Employees both hold a PostalCode, and Customers holds postcodeArea as well, so
    // positions 2 and 3 stay empty only because postal names are left out.
    EXPECT_TRUE(Links(row, 2, "", -1));
    EXPECT_TRUE(Links(row, 3, "", -1));
}

TEST(LinkMatcher, LastMatchWinsForProductsCategories) {
    Fixture f;
    f.Add(SLOT_PRODUCTS, "Products", {Long("ProdID"), Text("Label"), Text("Group")});
    // Group appears at index 0 and again at index 2; a search that stopped at the first match
    // would give 0.
    f.Add(SLOT_CATEGORIES, "Kinds", {Text("Group"), Text("Remark"), Text("Group")});
    f.Add(SLOT_SUPPLIERS, "Makers", {Long("MakerNo")});
    f.Add(SLOT_ORDER_DETAILS, "Lines", {Long("Line")});
    EXPECT_TRUE(Links(f.Row(SLOT_PRODUCTS), 2, "Kinds", 2));
}

TEST(LinkMatcher, SecondLinksAndOwnFieldsPastTwenty) {
    Fixture f;
    QVector<LinkField> many;
    for (int i = 0; i < 24; ++i)
        many.append(Text(QStringLiteral("F%1").arg(i).toLatin1().constData()));
    many[0] = Long("ProdID");
    // Add takes only a braced list, so the field list built in the loop is stored directly.
    f.tables[SLOT_PRODUCTS] = LinkTable{QStringLiteral("Products"), many};
    f.Add(SLOT_CATEGORIES, "Kinds", {Text("Kind")});
    f.Add(SLOT_SUPPLIERS, "Makers", {Long("MakerNo")});
    f.Add(SLOT_ORDER_DETAILS, "Lines", {Long("Line"), Text("F20"), Text("F5"), Long("ProdID")});
    const auto row = f.Row(SLOT_PRODUCTS);
    // ProdID is own field 0, so its match in Lines goes to entry 20 + 0. Own field 20, F20, also
    // has a namesake in Lines, at index 1; a link written at its own position would land on this
    // same entry.
    EXPECT_TRUE(Links(row, 20, "Lines", 3));
    EXPECT_TRUE(Links(row, 25, "Lines", 2));
    // Entry 5 must be empty too: the match of F5 in Lines is kept only as a second link, at 20 +
    // 5.
    for (int entry = 0; entry < kLinksPerSlot; ++entry) {
        if (entry != 20 && entry != 25) {
            EXPECT_TRUE(Links(row, entry, "", -1));
        }
    }
}
