// The PASSWORD and ACCESSCONTROL tables: their columns found by the login's keywords, and the rows
// both databases start with.
#include "OrdersSchema.h"
#include "RowReader.h"
#include "ShippedDatabase.h"

#include "platform/dao/CDaoRecordset.h"

#include <gtest/gtest.h>

#include <sodium.h>

namespace {

// Takes the names from m_strSourceField, the column in the underlying table, and returns them in
// SELECT * order.
QStringList ColumnNames(CDaoDatabase &database, const char *table) {
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
    QStringList names;
    for (int i = 0; i < recordset.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        recordset.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        names << info.m_strSourceField;
    }
    return names;
}

// The columns whose upper-case name contains any of the keywords.
QStringList ColumnsWith(const QStringList &columns, const std::vector<const char *> &keywords) {
    QStringList found;
    for (const QString &column : columns)
        for (const char *keyword : keywords)
            if (column.toUpper().contains(QLatin1String(keyword))) {
                found << column;
                // A column is listed once even if several keywords match it. LogonName contains
                // both LOGON and NAME, and without the break it would appear twice and fail the
                // comparison with a one-element list.
                break;
            }
    return found;
}

// A null and an empty string both count as no password, so the test does not depend on which of
// the two the row stores.
bool IsEmptyPassword(const COleVariant &value) {
    return value.IsNull() || value.ToString().isEmpty();
}

} // namespace

TEST(SecurityTables, PasswordRowStartsWithNoPasswordsAndAccessControlOff) {
    for (ShippedDatabase::Kind kind : {ShippedDatabase::Template, ShippedDatabase::Sample}) {
        SCOPED_TRACE(ShippedDatabase::Name(kind));
        ShippedDatabase copy(kind);
        auto database = copy.Open();
        const QStringList columns = ColumnNames(*database, OrdersSchema::kPasswordTable);
        // Comparing with a one-element list demands exactly one match for each keyword group. A
        // second column containing one of the words would fail, as would a missing one.
        EXPECT_EQ(ColumnsWith(columns, {"APPL"}), QStringList{"ApplPassword"});
        EXPECT_EQ(ColumnsWith(columns, {"SYS", "MAN", "ADMIN"}), QStringList{"AdminPassword"});
        EXPECT_EQ(ColumnsWith(columns, {"ACCESS CONTROL", "ACL"}), QStringList{"ACLSwitch"});
        EXPECT_EQ(ColumnsWith(columns, {"DATE"}), QStringList{"PwdChangeDate"});

        const std::vector<Row> rows = ReadRows(*database, QStringLiteral("SELECT * FROM PASSWORD"));
        // The row is taken with front(), which needs a non-empty list, so a wrong count must end
        // the test here.
        ASSERT_EQ(rows.size(), 1u);
        const Row &row = rows.front();
        // The type is checked before the value, because a numeric column could also convert to
        // false.
        EXPECT_EQ(row["ACLSwitch"].vt, VT_BOOL);
        EXPECT_FALSE(row["ACLSwitch"].ToBool());
        EXPECT_TRUE(IsEmptyPassword(row["ApplPassword"]));
        EXPECT_TRUE(IsEmptyPassword(row["AdminPassword"]));
        EXPECT_EQ(row["PwdChangeDate"].ToLong(), 0);
    }
}

TEST(SecurityTables, PasswordColumnsHoldVerifiers) {
    // libsodium must be initialised before use. It returns 1 if that was already done, so only a
    // negative result is a failure.
    ASSERT_GE(sodium_init(), 0);
    char verifier[crypto_pwhash_STRBYTES];
    const char password[] = "Quay!Side;42";
    // The length leaves out the terminating zero, and the verification below has to use the same
    // length. The call can fail for lack of memory, and then there is no verifier to store.
    ASSERT_EQ(crypto_pwhash_str(verifier, password, sizeof password - 1, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    ShippedDatabase copy(ShippedDatabase::Template);
    // Opened for writing, which touches only this test's private copy of the template.
    auto database = copy.Open(false);
    for (const char *column : {"ApplPassword", "AdminPassword"}) {
        SCOPED_TRACE(column);
        {
            // The inner block destroys this recordset before the row is read again through a new
            // one. Edit must come before SetFieldValue, and the change is stored only by Update.
            CDaoRecordset recordset(database.get());
            recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PASSWORD"));
            recordset.Edit();
            recordset.SetFieldValue(QString::fromLatin1(column), QString::fromLatin1(verifier));
            recordset.Update();
        }
        // Reads the text back from the table instead of reusing the buffer, so a column too short
        // for a verifier shows up. The verifier is plain ASCII, so the Latin-1 conversions lose
        // nothing.
        const QByteArray stored = ReadRows(*database, QStringLiteral("SELECT * FROM PASSWORD"))
                                      .front()[column]
                                      .ToString()
                                      .toLatin1();
        // The stored string carries its own salt and cost settings, so the password and the string
        // are enough; 0 means they match.
        EXPECT_EQ(crypto_pwhash_str_verify(stored.constData(), password, sizeof password - 1), 0);
    }
}

TEST(SecurityTables, AccessControlColumnsAndRows) {
    // The number is the slot in rightsColumns. Each group must match a single column: ORDER would
    // match both OrderDetails and OrdersReceived, while DETAILS and RECEIVED match one each.
    const std::pair<int, std::vector<const char *>> rightsKeywords[] = {
        {0, {"SUPPL"}},   {1, {"CUST", "CLIENT"}}, {2, {"CAT"}},      {3, {"EMPL"}},
        {4, {"DETAILS"}}, {5, {"PROD"}},           {6, {"RECEIVED"}}, {7, {"SHIP"}},
    };
    const char *const rightsColumns[] = {"Suppliers",    "Customers", "Categories",     "Employees",
                                         "OrderDetails", "Products",  "OrdersReceived", "Shippers"};
    ShippedDatabase templateCopy(ShippedDatabase::Template), sampleCopy(ShippedDatabase::Sample);
    auto templateDb = templateCopy.Open();
    auto sample = sampleCopy.Open();

    const QStringList columns = ColumnNames(*sample, OrdersSchema::kAccessControlTable);
    EXPECT_EQ(ColumnsWith(columns, {"USER", "LOGON", "NAME"}), QStringList{"LogonName"});
    for (const auto &[slot, keywords] : rightsKeywords)
        EXPECT_EQ(ColumnsWith(columns, keywords), QStringList{rightsColumns[slot]}) << "slot " << slot;

    EXPECT_TRUE(ReadRows(*templateDb, QStringLiteral("SELECT * FROM ACCESSCONTROL")).empty());
    // rights[slot] is the expected text of the column rightsColumns[slot], so both arrays must
    // keep the same order.
    struct User {
        const char *logon;
        const char *rights[8];
    };
    const User users[] = {
        {"manager", {"RECD", "RECD", "RECD", "RECD", "RECD", "RECD", "RECD", "RECD"}},
        {"clerk", {"R", "R", "R", "R", "REC", "RE", "REC", "R"}},
        {"viewer", {"R", "R", "R", "R", "R", "R", "R", "R"}},
        {"JSmith", {"NONE", "NONE", "NONE", "NONE", "NONE", "NONE", "NONE", "NONE"}},
    };
    // Together with the single row required for each logon below, this total rules out any user
    // beyond the four listed.
    EXPECT_EQ(ReadRows(*sample, QStringLiteral("SELECT * FROM ACCESSCONTROL")).size(), std::size(users));
    for (const User &user : users) {
        SCOPED_TRACE(user.logon);
        const std::vector<Row> rows = ReadRows(
            *sample, QStringLiteral("SELECT * FROM ACCESSCONTROL WHERE LogonName = '%1'").arg(user.logon));
        ASSERT_EQ(rows.size(), 1u);
        // The WHERE clause may match without regard to case, so the stored spelling is compared
        // separately.
        EXPECT_EQ(rows.front()["LogonName"].ToString(), QString::fromLatin1(user.logon)) << "case kept";
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(rows.front()[rightsColumns[slot]].ToString(), QString::fromLatin1(user.rights[slot]));
    }
}
