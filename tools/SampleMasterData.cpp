// Suppliers, customers, categories, employees, shippers and users of the sample database.
#include "SampleData.h"

#include "PackedDate.h"
#include "SamplePictures.h"

namespace SampleData {
namespace {

using namespace Value;

// The contact and address block that suppliers and customers share.
struct Contact {
    // The rows below fill these by position, and all nine are plain strings, so a swapped pair
    // still compiles and lands in the wrong columns.
    const char *name;
    const char *title;
    const char *address;
    const char *city;
    // A nullptr here, as in the other members, becomes NULL in the row; an empty string would be
    // kept as text of length 0.
    const char *region;
    const char *postalCode;
    const char *country;
    const char *phone;
    const char *fax;
};

// Adds the nine shared values behind whatever the row already holds. The names must match those
// WithContactFields gives the columns, as values are paired with their field by name.
void AppendContact(FieldValues &row, const Contact &c) {
    row.insert(row.end(), {{"ContactName", Text(c.name)},
                           {"ContactTitle", Text(c.title)},
                           {"Address", Text(c.address)},
                           {"City", Text(c.city)},
                           {"Region", Text(c.region)},
                           {"PostalCode", Text(c.postalCode)},
                           {"Country", Text(c.country)},
                           {"Phone", Text(c.phone)},
                           {"Fax", Text(c.fax)}});
}

// There is no SupplierID member: the key is the row number from 1 in array order, so the first
// supplier becomes 1 and the last of the six becomes 6. A row inserted in the middle shifts the
// keys of those after it.
struct SupplierRow {
    const char *name;
    Contact contact;
    const char *homePage;
    const char *latitude;
    const char *longitude;
};

// The home pages cover each form a hyperlink value takes: display#address#sub-address, "#address#",
// a plain address with a mixed-case path, one without a scheme, one starting "www." and none.
const SupplierRow kSuppliers[] = {
    {"Bjørnstad Handel AS",
     {"Kari Bjørnstad", "Sales Manager", "Strandgaten 14", "Bergen", nullptr, "5013", "Norway",
      "+47 55 12 34 56", "+47 55 12 34 57"},
     "Bjørnstad Handel#http://www.example.com/bjornstad/#produkter",
     "60:23:33.0 N",
     "05:19:27.0 E"},
    {"O'Hara Fine Foods Ltd",
     {"Sean O'Hara", "Owner", "12 Quay Street", "Galway", "Connacht", "H91 X2Y3", "Ireland",
      "+353 91 555 0101", nullptr},
     "#http://example.org/ohara/#",
     "53:16:12.0 N",
     "09:03:00.0 W"},
    {"Harbour Wholesale Co.",
     {"Linda Marsh", "Purchasing Agent", "400 Dock Road", "Liverpool", "Merseyside", "L3 4AA", "UK",
      "+44 151 496 0123", "+44 151 496 0124"},
     "http://example.net/Harbour/CatalogueUK.html",
     "53:24:30.5 N",
     "02:59:30.0 W"},
    {"Sunfield Growers",
     {"Marco Rossi", "Export Manager", "Via dei Campi 8", "Verona", "Veneto", "37121", "Italy",
      "+39 045 555 0199", "+39 045 555 0198"},
     "example.org/sunfield",
     "45:26:19.0 N",
     "10:59:34.0 E"},
    {"Alpine Dairy Cooperative",
     {"Heidi Gruber", "Accounting Manager", "Bergstrasse 3", "Innsbruck", "Tirol", "6020", "Austria",
      "+43 512 555 017", nullptr},
     "www.example.com/alpinedairy",
     nullptr,
     nullptr},
    {"Meridian Spice Traders",
     {"Asha Patel", "Sales Representative", "22 Market Lane", "Leicester", nullptr, "LE1 5AB", "UK",
      "+44 116 496 0456", nullptr},
     nullptr,
     nullptr,
     nullptr},
};

struct CustomerRow {
    // Stored as the primary key, so it must be unique and at most 5 characters long.
    const char *id;
    const char *name;
    Contact contact;
    const char *email;
};

// The literals must reach Text as UTF-8, since it decodes them with fromUtf8; in another encoding
// a city such as München would come out garbled.
const CustomerRow kCustomers[] = {
    {"BAKER",
     "Baker Street Delicatessen",
     {"Tom Baker", "Owner", "221 Baker Street", "London", nullptr, "NW1 6XE", "UK", "+44 20 7946 0321",
      "+44 20 7946 0322"},
     "orders@bakerdeli.example.com"},
    {"OBRIE",
     "O'Brien Provisions",
     {"Niamh O'Brien", "Purchasing Manager", "5 Harbour Row", "Cork", nullptr, "T12 AB34", "Ireland",
      "+353 21 555 0144", nullptr},
     nullptr},
    {"MUELL",
     "Müller Feinkost GmbH",
     {"Jürgen Müller", "Marketing Manager", "Hauptstraße 42", "München", "Bayern", "80331", "Germany",
      "+49 89 555 0177", "+49 89 555 0178"},
     "einkauf@mueller.example.org"},
    {"CORNR",
     "Corner Grocery",
     {"Maria Lopez", "Owner", "18 Elm Avenue", "Leeds", "West Yorkshire", "LS1 4AP", "UK", "+44 113 496 0789",
      nullptr},
     "maria@cornergrocery.example.net"},
    {"FJORD",
     "Fjord Kitchen AS",
     {"Lars Eriksen", "Head Chef", "Bryggen 7", "Bergen", nullptr, "5003", "Norway", "+47 55 98 76 54",
      nullptr},
     "lars@fjordkitchen.example.com"},
    {"GRANT",
     "Grant & Sons Catering",
     {"Emily Grant", "Sales Associate", "9 Mill Street", "Bristol", nullptr, "BS1 4DJ", "UK",
      "+44 117 496 0555", "+44 117 496 0556"},
     nullptr},
    {"HILLS",
     "Hillside Farm Shop",
     {"George Hill", "Owner", "Hill Farm, Long Lane", "York", "North Yorkshire", "YO1 7HH", "UK",
      "+44 1904 555 012", nullptr},
     "shop@hillsidefarm.example.org"},
    {"LAKES",
     "Lakeside Café",
     {"Sophie Dubois", "Manager", "3 Quai du Lac", "Annecy", "Haute-Savoie", "74000", "France",
      "+33 4 50 55 01 23", nullptr},
     "contact@lakesidecafe.example.net"},
};

struct CategoryRow {
    const char *name;
    const char *description;
    // A function instead of finished bytes, so the picture is drawn only when CategoryRows calls
    // it; nullptr means the category has no picture.
    QByteArray (*picture)();
    const char *webPage;
};

// The names are primary keys and must differ. The last row has neither picture nor web page, so
// both of its fields become NULL.
const CategoryRow kCategories[] = {
    {"Beverages", "Coffee, tea, juices and soft drinks", SamplePictures::CupIcon8,
     "Beverage guide#http://example.com/beverages/#"},
    {"Bakery", "Breads, rolls, crackers and biscuits", SamplePictures::LoafIcon24, nullptr},
    {"Dairy", "Cheeses, butter and cream", SamplePictures::CheeseIcon8,
     "http://example.org/Dairy/Index.html"},
    {"Dry Goods", "Flour, grains, pasta, spices and preserves", SamplePictures::PantryBanner8, nullptr},
    {"Frozen Foods", "Frozen vegetables, fish and desserts", nullptr, nullptr},
};

// A long paragraph that wraps, with one token too long for any line, so it must be cut.
QString LongNotes() {
    QString notes = QStringLiteral("Quality file: ");
    const QString sentence =
        QStringLiteral("Audits every incoming delivery against the supplier terms and records "
                       "temperatures, batch numbers and best-before dates in the goods-in log. ");
    // The text starts at 14 characters and grows by 141 a sentence, so five sentences take it to
    // 719, where the loop stops.
    while (notes.size() < 700)
        notes += sentence;
    // The unbroken run of 120 characters sits in mid-text, starting at offset 730, with sentences
    // on both sides; the text is now 851 long.
    notes += QStringLiteral("Reference: ") + QString(120, QLatin1Char('X')) + QStringLiteral(" ");
    while (notes.size() < 1500)
        notes += sentence;
    // Five more sentences give 1556 characters, so the cut to exactly 1500 falls inside the last
    // sentence.
    return notes.left(1500);
}

struct EmployeeRow {
    const char *name;
    const char *post;
    const char *title;
    // Packed by PackDate: 14 March 1978 is 1978 * 416 + 3 * 32 + 14 = 822958, and 0 means no date.
    std::int32_t birthDate;
    std::int32_t hireDate;
    const char *address;
    const char *city;
    const char *region;
    const char *postalCode;
    const char *country;
    const char *homePhone;
    const char *startTime;
    // Null and empty differ here: QByteArray() ends up as NULL, while QByteArray("") is empty but
    // not null and is kept as a zero-length value.
    QByteArray photo;
    // A ready variant, not a string pointer, because the notes come from literals as well as from
    // LongNotes, and may be NULL.
    COleVariant notes;
    bool active;
};

// The rows are made afresh on each call, since photos and notes are built at run time. Between
// them they cover the unusual values: one has no birth date, one has no title, photo or notes and
// is inactive, and the last has no start time, a zero-length photo and empty notes.
std::vector<EmployeeRow> Employees() {
    return {
        {"Anna Whitfield", "Sales Manager", "Ms.", PackDate(1978, 3, 14), PackDate(2015, 6, 1),
         "14 Rose Court", "London", nullptr, "SE1 9PL", "UK", "+44 20 7946 0101", "08:30",
         SamplePictures::Portrait24(),
         Text("Joined as a sales representative.\nPromoted to sales manager in 2019.\nSpeaks French and "
              "German."),
         true},
        {"David Okafor", "Sales Representative", "Mr.", 0, PackDate(2018, 9, 17), "7 Canal Street",
         "Manchester", "Gtr Manchester", "M1 3HW", "UK", "+44 161 496 0202", "09:00",
         SamplePictures::Silhouette8(), Text("Territory:\tNorth West\r\nTargets:\tmet in 2023 and 2024\r\n"),
         true},
        {"Elena Novak", "Quality Assurance Lead", "Dr.", PackDate(1969, 11, 2), PackDate(2012, 1, 9),
         "Flat 2, 30 Station Road", "Reading", "Berkshire", "RG1 1LX", "UK", "+44 118 496 0303", "07:45",
         SamplePictures::Badge8(), Text(LongNotes()), true},
        {"Peter Lindqvist", "Inside Sales Coordinator", nullptr, PackDate(1990, 7, 21), PackDate(2021, 2, 15),
         "5 Birch Walk", "Oxford", "Oxfordshire", "OX1 2JD", "UK", "+44 1865 496 040", "10:00", QByteArray(),
         COleVariant::Null(), false},
        {"Grace Mensah", "Sales Representative", "Mrs.", PackDate(1985, 5, 30), PackDate(2020, 10, 5),
         "88 Park Lane", "Leeds", "West Yorkshire", "LS6 2QE", "UK", "+44 113 496 0505", nullptr,
         QByteArray(""), Text(""), true},
    };
}

// Name first, then phone; ShipperRows and ShipperNames rely on these positions.
const char *const kShippers[][2] = {
    {"Swift Parcel Services", "+44 20 7946 0900"},
    {"Northern Haulage", "+44 161 496 0900"},
    {"Coastline Couriers", "+44 1273 496 090"},
};

} // namespace

TableRows SupplierRows() {
    TableRows rows{QStringLiteral("Suppliers"), {}};
    for (const SupplierRow &s : kSuppliers) {
        // SupplierID is left to the auto number and TableID to its default.
        FieldValues row{{"SupplierName", Text(s.name)}};
        AppendContact(row, s.contact);
        row.insert(row.end(), {{"HomePage", Text(s.homePage)},
                               {"Latitude", Text(s.latitude)},
                               {"Longitude", Text(s.longitude)}});
        rows.rows.push_back(row);
    }
    return rows;
}

TableRows CustomerRows() {
    TableRows rows{QStringLiteral("Customers"), {}};
    for (const CustomerRow &c : kCustomers) {
        // Unlike SupplierID, this key is not numbered by the database, so the row must carry it.
        FieldValues row{{"CustomerID", Text(c.id)}, {"CustomerName", Text(c.name)}};
        AppendContact(row, c.contact);
        row.push_back({"EMail", Text(c.email)});
        rows.rows.push_back(row);
    }
    return rows;
}

TableRows CategoryRows() {
    TableRows rows{QStringLiteral("Categories"), {}};
    // The check on picture matters, as calling through a null pointer would crash; the null
    // QByteArray used in its place is turned into NULL by Bytes.
    for (const CategoryRow &c : kCategories)
        rows.rows.push_back({{"CategoryName", Text(c.name)},
                             {"Description", Text(c.description)},
                             {"Picture", Bytes(c.picture ? c.picture() : QByteArray())},
                             {"WebPage", Text(c.webPage)}});
    return rows;
}

TableRows EmployeeRows() {
    TableRows rows{QStringLiteral("Employees"), {}};
    // The temporary vector lives until the loop ends. The notes go in as they are, being variants
    // already.
    for (const EmployeeRow &e : Employees())
        rows.rows.push_back({{"EmployeeName", Text(e.name)},
                             {"PostDescription", Text(e.post)},
                             {"Title", Text(e.title)},
                             {"BirthDate", Long(e.birthDate)},
                             {"HireDate", Long(e.hireDate)},
                             {"Address", Text(e.address)},
                             {"City", Text(e.city)},
                             {"Region", Text(e.region)},
                             {"PostalCode", Text(e.postalCode)},
                             {"Country", Text(e.country)},
                             {"HomePhone", Text(e.homePhone)},
                             {"StartTime", Text(e.startTime)},
                             {"Photo", Bytes(e.photo)},
                             {"Notes", e.notes},
                             {"Active", Bool(e.active)}});
    return rows;
}

TableRows ShipperRows() {
    TableRows rows{QStringLiteral("Shippers"), {}};
    for (const auto &s : kShippers)
        rows.rows.push_back({{"ShipperName", Text(s[0])}, {"Phone", Text(s[1])}});
    return rows;
}

// Demonstration users; with access control off they restrict nothing.
TableRows AccessControlRows() {
    struct User {
        const char *logon;
        // One value for suppliers, customers, categories, employees and shippers together.
        const char *masters;
        // Covers both OrdersReceived and OrderDetails, so a user's rights to orders and to their
        // lines are the same here.
        const char *orders;
        const char *products;
    };
    // Each value must be in the list of kRightsRule, with its letters in the order R, E, C, D, and
    // each logon name must be unique, as the index on LogonName demands. The clerk, for instance,
    // gets R on the master tables, REC on both order tables and RE on products.
    const User users[] = {
        {"manager", "RECD", "RECD", "RECD"},
        {"clerk", "R", "REC", "RE"},
        {"viewer", "R", "R", "R"},
        {"JSmith", "NONE", "NONE", "NONE"},
    };
    TableRows rows{QStringLiteral("ACCESSCONTROL"), {}};
    for (const User &u : users)
        rows.rows.push_back({{"LogonName", Text(u.logon)},
                             {"Suppliers", Text(u.masters)},
                             {"Customers", Text(u.masters)},
                             {"Categories", Text(u.masters)},
                             {"Employees", Text(u.masters)},
                             {"OrderDetails", Text(u.orders)},
                             {"Products", Text(u.products)},
                             {"OrdersReceived", Text(u.orders)},
                             {"Shippers", Text(u.masters)}});
    return rows;
}

// The passwords are empty strings, not NULL, which the two fields accept because they are optional
// text. The date 0 means no date.
FieldValues PasswordRow() {
    return {{"ACLSwitch", Bool(false)},
            {"ApplPassword", Text("")},
            {"AdminPassword", Text("")},
            {"PwdChangeDate", Long(0)}};
}

// Only pointers are copied, and they stay valid because they point to string literals. The region
// may be null, so the caller must allow for that.
std::vector<Customer> Customers() {
    std::vector<Customer> customers;
    for (const CustomerRow &c : kCustomers)
        customers.push_back({c.id, c.name, c.contact.address, c.contact.city, c.contact.region,
                             c.contact.postalCode, c.contact.country});
    return customers;
}

// The temporary rows are gone on return, but their names are string literals and outlive them.
// Inactive employees are included. Each call also builds all the photos and notes, so keep the
// result instead of calling this in a loop.
std::vector<const char *> EmployeeNames() {
    std::vector<const char *> names;
    for (const EmployeeRow &e : Employees())
        names.push_back(e.name);
    return names;
}

std::vector<const char *> ShipperNames() {
    std::vector<const char *> names;
    for (const auto &s : kShippers)
        names.push_back(s[0]);
    return names;
}

// Orders come after customers, employees, shippers and products, and order lines after the orders,
// so keep that sequence when adding a table. The access control rows refer to no other row and go
// last. PASSWORD is not in the list; its single row comes from PasswordRow.
std::vector<TableRows> BusinessTables() {
    return {SupplierRows(), CustomerRows(), CategoryRows(),    EmployeeRows(),     ShipperRows(),
            ProductRows(),  OrderRows(),    OrderDetailRows(), AccessControlRows()};
}

} // namespace SampleData
