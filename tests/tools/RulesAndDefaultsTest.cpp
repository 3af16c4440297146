// The validation rules and defaults of the schema, as the database layer enforces and applies them.
#include "FieldValues.h"
#include "ShippedDatabase.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

#include <gtest/gtest.h>

namespace {

// Edits the first row of table; the empty text when the change was stored, else the description.
QString EditFirstRow(CDaoDatabase &database, const char *table, const char *field, const char *text) {
    // Opening happens outside the try block, so a missing table ends in an exception in the test
    // and is not mistaken for a refused value.
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
    try {
        recordset.Edit();
        // The value goes in as text whatever the field's type, which leaves the conversion of
        // "TRUE" or "-0.01" to the database layer.
        recordset.SetFieldValue(QString::fromLatin1(field), QString::fromUtf8(text));
        recordset.Update();
        return QString();
    } catch (const CDaoException &error) {
        // Drops the pending edit, so the refused value does not stay in the edit buffer when the
        // recordset is closed.
        recordset.CancelUpdate();
        return error.GetDescription();
    }
}

} // namespace

TEST(RulesAndDefaults, RulesAcceptAndRefuseWithTheirTexts) {
    const char *const rights = "Rights: R, E, C, D in this order, or NONE.";
    struct Case {
        const char *table;
        const char *field;
        const char *text;
        const char *refusal; // "" when accepted
    };
    // The cases share one copy of the database, so an accepted value stays for the cases after it:
    // "DENIED" is tried on a row that already holds "NONE". Several pairs sit on either side of a
    // limit, such as 100 and 100.5 for Discount.
    const Case cases[] = {
        {"ACCESSCONTROL", "Customers", "RECD", ""},
        {"ACCESSCONTROL", "Customers", "NONE", ""},
        {"ACCESSCONTROL", "Customers", "DENIED", rights},
        {"ACCESSCONTROL", "Customers", "DR", rights},
        {"Employees", "Title", "Dr.", ""},
        {"Employees", "Title", "Prof.", "Title must be Mr., Mrs., Ms. or Dr."},
        {"Employees", "Active", "FALSE", ""},
        {"Products", "Discontinued", "TRUE", ""},
        {"PASSWORD", "ACLSwitch", "TRUE", ""},
        {"Products", "Discount", "100", ""},
        {"Products", "Discount", "100.5", "Discount must be 0 to 100 %."},
        {"Products", "UnitsInStock", "-1", "Stock must be 0 to 999999."},
        {"Products", "UnitPrice", "-0.01", "Price cannot be negative."},
        {"OrderDetails", "Quantity", "9999", ""},
        {"OrderDetails", "Quantity", "0", "Quantity must be 1 to 9999."},
        {"OrdersReceived", "Freight", "-5", "Freight cannot be negative."},
    };
    ShippedDatabase copy(ShippedDatabase::Sample);
    auto database = copy.Open(false);
    // An accepted change returns a null QString, which compares equal to the empty text of the
    // case.
    for (const Case &c : cases)
        EXPECT_EQ(EditFirstRow(*database, c.table, c.field, c.text), QString::fromUtf8(c.refusal))
            << c.table << '.' << c.field << " = " << c.text;
}

// What a row added outside the grid gets: the defaults, including each kind of yes/no word and the
// role number.
TEST(RulesAndDefaults, DefaultsFillANewRow) {
    using namespace Value;
    // given holds the values set before the row is stored; expected names only fields that were
    // not set, so what is read back there comes from the defaults.
    struct Case {
        const char *table;
        FieldValues given;
        std::vector<std::pair<const char *, const char *>> expected;
    };
    // The TableID values are role numbers: 15 for Products is slot 5 plus 10, the same offset that
    // the role scan in LinkDiscovery takes off again.
    const Case cases[] = {
        {"Products",
         {{"ProductName", Text("Test product")}},
         {{"Discontinued", "False"},
          {"UnitsInStock", "0"},
          {"UnitsOnOrder", "0"},
          {"ReorderLevel", "0"},
          {"ListPrice", "0"},
          {"UnitPrice", "0"},
          {"TableID", "15"}}},
        {"Employees",
         {{"EmployeeName", Text("Test employee")}},
         {{"Active", "True"}, {"BirthDate", "0"}, {"TableID", "13"}}},
        {"OrderDetails",
         {{"OrderID", Long(1)}, {"CustomerID", Text("BAKER")}, {"ProdID", Long(1)}},
         {{"Quantity", "1"}, {"LineDiscount", "0"}, {"UnitPrice", "0"}, {"TableID", "14"}}},
        {"ACCESSCONTROL",
         {{"LogonName", Text("newuser")}},
         {{"Suppliers", "NONE"}, {"OrderDetails", "NONE"}, {"Shippers", "NONE"}}},
    };
    ShippedDatabase copy(ShippedDatabase::Sample);
    auto database = copy.Open(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        CDaoRecordset recordset(database.get());
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(c.table));
        recordset.AddNew();
        for (const auto &[field, value] : c.given)
            recordset.SetFieldValue(field, value);
        // If the row is not stored the test must stop, or the checks below would read the defaults
        // from some older row.
        ASSERT_NO_THROW(recordset.Update());
        // After AddNew and Update a DAO recordset does not stand on the new row. A dynaset puts
        // added rows at its end, so MoveLast reaches it.
        recordset.MoveLast();
        // Values are compared in their text form, so a yes/no field reads "True" or "False" and a
        // zero price reads "0".
        for (const auto &[field, value] : c.expected)
            EXPECT_EQ(recordset.GetFieldValue(QString::fromLatin1(field)).ToString(),
                      QString::fromLatin1(value))
                << field;
    }
}
