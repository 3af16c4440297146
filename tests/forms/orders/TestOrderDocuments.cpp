// The three documents over the sample database: their select lists, hidden trailing columns and link
// maps as golden tables, and the refusals of a database they cannot open on.
#include "OrdersFixture.h"

#include "ScriptedUiHost.h"
#include "forms/orders/COrdDetailsDoc.h"
#include "forms/orders/COrdersDoc.h"
#include "forms/orders/CProductsDoc.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"

#include <vector>

namespace {

using Pairs = std::vector<std::vector<int>>; // per main column: related column, key flag, ... per pair

// Compares every row of the map, not just the listed ones: a row past the end of expected must
// hold -1 as its column and 0 as its key flag in each pair. Pair p lies at 2 * p and 2 * p + 1, so
// {3, 0, -1, 0, -1, 0} links to column 3 of the first related table, not as a key. A listed row
// needs two numbers per pair, since it is indexed without a check.
void ExpectLinkMap(const OrderDocument &doc, const Pairs &expected) {
    for (int row = 0; row < kLinkMapRows; ++row) {
        SCOPED_TRACE(row);
        for (int p = 0; p < doc.PairCount(); ++p) {
            const bool listed = row < static_cast<int>(expected.size());
            EXPECT_EQ(doc.m_nLinkMap[row][2 * p], listed ? expected[row][2 * p] : -1) << "pair " << p;
            EXPECT_EQ(doc.m_nLinkMap[row][2 * p + 1], listed ? expected[row][2 * p + 1] : 0) << "pair " << p;
        }
    }
}

// Takes everything from OrdersFixture; the separate name only groups these tests.
class OrderDocumentsTest : public OrdersFixture {};

// "SELECT a, b " as the document writes it: every name quoted.
QString QuotedSelect(const char *plain) {
    // mid(7) skips the seven characters of "SELECT ", and trimmed() drops the trailing space,
    // which would otherwise end up inside the quotes of the last name.
    QStringList names = QString::fromLatin1(plain).mid(7).trimmed().split(QStringLiteral(", "));
    for (QString &name : names)
        name = QLatin1Char('"') + name + QLatin1Char('"');
    // The trailing space is put back because BuildSql() appends "FROM" directly to the select
    // list.
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// The document does not open and says why in one box.
void ExpectRefusal(OrderDocument &doc, const QString &caption, const QString &text) {
    // The answer is queued first, because the box opens inside BuildDocument() and is answered
    // there.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(doc.BuildDocument());
    // The assertion leaves this helper when no box was shown, so the reads of entry 0 below stay
    // within the list.
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].caption, caption);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text, text);
}

} // namespace

TEST_F(OrderDocumentsTest, OrderDetailsColumnsAndLinksOfTheSample) {
    OpenSample();
    COrdDetailsDoc doc;
    ASSERT_TRUE(doc.BuildDocument());
    EXPECT_EQ(doc.m_strSelect,
              QuotedSelect("SELECT OrderID, CustomerID, CustomerName, ProductName, QtyPerUnit, UnitPrice, "
                           "Quantity, LineDiscount, ProdID "));
    EXPECT_EQ(doc.m_nTrailingCount, 1);
    // Index 8 is ProdID, the last name in the select list. It is the column that carries the key
    // link to Products in the map below.
    EXPECT_EQ(doc.m_nTrailingFields[0], 8);
    EXPECT_EQ(doc.m_strSelectProducts,
              QuotedSelect("SELECT ProdID, ProductName, CategoryName, QtyPerUnit, UnitsInStock, UnitPrice "));
    EXPECT_EQ(doc.m_strSelectOrders,
              QuotedSelect("SELECT OrderID, CustomerID, CustomerName, EmployeeName, OrderDate, "
                           "RequiredDate, ShippedDate, ShipCountry "));
    EXPECT_EQ(doc.m_strSelectCustomers,
              QuotedSelect("SELECT CustomerID, CustomerName, Address, City, Region, PostalCode, Country "));
    // Table names are stored with a space on either side.
    EXPECT_EQ(doc.m_strTableNames[0], " OrderDetails ");
    EXPECT_EQ(doc.m_strTableNames[3], " Customers ");
    EXPECT_EQ(doc.m_strColumnNames[8], "ProdID");
    // Both arrays give each table 20 entries, so 20 + 2 is the third entry of the second table,
    // Products. They differ there because one counts the fields of the table and the other the
    // columns of its select list, which leaves SupplierID out.
    EXPECT_EQ(doc.m_strFieldNames[20 + 2], "SupplierID");
    EXPECT_EQ(doc.m_strColumnNames[20 + 2], "CategoryName");
    // The Customers list never offers its first field.
    EXPECT_EQ(doc.m_CustomersColumnRefs[0].strColumnName, "CustomerName");
    // Index 1 counts within the Customers select list, where CustomerID is 0.
    EXPECT_EQ(doc.m_CustomersColumnRefs[0].nFieldIndex, 1);
    EXPECT_EQ(doc.Title(), "Order Details Form");
    //          Products  Orders   Customers
    ExpectLinkMap(doc, {{-1, 0, 0, 1, -1, 0},
                        {-1, 0, 1, 0, 0, 1},
                        {-1, 0, 2, 0, 1, 0},
                        {1, 0, -1, 0, -1, 0},
                        {3, 0, -1, 0, -1, 0},
                        {5, 0, -1, 0, -1, 0},
                        {-1, 0, -1, 0, -1, 0},
                        {-1, 0, -1, 0, -1, 0},
                        {0, 1, -1, 0, -1, 0}});
    // BuildDocument() leaves the recordsets open, not just their statements built.
    EXPECT_TRUE(doc.m_rsMain.IsOpen());
    EXPECT_TRUE(doc.m_rsCustomers.IsOpen());
}

TEST_F(OrderDocumentsTest, OrdersReceivedColumnsAndLinksOfTheSample) {
    OpenSample();
    COrdersDoc doc;
    ASSERT_TRUE(doc.BuildDocument());
    EXPECT_EQ(doc.m_strSelect,
              QuotedSelect("SELECT OrderID, CustomerID, CustomerName, EmployeeName, OrderDate, RequiredDate, "
                           "ShippedDate, ShipperName, Freight, ShipName, ShipAddress, ShipCity, ShipRegion, "
                           "ShipPostalCode, ShipCountry, EmployeeID, DeliveredDateTime "));
    // No column counts as trailing here, although EmployeeID stands near the end of the list and
    // carries a key link in row 15.
    EXPECT_EQ(doc.m_nTrailingCount, 0);
    EXPECT_EQ(doc.m_strSelectCustomers,
              QuotedSelect("SELECT CustomerID, CustomerName, ContactName, ContactTitle, City, Phone, Fax "));
    EXPECT_EQ(doc.m_strSelectEmployees,
              QuotedSelect("SELECT EmployeeID, EmployeeName, PostDescription, Title "));
    EXPECT_EQ(doc.m_strSelectShippers, QuotedSelect("SELECT ShipperName, Phone "));
    EXPECT_EQ(doc.m_strTableNames[4], " OrderDetails ");
    EXPECT_EQ(doc.m_strTableNames[7], " Shippers ");
    EXPECT_EQ(doc.Title(), "Orders Received Form");
    // One row for each of the 17 selected columns, all unlinked at first; the rows with a link are
    // then overwritten.
    Pairs expected(17, std::vector<int>{-1, 0, -1, 0, -1, 0, -1, 0});
    //            Customers Employees Shippers OrderDetails
    expected[0] = {-1, 0, -1, 0, -1, 0, 0, 1};
    // CustomerID has two links: it is the key to column 0 of Customers and a plain copy of column
    // 1 of OrderDetails.
    expected[1] = {0, 1, -1, 0, -1, 0, 1, 0};
    expected[2] = {1, 0, -1, 0, -1, 0, 2, 0};
    expected[3] = {-1, 0, 1, 0, -1, 0, -1, 0};
    // Shippers are linked by name: ShipperName is column 0 of their list and serves as the key
    // itself.
    expected[7] = {-1, 0, -1, 0, 0, 1, -1, 0};
    // The key link to Employees sits on EmployeeID, while row 3 links the visible EmployeeName
    // without the key flag.
    expected[15] = {-1, 0, 0, 1, -1, 0, -1, 0};
    ExpectLinkMap(doc, expected);
}

TEST_F(OrderDocumentsTest, ProductsColumnsAndLinksOfTheSample) {
    OpenSample();
    CProductsDoc doc;
    ASSERT_TRUE(doc.BuildDocument());
    EXPECT_EQ(
        doc.m_strSelect,
        QuotedSelect("SELECT ProdID, ProductName, SupplierName, CategoryName, QtyPerUnit, UnitsInStock, "
                     "UnitsOnOrder, ReorderLevel, Discontinued, ListPrice, Discount, SettlmDiscnt, NetPrice, "
                     "Markup, UnitPrice, SupplierID "));
    EXPECT_EQ(doc.m_nTrailingCount, 1);
    // Index 15 is SupplierID, selected last so that the supplier can be linked by key while the
    // grid shows the name.
    EXPECT_EQ(doc.m_nTrailingFields[0], 15);
    EXPECT_EQ(
        doc.m_strSelectSuppliers,
        QuotedSelect(
            "SELECT SupplierID, SupplierName, ContactName, ContactTitle, Region, PostalCode, Country "));
    EXPECT_EQ(doc.m_strSelectCategories, QuotedSelect("SELECT CategoryName, Description "));
    EXPECT_EQ(doc.Title(), "Products Form");
    // One row for each of the 16 selected columns, with three pairs each because this form has
    // three related tables.
    Pairs expected(16, std::vector<int>{-1, 0, -1, 0, -1, 0});
    //            Suppliers Categories OrderDetails
    expected[0] = {-1, 0, -1, 0, 8, 1};
    expected[1] = {-1, 0, -1, 0, 3, 0};
    expected[2] = {1, 0, -1, 0, -1, 0};
    // Categories are linked by name, as their select list has no numeric key.
    expected[3] = {-1, 0, 0, 1, -1, 0};
    expected[4] = {-1, 0, -1, 0, 4, 0};
    expected[14] = {-1, 0, -1, 0, 5, 0};
    // The trailing SupplierID carries the key link, and SupplierName in row 2 is linked without
    // the flag.
    expected[15] = {0, 1, -1, 0, -1, 0};
    ExpectLinkMap(doc, expected);
}

TEST_F(OrderDocumentsTest, BuildSqlBySlotClauseAndDelete) {
    OpenSample();
    CProductsDoc doc;
    ASSERT_TRUE(doc.BuildDocument());
    const QString main = doc.m_strSelect + "FROM \"Products\" ";
    struct Case {
        int slot;
        const char *clause;
        bool remove;
        QString sql;
    };
    // A clause that begins with " ORDER BY" is appended as it stands and any other gets a WHERE in
    // front. The match is case-sensitive, so " order by x" is taken for a criterion. A delete
    // drops the sort part, which leaves two spaces after "ProdID = 1": the criterion's own and the
    // one before ORDER BY. Slot 4 has no select list in this document and reads all fields.
    const Case cases[] = {
        {5, "", false, main},
        {6, "", false, main}, // a slot the document does not know gives the main table
        {0, "SupplierID = 3 ", false, doc.m_strSelectSuppliers + "FROM \"Suppliers\" WHERE SupplierID = 3 "},
        {4, "", false, "SELECT * FROM \"OrderDetails\" "},
        {5, " ORDER BY ProdID ASC", false, main + " ORDER BY ProdID ASC"},
        {5, " order by x", false, main + "WHERE  order by x"},
        {5, "ProdID = 1  ORDER BY ProdID ASC", true, "DELETE FROM \"Products\" WHERE ProdID = 1  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clause);
        EXPECT_EQ(doc.BuildSql(c.slot, QString::fromLatin1(c.clause), c.remove), c.sql);
    }
    doc.m_strSelect.clear();
    EXPECT_EQ(doc.BuildSql(5, "ProdID = 1", true), "");
}

TEST_F(OrderDocumentsTest, RefusesAnEmptyColumnList) {
    OpenSample();
    // The loop writes through references into the scheme's own flags, so the document built next
    // finds no column to show.
    for (int &flag : m_app->Scheme().DependencyCols(5))
        flag = 0;
    COrdDetailsDoc doc;
    ExpectRefusal(doc, ApplicationTitle(),
                  "No columns found to display in Orders Table !!\nOperation Cancelled !!");
}

TEST_F(OrderDocumentsTest, RefusesATableWithMoreThanTwentyFields) {
    OpenSample();
    {
        CDaoTableDef table(m_database.get());
        table.Open(QStringLiteral("OrderDetails"));
        // Starting at the present count and running through 20 leaves the table with 21 fields,
        // one over the limit, however many the sample has.
        for (int i = table.GetFieldCount(); i <= 20; ++i)
            table.CreateField(QStringLiteral("Extra%1").arg(i), dbLong, 4);
        // The definition is closed and leaves its scope before the document opens the same table.
        table.Close();
    }
    COrdDetailsDoc doc;
    ExpectRefusal(doc, "FATAL ERROR", "Max columns allowed for tables = 20 !!");
}

TEST_F(OrderDocumentsTest, RefusesMoreThanSixteenTables) {
    OpenSample();
    // Eight tables on top of the sample's own take the database past sixteen. Each needs its field
    // before Append(), which is what adds the new table to the database.
    for (int i = 0; i < 8; ++i) {
        CDaoTableDef table(m_database.get());
        table.Create(QStringLiteral("Extra%1").arg(i));
        table.CreateField(QStringLiteral("Value"), dbLong, 4);
        table.Append();
    }
    COrdersDoc doc;
    ExpectRefusal(doc, "FATAL ERROR", "Max number of tables allowed in Database = 16 !!");
}
