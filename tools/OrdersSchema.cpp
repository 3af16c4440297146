/*
 * Builds the table designs that say which fields and indexes each table has. One function per
 * table lists its fields in column order. The application tables pass through ApplicationTable,
 * which adds the TableID role field at the end, while the two security tables are put together
 * directly and have no role. Tables collects the results once, on first use, and Table searches
 * that same list, so both hand out references to shared designs.
 */
#include "OrdersSchema.h"

#include <QByteArray>

#include <stdexcept>

namespace OrdersSchema {
namespace {

using F = FieldDesign;

// Every non-empty choice of the four letters in the order R, E, C, D (15 of them), plus NONE. The
// order matters: "RE" passes and "ER" is refused.
const char *const kRightsRule =
    "In (\"R\", \"E\", \"C\", \"D\", \"RE\", \"RC\", \"RD\", \"EC\", \"ED\", \"CD\", "
    "\"REC\", \"RED\", \"RCD\", \"ECD\", \"RECD\", \"NONE\")";
const char *const kRightsText = "Rights: R, E, C, D in this order, or NONE.";
// Shared by LineDiscount, Discount and SettlmDiscnt, which hold percentages.
const char *const kDiscountRule = "Between 0 And 100";
const char *const kDiscountText = "Discount must be 0 to 100 %.";
// Both stock fields are Long because 999999 is beyond the 32767 an Integer can hold.
const char *const kStockRule = "Between 0 And 999999";
const char *const kStockText = "Stock must be 0 to 999999.";
// Used by the UnitPrice of products and of order lines; Freight repeats the rule with its own
// message.
const char *const kPriceRule = ">= 0";
const char *const kPriceText = "Price cannot be negative.";

// The index has the same name in every table that has a primary key, which works because index
// names belong to their table.
CDaoIndexInfo PrimaryKey(const char *field) {
    CDaoIndexInfo index;
    index.m_strName = QStringLiteral("PrimaryKey");
    index.m_bPrimary = true;
    index.m_bUnique = true;
    index.m_bRequired = true;
    index.m_strFieldNames = {QString::fromUtf8(field)};
    return index;
}

// The index takes the name of its field, so a table can hold only one such index per field.
// Duplicates are allowed unless unique is passed.
CDaoIndexInfo Index(const char *field, bool unique = false) {
    CDaoIndexInfo index;
    index.m_strName = QString::fromUtf8(field);
    index.m_bUnique = unique;
    index.m_strFieldNames = {QString::fromUtf8(field)};
    return index;
}

// The role is read from the default as a bare number, so it is written unquoted.
TableDesign ApplicationTable(const char *name, int tableId, std::vector<FieldDesign> fields,
                             std::vector<CDaoIndexInfo> indexes) {
    // Appended last, so the positions of the other columns do not depend on it. A row that leaves
    // TableID out gets its role from the default, "10" for Suppliers.
    fields.push_back(F::Integer(kTableIdField).Default(QByteArray::number(tableId).constData()));
    return TableDesign{QString::fromUtf8(name), tableId, std::move(fields), std::move(indexes)};
}

// The contact and address block that suppliers and customers share, with the same sizes in both.
std::vector<FieldDesign> WithContactFields(std::vector<FieldDesign> key,
                                           const std::vector<FieldDesign> &rest) {
    // The key fields lead and the extra fields follow the shared block, so the key stays in the
    // first column.
    std::vector<FieldDesign> fields = std::move(key);
    for (const char *name : {"ContactName", "ContactTitle"})
        fields.push_back(F::Text(name, 30));
    fields.push_back(F::Text("Address", 60));
    fields.push_back(F::Text("City", 15));
    fields.push_back(F::Text("Region", 15));
    fields.push_back(F::Text("PostalCode", 10));
    fields.push_back(F::Text("Country", 15));
    for (const char *name : {"Phone", "Fax"})
        fields.push_back(F::Text(name, 24));
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

TableDesign Suppliers() {
    return ApplicationTable(
        "Suppliers", 10,
        WithContactFields({F::Long("SupplierID").AutoIncrement(), F::Text("SupplierName", 40).Required()},
                          {F::Hyperlink("HomePage"), F::Text("Latitude", 20), F::Text("Longitude", 20)}),
        {PrimaryKey("SupplierID")});
}

TableDesign Customers() {
    // The key is a text code that each row must supply, not an auto number; the order tables
    // repeat it at the same size of 5.
    return ApplicationTable(
        "Customers", 11,
        WithContactFields({F::Text("CustomerID", 5).Required(), F::Text("CustomerName", 40).Required()},
                          {F::Text("EMail", 50)}),
        {PrimaryKey("CustomerID")});
}

TableDesign Categories() {
    // The name itself is the key, so it must be unique. Products repeats it in a CategoryName of
    // the same 25 characters.
    return ApplicationTable("Categories", 12,
                            {
                                F::Text("CategoryName", 25).Required(),
                                F::Text("Description", 80),
                                F::LongBinary("Picture"),
                                F::Hyperlink("WebPage"),
                            },
                            {PrimaryKey("CategoryName")});
}

TableDesign Employees() {
    // Dates are packed numbers in Long fields, where 0 means no date, hence the "0" defaults.
    // Notes is a Memo because it may exceed the 255 characters a Text field can hold.
    return ApplicationTable(
        "Employees", 13,
        {
            F::Long("EmployeeID").AutoIncrement(),
            F::Text("EmployeeName", 40).Required(),
            F::Text("PostDescription", 40),
            F::Text("Title", 10)
                .Rule("In (\"Mr.\", \"Mrs.\", \"Ms.\", \"Dr.\")", "Title must be Mr., Mrs., Ms. or Dr."),
            F::Long("BirthDate").Default("0"),
            F::Long("HireDate").Default("0"),
            F::Text("Address", 60),
            F::Text("City", 15),
            F::Text("Region", 15),
            F::Text("PostalCode", 10),
            F::Text("Country", 15),
            F::Text("HomePhone", 24),
            F::Text("StartTime", 5),
            F::LongBinary("Photo"),
            F::Memo("Notes"),
            F::Boolean("Active").Default("True").Rule("In (True, False)", "Enter True or False."),
        },
        {PrimaryKey("EmployeeID")});
}

// Order lines have no key of their own: a key field in front would shift the copied order columns.
TableDesign OrderDetails() {
    // None of the three indexes is unique, as several lines may share an order, a customer or a
    // product. CustomerName and ProductName have the sizes they have in their own tables.
    return ApplicationTable("OrderDetails", 14,
                            {
                                F::Long("OrderID").Required(),
                                F::Text("CustomerID", 5).Required(),
                                F::Text("CustomerName", 40),
                                F::Text("ProductName", 40),
                                F::Text("QtyPerUnit", 20),
                                F::Currency("UnitPrice").Default("0").Rule(kPriceRule, kPriceText),
                                F::Integer("Quantity")
                                    .Required()
                                    .Default("1")
                                    .Rule("Between 1 And 9999", "Quantity must be 1 to 9999."),
                                F::Single("LineDiscount").Default("0").Rule(kDiscountRule, kDiscountText),
                                F::Long("ProdID").Required(),
                            },
                            {Index("OrderID"), Index("CustomerID"), Index("ProdID")});
}

// UnitPrice is the only Currency field, so the currency link rules can only pair it with the line price.
TableDesign Products() {
    // SupplierName and CategoryName have the sizes of the fields they repeat, 40 and 25, so a
    // copied value fits.
    return ApplicationTable(
        "Products", 15,
        {
            F::Long("ProdID").AutoIncrement(),
            F::Text("ProductName", 40).Required(),
            F::Long("SupplierID"),
            F::Text("SupplierName", 40),
            F::Text("CategoryName", 25),
            F::Text("QtyPerUnit", 20),
            F::Long("UnitsInStock").Default("0").Rule(kStockRule, kStockText),
            F::Long("UnitsOnOrder").Default("0").Rule(kStockRule, kStockText),
            F::Integer("ReorderLevel").Default("0").Rule("Between 0 And 9999", "Must be 0 to 9999."),
            F::Boolean("Discontinued").Default("No").Rule("In (Yes, No)", "Enter Yes or No."),
            F::Single("ListPrice").Default("0").Rule("Between 0 And 99999", "List price must be 0 to 99999."),
            F::Single("Discount").Default("0").Rule(kDiscountRule, kDiscountText),
            F::Single("SettlmDiscnt").Default("0").Rule(kDiscountRule, kDiscountText),
            F::Single("NetPrice").Default("0"),
            F::Single("Markup").Default("0").Rule("Between 0 And 1000", "Markup must be 0 to 1000 %."),
            F::Currency("UnitPrice").Default("0").Rule(kPriceRule, kPriceText),
        },
        {PrimaryKey("ProdID"), Index("SupplierID"), Index("CategoryName")});
}

TableDesign OrdersReceived() {
    // The Ship address fields match the customer address in size (60, 15, 15, 10, 15), so an
    // address can be copied without being cut. A packed date with minutes still fits a Long: 31
    // December 2024 is 842399, and 842399 * 1440 = 1213054560.
    return ApplicationTable(
        "OrdersReceived", 16,
        {
            F::Long("OrderID").AutoIncrement(),
            F::Text("CustomerID", 5).Required(),
            F::Text("CustomerName", 40),
            F::Text("EmployeeName", 40),
            F::Long("OrderDate").Default("0"),
            F::Long("RequiredDate").Default("0"),
            F::Long("ShippedDate").Default("0"),
            F::Text("ShipperName", 40),
            F::Currency("Freight").Default("0").Rule(">= 0", "Freight cannot be negative."),
            F::Text("ShipName", 40),
            F::Text("ShipAddress", 60),
            F::Text("ShipCity", 15),
            F::Text("ShipRegion", 15),
            F::Text("ShipPostalCode", 10),
            F::Text("ShipCountry", 15),
            F::Long("EmployeeID"),
            F::Long("DeliveredDateTime").Default("0"),
        },
        {PrimaryKey("OrderID"), Index("CustomerID"), Index("EmployeeID"), Index("ShipperName")});
}

// No Currency field here: the Shippers currency rule would tie it to the orders' freight.
TableDesign Shippers() {
    return ApplicationTable("Shippers", 17,
                            {
                                F::Text("ShipperName", 40).Required(),
                                F::Text("Phone", 24),
                            },
                            {PrimaryKey("ShipperName")});
}

// The switch comes first so that no password verifier sits in the grid's key field. The password
// columns hold libsodium verifiers (crypto_pwhash_str text, under 128 characters); empty = none.
TableDesign Password() {
    // Built without ApplicationTable, so there is no TableID, and with no index, as the table
    // holds a single row.
    return TableDesign{QString::fromUtf8(kPasswordTable),
                       TableDesign::kNoRole,
                       {
                           F::Boolean("ACLSwitch").Default("Off").Rule("In (On, Off)", "Enter On or Off."),
                           F::Text("ApplPassword", 128),
                           F::Text("AdminPassword", 128),
                           F::Long("PwdChangeDate").Default("0"),
                       },
                       {}};
}

FieldDesign RightsField(const char *table) {
    // The default carries its own quotes because it is a text expression, unlike the bare number
    // of TableID. A user row written without a value here gets NONE.
    return F::Text(table, 20).Required().Default("\"NONE\"").Rule(kRightsRule, kRightsText);
}

TableDesign AccessControl() {
    // Each rights field is named after an application table, so a new application table needs a
    // field here too.
    return TableDesign{QString::fromUtf8(kAccessControlTable),
                       TableDesign::kNoRole,
                       {
                           F::Text("LogonName", 32).Required(),
                           RightsField("Suppliers"),
                           RightsField("Customers"),
                           RightsField("Categories"),
                           RightsField("Employees"),
                           RightsField("OrderDetails"),
                           RightsField("Products"),
                           RightsField("OrdersReceived"),
                           RightsField("Shippers"),
                       },
                       {Index("LogonName", true)}};
}

} // namespace

const std::vector<TableDesign> &Tables() {
    // Built on the first call and never changed; C++ runs this initialisation once even when
    // threads arrive together.
    static const std::vector<TableDesign> tables = {
        Suppliers(), Customers(),      Categories(), Employees(), OrderDetails(),
        Products(),  OrdersReceived(), Shippers(),   Password(),  AccessControl(),
    };
    return tables;
}

const TableDesign &Table(const char *name) {
    // The case is ignored, so Table("password") finds PASSWORD.
    for (const TableDesign &table : Tables())
        if (table.name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return table;
    throw std::out_of_range(name);
}

} // namespace OrdersSchema
