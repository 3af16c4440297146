// The sample's business rows: they refer to rows that exist, copy their values as the forms do, keep
// prices the price calculation would give, and hold the edge values the forms are tested with.
#include "RowReader.h"
#include "ShippedDatabase.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Loads the eight business tables of a sample copy into memory before each test. The tests then
// work on these rows through Find and Count, which stand in for joins and filters, and go back to
// the open database only where the order of the fields matters.
class SampleRows : public ::testing::Test {
protected:
    void SetUp() override {
        database = copy.Open();
        for (const char *table : {"Suppliers", "Customers", "Categories", "Employees", "Shippers", "Products",
                                  "OrdersReceived", "OrderDetails"})
            rows[table] = ReadRows(*database, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
    }

    // The row of table whose field equals value, or nullptr.
    const Row *Find(const char *table, const char *field, const COleVariant &value) const {
        // The first match wins. A field name that the row lacks reads as a default variant instead
        // of failing, so names must be spelled exactly as in the schema; a table that was not
        // loaded makes at() throw.
        for (const Row &row : rows.at(table))
            if (row[field] == value)
                return &row;
        return nullptr;
    }

    int Count(const char *table, const std::function<bool(const Row &)> &predicate) const {
        const std::vector<Row> &all = rows.at(table);
        return int(std::count_if(all.begin(), all.end(), predicate));
    }

    // Declared before database so that it is destroyed after it: the connection is released while
    // the copy still exists.
    ShippedDatabase copy{ShippedDatabase::Sample};
    std::unique_ptr<CDaoDatabase> database;
    std::map<std::string, std::vector<Row>> rows;
};

// Reads NULL as 0, so a discount or markup that was left out counts as none in the calculations.
double Number(const COleVariant &value) {
    return value.IsNull() ? 0 : value.ToDouble();
}

} // namespace

TEST_F(SampleRows, ReferToExistingRowsAndCopyTheirValues) {
    // Exact row counts; later checks build on them, such as the ten orders spread over eight
    // customers.
    const std::pair<const char *, std::size_t> counts[] = {
        {"Suppliers", 6}, {"Customers", 8}, {"Categories", 5},      {"Employees", 5},
        {"Shippers", 3},  {"Products", 12}, {"OrdersReceived", 10}, {"OrderDetails", 26},
    };
    for (const auto &[table, count] : counts)
        EXPECT_EQ(rows[table].size(), count) << table;

    for (const Row &order : rows["OrdersReceived"]) {
        SCOPED_TRACE("order " + order["OrderID"].ToString().toStdString());
        const Row *customer = Find("Customers", "CustomerID", order["CustomerID"]);
        const Row *employee = Find("Employees", "EmployeeID", order["EmployeeID"]);
        // Has to stop the test before the pointers are dereferenced below, because Find returns
        // nullptr for a key without a row.
        ASSERT_TRUE(customer && employee);
        EXPECT_EQ(order["CustomerName"], (*customer)["CustomerName"]);
        EXPECT_EQ(order["EmployeeName"], (*employee)["EmployeeName"]);
        // Orders refer to a shipper by name and not by a number, so the name itself has to exist
        // in Shippers.
        EXPECT_TRUE(Find("Shippers", "ShipperName", order["ShipperName"]));
    }
    // A line's price may differ from the product's present price, and exactly two lines must do
    // so. They are counted instead of compared one by one, so the test does not depend on which
    // lines they are.
    int olderPrices = 0;
    for (const Row &line : rows["OrderDetails"]) {
        const Row *order = Find("OrdersReceived", "OrderID", line["OrderID"]);
        const Row *product = Find("Products", "ProdID", line["ProdID"]);
        ASSERT_TRUE(order && product);
        for (const char *copied : {"CustomerID", "CustomerName"})
            EXPECT_EQ(line[copied], (*order)[copied]);
        for (const char *copied : {"ProductName", "QtyPerUnit"})
            EXPECT_EQ(line[copied], (*product)[copied]);
        olderPrices += line["UnitPrice"] != (*product)["UnitPrice"];
    }
    EXPECT_EQ(olderPrices, 2);
    // Counts products whose copied supplier name no longer equals the name in Suppliers; the
    // sample holds one on purpose of this check, so renaming that supplier or correcting the
    // product changes the result.
    int staleSupplierNames = 0;
    for (const Row &product : rows["Products"]) {
        EXPECT_TRUE(Find("Categories", "CategoryName", product["CategoryName"]));
        // A product may have no supplier. It is passed over here, since the lookup below would
        // find nothing and end the test.
        if (product["SupplierID"].IsNull())
            continue;
        const Row *supplier = Find("Suppliers", "SupplierID", product["SupplierID"]);
        ASSERT_TRUE(supplier);
        staleSupplierNames += product["SupplierName"] != (*supplier)["SupplierName"];
    }
    EXPECT_EQ(staleSupplierNames, 1);
}

TEST_F(SampleRows, OrdersSpreadAsTheFormsNeed) {
    // One entry per customer, zeros included, because the outer loop runs over Customers and not
    // over the orders.
    std::vector<int> ordersPerCustomer;
    for (const Row &customer : rows["Customers"])
        ordersPerCustomer.push_back(Count("OrdersReceived", [&](const Row &order) {
            return order["CustomerID"] == customer["CustomerID"];
        }));
    // Sorting through reverse iterators gives descending order, so it does not matter which
    // customer has how many orders. The expected numbers add up to the ten orders: 3 + 2 + 2 + 1 +
    // 1 + 1.
    std::sort(ordersPerCustomer.rbegin(), ordersPerCustomer.rend());
    EXPECT_EQ(ordersPerCustomer, (std::vector<int>{3, 2, 2, 1, 1, 1, 0, 0}));

    std::vector<int> linesPerOrder;
    for (const Row &order : rows["OrdersReceived"])
        linesPerOrder.push_back(
            Count("OrderDetails", [&](const Row &line) { return line["OrderID"] == order["OrderID"]; }));
    // One order is without lines, the longest has eight, and none has exactly one. Adding or
    // removing a sample line can break any of these three checks as well as the total of 26.
    EXPECT_EQ(std::count(linesPerOrder.begin(), linesPerOrder.end(), 0), 1);
    EXPECT_EQ(*std::max_element(linesPerOrder.begin(), linesPerOrder.end()), 8);
    EXPECT_EQ(std::count_if(linesPerOrder.begin(), linesPerOrder.end(), [](int n) { return n == 1; }), 0);

    // Masters that nothing refers to, for the delete paths without cascades.
    const auto unused = [this](const char *master, const char *key, const char *table) {
        // Counts the master rows whose key value Find cannot see in the referring table. The key
        // must have the same field name in both tables.
        return Count(master, [&](const Row &m) { return !Find(table, key, m[key]); });
    };
    // Categories and Shippers are looked up by name, the other two by their ID, matching the
    // fields that products and orders use to refer to them.
    EXPECT_EQ(unused("Suppliers", "SupplierID", "Products"), 1);
    EXPECT_EQ(unused("Categories", "CategoryName", "Products"), 1);
    EXPECT_EQ(unused("Employees", "EmployeeID", "OrdersReceived"), 1);
    EXPECT_EQ(unused("Shippers", "ShipperName", "OrdersReceived"), 1);
}

// Net price = list price less both discounts (or the stored net price when there is no list price),
// selling price = net price plus markup; a product with no markup keeps the price set by hand.
TEST_F(SampleRows, PricesAreFixedPointsOfThePriceCalculation) {
    for (const Row &product : rows["Products"]) {
        SCOPED_TRACE(product["ProductName"].ToString().toStdString());
        const double list = Number(product["ListPrice"]), discount = Number(product["Discount"]);
        const double settlement = Number(product["SettlmDiscnt"]), markup = Number(product["Markup"]);
        const double storedNet = Number(product["NetPrice"]);
        // The two discounts are added before they are taken off, not applied in turn: a list price
        // of 10 with 10 % and 5 % gives 10 - 1.50 = 8.50. A negative discount counts as 0.
        const double net =
            list > 0 ? list - list * (std::max(discount, 0.0) + std::max(settlement, 0.0)) / 100 : storedNet;
        // Allows half a cent of difference. Without a list price net is the stored value itself,
        // so the comparison bears only on products that have one.
        EXPECT_NEAR(storedNet, net, 0.005);
        if (markup > 0) {
            // Starts from the unrounded net price and rounds to cents only at the end: 8.50 with a
            // markup of 20 % gives 10.20. The tiny tolerance absorbs only binary fractions, so a
            // price one cent off fails.
            EXPECT_NEAR(product["UnitPrice"].ToDouble(), std::round((net + net * markup / 100) * 100) / 100,
                        1e-9);
        }
    }
    EXPECT_EQ(Count("Products", [](const Row &p) { return Number(p["Markup"]) == 0; }), 1);
    // One line amount ends in a third decimal of 5, which the amount format does not round up.
    EXPECT_EQ(Count("OrderDetails",
                    [](const Row &line) {
                        // Price times quantity less the line discount in percent, left unrounded.
                        // The result is compared with 2.675 within a tolerance, because such
                        // decimals have no exact binary form.
                        const double amount = line["UnitPrice"].ToDouble() *
                                              double(line["Quantity"].ToLong()) *
                                              (1 - Number(line["LineDiscount"]) / 100);
                        return std::abs(amount - 2.675) < 1e-9;
                    }),
              1);
}

TEST_F(SampleRows, EdgeValuesArePresent) {
    // Two digits of degrees up to 89, minutes and seconds up to 59, one decimal and a compass
    // letter: "52:30:00.0 N" matches, "90:00:00.0 N" does not. The same pattern serves latitude
    // and longitude.
    const QRegularExpression position(QStringLiteral("^[0-8][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9] [NSEW]$"));
    const auto text = [](const Row &row, const char *field) { return row[field].ToString(); };
    const auto hasApostrophe = [&](const char *field) {
        // The returned predicate outlives the call that makes it, so it has to copy field; a
        // reference to the parameter would dangle by the time Count uses it.
        return [=](const Row &row) { return text(row, field).contains(u'\''); };
    };
    const auto isNonAscii = [&](const char *field) {
        return [=](const Row &row) {
            const QString value = text(row, field);
            // Code units above 127 lie outside ASCII, so a single accented letter is enough.
            return std::any_of(value.begin(), value.end(), [](QChar c) { return c.unicode() > 127; });
        };
    };
    // Each case counts the rows of one table that satisfy a predicate. The count is exact, so a
    // new sample row with the same feature needs a new number here.
    struct Case {
        const char *what;
        const char *table;
        std::function<bool(const Row &)> predicate;
        int count;
    };
    // Some cases complete each other: four suppliers with valid positions and two with none make
    // up the six, so no malformed position can slip in. Missing dates are stored as 0 and not as
    // NULL. Currency values are scaled by 10000, so a freight of 12.50 is 125000 and leaves a
    // remainder of 5000.
    const Case cases[] = {
        {"supplier name with an apostrophe", "Suppliers", hasApostrophe("SupplierName"), 1},
        {"non-ASCII supplier name", "Suppliers", isNonAscii("SupplierName"), 1},
        {"positions, all valid", "Suppliers",
         [&](const Row &r) {
             return position.match(text(r, "Latitude")).hasMatch() &&
                    position.match(text(r, "Longitude")).hasMatch();
         },
         4},
        {"no position", "Suppliers",
         [](const Row &r) { return r["Latitude"].IsNull() && r["Longitude"].IsNull(); }, 2},
        {"home page display#address#sub", "Suppliers",
         [&](const Row &r) {
             // Both conditions are needed, because the form "#address#" has two number signs as
             // well and differs by starting with one.
             return text(r, "HomePage").count(u'#') == 2 && !text(r, "HomePage").startsWith(u'#');
         },
         1},
        {"home page #address#", "Suppliers",
         [&](const Row &r) { return text(r, "HomePage").startsWith(u'#'); }, 1},
        {"home page starting www.", "Suppliers",
         [&](const Row &r) { return text(r, "HomePage").startsWith("www."); }, 1},
        {"home page without scheme or www.", "Suppliers",
         [&](const Row &r) {
             const QString h = text(r, "HomePage");
             return !h.isEmpty() && !h.contains(u'#') && !h.contains("://") && !h.startsWith("www.");
         },
         1},
        {"no home page", "Suppliers", [](const Row &r) { return r["HomePage"].IsNull(); }, 1},
        {"customer name with an apostrophe", "Customers", hasApostrophe("CustomerName"), 1},
        {"non-ASCII customer name", "Customers", isNonAscii("CustomerName"), 2},
        {"customer without e-mail", "Customers", [](const Row &r) { return r["EMail"].IsNull(); }, 2},
        {"five-letter customer code", "Customers",
         [&](const Row &r) { return text(r, "CustomerID").size() == 5; }, 8},
        {"product name with an apostrophe", "Products", hasApostrophe("ProductName"), 1},
        {"discontinued, none in stock", "Products",
         [](const Row &r) { return r["Discontinued"].ToBool() && r["UnitsInStock"].ToLong() == 0; }, 1},
        {"below its reorder level", "Products",
         [](const Row &r) { return r["UnitsInStock"].ToLong() < r["ReorderLevel"].ToLong(); }, 2},
        {"no supplier", "Products", [](const Row &r) { return r["SupplierID"].IsNull(); }, 1},
        {"pack size with a hyphen", "Products",
         [&](const Row &r) { return text(r, "QtyPerUnit").contains(u'-'); }, 1},
        {"category without picture", "Categories", [](const Row &r) { return r["Picture"].IsNull(); }, 1},
        {"category with a web page", "Categories", [](const Row &r) { return !r["WebPage"].IsNull(); }, 2},
        {"no birth date", "Employees", [](const Row &r) { return r["BirthDate"].ToLong() == 0; }, 1},
        {"inactive", "Employees", [](const Row &r) { return !r["Active"].ToBool(); }, 1},
        {"no title", "Employees", [](const Row &r) { return r["Title"].IsNull(); }, 1},
        {"start time", "Employees", [](const Row &r) { return !r["StartTime"].IsNull(); }, 4},
        {"no photo", "Employees", [](const Row &r) { return r["Photo"].IsNull(); }, 1},
        {"zero-length photo", "Employees",
         [](const Row &r) { return !r["Photo"].IsNull() && r["Photo"].ToBytes().isEmpty(); }, 1},
        {"notes NULL", "Employees", [](const Row &r) { return r["Notes"].IsNull(); }, 1},
        {"notes empty", "Employees",
         [](const Row &r) { return !r["Notes"].IsNull() && r["Notes"].ToString().isEmpty(); }, 1},
        {"notes with LF only", "Employees",
         [&](const Row &r) { return text(r, "Notes").contains(u'\n') && !text(r, "Notes").contains(u'\r'); },
         1},
        {"notes with CRLF and tab", "Employees",
         [&](const Row &r) { return text(r, "Notes").contains("\r\n") && text(r, "Notes").contains(u'\t'); },
         1},
        {"long notes with an unbroken token", "Employees",
         [&](const Row &r) {
             // Asks for length and for a run of 120 characters without a space, which gives line
             // wrapping no place to break.
             return text(r, "Notes").size() >= 1500 && text(r, "Notes").contains(QString(120, u'X'));
         },
         1},
        {"not shipped", "OrdersReceived", [](const Row &r) { return r["ShippedDate"].ToLong() == 0; }, 2},
        {"delivered at midnight", "OrdersReceived",
         [](const Row &r) {
             // The value counts minutes, 1440 to a day, so a remainder of 0 means midnight. The
             // test for v > 0 keeps out an empty value of 0, which would divide evenly too.
             const auto v = r["DeliveredDateTime"].ToLong();
             return v > 0 && v % 1440 == 0;
         },
         1},
        {"no freight", "OrdersReceived", [](const Row &r) { return r["Freight"].ToCurrency() == 0; }, 1},
        {"freight with cents", "OrdersReceived",
         [](const Row &r) { return r["Freight"].ToCurrency() % 10000 != 0; }, 7},
        {"line discount 12.5", "OrderDetails", [](const Row &r) { return Number(r["LineDiscount"]) == 12.5; },
         2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Count(c.table, c.predicate), c.count) << c.what;

    // The grid refuses to leave a key cell that holds an apostrophe.
    for (const auto &entry : rows) {
        // Reads the tables again from the database because the key is taken as field 0, and the
        // loaded rows are maps sorted by field name that no longer know the field order.
        CDaoRecordset recordset(database.get());
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + QString::fromStdString(entry.first));
        for (; !recordset.IsEOF(); recordset.MoveNext())
            EXPECT_FALSE(recordset.GetFieldValue(0).ToString().contains(u'\'')) << entry.first;
    }
}
