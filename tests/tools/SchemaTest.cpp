// The shipped template and sample hold the one schema: tables found by role, every field with its
// catalogue properties, the special columns the grid recognises by name, and the keys.
#include "DaoErrorCheck.h"
#include "OrdersSchema.h"
#include "ProgramDiscovery.h"
#include "RowReader.h"
#include "ShippedDatabase.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Tests that loop over this list check both shipped files; the ones that need a single file name
// it themselves.
const ShippedDatabase::Kind kKinds[] = {ShippedDatabase::Template, ShippedDatabase::Sample};

// Asks an open SELECT * recordset about each column, so the result keeps the column order of the
// table. Callers depend on that: one compares fields by position and another takes back() as the
// last field.
std::vector<CDaoFieldInfo> FieldInfos(CDaoDatabase &database, const QString &table) {
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
    std::vector<CDaoFieldInfo> fields(recordset.GetFieldCount());
    for (int i = 0; i < int(fields.size()); ++i)
        recordset.GetFieldInfo(i, fields[i], AFX_DAO_ALL_INFO);
    recordset.Close();
    return fields;
}

// Lists every table definition except those with "MSys" in the name, which is how Jet names its
// system tables. The match is case-sensitive and applies anywhere in the name.
QStringList CountedTables(CDaoDatabase &database) {
    QStringList names;
    for (int i = 0; i < database.GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        database.GetTableDefInfo(i, info);
        if (!info.m_strName.contains(QLatin1String("MSys")))
            names << info.m_strName;
    }
    return names;
}

} // namespace

TEST(Schema, EveryApplicationTableIsFoundByItsTableId) {
    // Compared slot by slot with what TableRoles returns, so a table found in the wrong position
    // fails just as a missing one does.
    const std::array<QString, 8> expected = {"Suppliers",    "Customers", "Categories",     "Employees",
                                             "OrderDetails", "Products",  "OrdersReceived", "Shippers"};
    for (ShippedDatabase::Kind kind : kKinds) {
        SCOPED_TRACE(ShippedDatabase::Name(kind));
        ShippedDatabase copy(kind);
        auto database = copy.Open();
        EXPECT_EQ(ProgramDiscovery::TableRoles(*database), expected);
        const QStringList counted = CountedTables(*database);
        // Ten is the eight tables above plus the password and access control tables. The joined
        // names are printed on failure, so an extra or missing table can be seen at once.
        EXPECT_EQ(counted.size(), 10) << counted.join(u',').toStdString();
        for (const char *security : {OrdersSchema::kPasswordTable, OrdersSchema::kAccessControlTable}) {
            CDaoTableDef tableDef(database.get());
            tableDef.Open(QString::fromLatin1(security));
            CDaoFieldInfo info;
            // The two security tables must not carry a TableID column, so looking one up has to
            // raise exactly the not-in-collection error; any other outcome fails.
            EXPECT_TRUE(ThrowsDaoError([&] { tableDef.GetFieldInfo(QStringLiteral("TableID"), info); },
                                       daoErrNotInCollection))
                << security;
        }
    }
}

TEST(Schema, FieldsCarryTheCatalogueProperties) {
    // Only the bits the design speaks about are compared. The layer may report further attribute
    // bits for a field, and comparing the whole value would make those count as differences.
    constexpr long kKindBits = dbFixedField | dbVariableField | dbAutoIncrField | dbHyperlinkField;
    for (ShippedDatabase::Kind kind : kKinds) {
        ShippedDatabase copy(kind);
        auto database = copy.Open();
        for (const TableDesign &table : OrdersSchema::Tables()) {
            const std::vector<CDaoFieldInfo> fields = FieldInfos(*database, table.name);
            // The loop below uses one index for both lists, so a difference in length has to stop
            // the test before table.fields is read past its end.
            ASSERT_EQ(fields.size(), table.fields.size()) << table.name.toStdString();
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const FieldDesign &spec = table.fields[i];
                const CDaoFieldInfo &info = fields[i];
                SCOPED_TRACE(QStringLiteral("%1 %2.%3")
                                 .arg(ShippedDatabase::Name(kind), table.name, spec.Name())
                                 .toStdString());
                // Fields are matched by position, not looked up by name, so two swapped columns
                // fail here even if each is otherwise right.
                EXPECT_EQ(info.m_strName, spec.Name());
                EXPECT_EQ(info.m_nType, spec.Type());
                EXPECT_EQ(info.m_lSize, spec.Size());
                EXPECT_EQ(info.m_lAttributes & kKindBits, spec.Attributes());
                EXPECT_EQ(info.m_bRequired, spec.IsRequired());
                EXPECT_EQ(info.m_bAllowZeroLength, spec.AllowsZeroLength());
                EXPECT_EQ(info.m_strDefaultValue, spec.DefaultValue());
                EXPECT_EQ(info.m_strValidationRule, spec.ValidationRule());
                EXPECT_EQ(info.m_strValidationText, spec.ValidationText());
            }
        }
    }
}

// The grid finds dates, date-times, times and positions by name ("DATE"/"TIME" in any case, "Lat"/
// "Long" as written); every such field must be exactly the designed kind, with the type and size the
// grid insists on, and the role field must be the last field of its table.
TEST(Schema, SpecialColumnsAreExactlyTheDesignedOnes) {
    // The size is a lower bound and the type is exact: a position column of 20 characters passes
    // where 12 is the minimum, one of 10 does not.
    struct Case {
        const char *kind;
        short type;
        long minimumSize;
    };
    const QMap<QString, Case> designed = {
        {"Employees.BirthDate", {"date", dbLong, 4}},
        {"Employees.HireDate", {"date", dbLong, 4}},
        {"Employees.StartTime", {"time", dbText, 5}},
        {"OrdersReceived.OrderDate", {"date", dbLong, 4}},
        {"OrdersReceived.RequiredDate", {"date", dbLong, 4}},
        {"OrdersReceived.ShippedDate", {"date", dbLong, 4}},
        {"OrdersReceived.DeliveredDateTime", {"date-time", dbLong, 4}},
        {"PASSWORD.PwdChangeDate", {"date", dbLong, 4}},
        {"Suppliers.Latitude", {"position", dbText, 12}},
        {"Suppliers.Longitude", {"position", dbText, 12}},
    };
    ShippedDatabase copy(ShippedDatabase::Sample);
    auto database = copy.Open();
    // Works in two directions with the map. A column that matches by name but is not designed
    // stops the test inside the loop; a designed column that is gone or renamed leaves this set
    // smaller than the map at the end.
    QSet<QString> found;
    for (const TableDesign &table : OrdersSchema::Tables()) {
        const std::vector<CDaoFieldInfo> fields = FieldInfos(*database, table.name);
        for (const CDaoFieldInfo &info : fields) {
            // Only the date and time tests use the upper-cased name. Positions are matched as
            // written, so a name such as "Translation", with a lower-case "lat", is not taken for
            // one.
            const QString upper = info.m_strName.toUpper();
            const bool date = upper.contains(QLatin1String("DATE")),
                       time = upper.contains(QLatin1String("TIME"));
            const bool position = info.m_strName.contains(QLatin1String("Lat")) ||
                                  info.m_strName.contains(QLatin1String("Long"));
            if (!date && !time && !position)
                continue;
            const QString name = table.name + u'.' + info.m_strName;
            SCOPED_TRACE(name.toStdString());
            found << name;
            ASSERT_TRUE(designed.contains(name));
            // The map is const, so operator[] gives a copy that the reference keeps alive. An
            // unknown name would give an empty Case, which the assertion before it rules out.
            const Case &expected = designed[name];
            // The combined case has to be tested first: DeliveredDateTime contains both words and
            // would otherwise come out as a plain time.
            const char *kind = time && date ? "date-time" : time ? "time" : date ? "date" : "position";
            EXPECT_STREQ(kind, expected.kind);
            EXPECT_EQ(info.m_nType, expected.type);
            EXPECT_GE(info.m_lSize, expected.minimumSize);
        }
        if (table.tableId != TableDesign::kNoRole) {
            EXPECT_EQ(fields.back().m_strName, QStringLiteral("TableID")) << table.name.toStdString();
        }
    }
    EXPECT_EQ(found.size(), designed.size());
}

// Keys the forms and cascades rely on: auto-numbered keys where the form never lets field 0 be typed,
// text keys where it does, and no key on order lines (the rowid serves).
TEST(Schema, KeysAndIndexes) {
    // For an auto-numbered table primaryKey names field 0, whether or not an index exists on it.
    // otherIndexes lists the remaining indexed fields in alphabetical order, separated by commas,
    // with "!" after a unique one.
    struct Case {
        const char *table;
        const char *primaryKey; // "" for none
        bool autoNumbered;
        const char *otherIndexes;
    };
    const Case cases[] = {
        {"Suppliers", "SupplierID", true, ""},
        {"Customers", "CustomerID", false, ""},
        {"Categories", "CategoryName", false, ""},
        {"Employees", "EmployeeID", true, ""},
        {"OrderDetails", "", false, "CustomerID,OrderID,ProdID"},
        {"Products", "ProdID", true, "CategoryName,SupplierID"},
        {"OrdersReceived", "OrderID", true, "CustomerID,EmployeeID,ShipperName"},
        {"Shippers", "ShipperName", false, ""},
        {"PASSWORD", "", false, ""},
        {"ACCESSCONTROL", "", false, "LogonName!"},
    };
    ShippedDatabase copy(ShippedDatabase::Template);
    auto database = copy.Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        CDaoTableDef tableDef(database.get());
        tableDef.Open(QString::fromLatin1(c.table));
        QString primary;
        QStringList others;
        for (int i = 0; i < tableDef.GetIndexCount(); ++i) {
            CDaoIndexInfo index;
            tableDef.GetIndexInfo(i, index, AFX_DAO_ALL_INFO);
            // Only the first field name of an index is used below, so an index over several fields
            // would be half checked and an empty list could not be read at all.
            ASSERT_EQ(index.m_strFieldNames.size(), 1);
            if (index.m_bPrimary)
                primary = index.m_strFieldNames.front();
            else
                others << index.m_strFieldNames.front() + (index.m_bUnique ? QStringLiteral("!") : QString());
        }
        // Sorting makes the comparison independent of the order in which the indexes are reported;
        // the expected strings are already sorted this way.
        others.sort(Qt::CaseInsensitive);
        EXPECT_EQ(others.join(u','), QString::fromLatin1(c.otherIndexes));
        CDaoFieldInfo first;
        tableDef.GetFieldInfo(0, first, AFX_DAO_ALL_INFO);
        EXPECT_EQ((first.m_lAttributes & dbAutoIncrField) != 0, c.autoNumbered);
        if (c.autoNumbered) {
            // The row number is the key; a new record must not ask for it.
            EXPECT_EQ(first.m_strName, QString::fromLatin1(c.primaryKey));
            EXPECT_FALSE(first.m_bRequired);
            // Having no primary index is accepted here, as is one on the auto-numbered field
            // itself; a primary index on another column fails.
            EXPECT_TRUE(primary.isEmpty() || primary == first.m_strName);
        } else {
            // An empty primaryKey requires that no primary index was found, as for OrderDetails;
            // otherwise the index must be on the named field.
            EXPECT_EQ(primary, QString::fromLatin1(c.primaryKey));
        }
    }
}

TEST(Schema, TemplateHoldsOnlyThePasswordRow) {
    ShippedDatabase copy(ShippedDatabase::Template);
    auto database = copy.Open();
    for (const TableDesign &table : OrdersSchema::Tables()) {
        // One row for PASSWORD and none for every other table in the schema, so a sample row left
        // in the template fails with the name of its table.
        const std::size_t expected = table.name == QLatin1String(OrdersSchema::kPasswordTable) ? 1 : 0;
        EXPECT_EQ(ReadRows(*database, QStringLiteral("SELECT * FROM ") + table.name).size(), expected)
            << table.name.toStdString();
    }
}
