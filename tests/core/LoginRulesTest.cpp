/*
 * Checks the login's rules on plain strings, with no database or dialog: which column plays which
 * role, how switch words and stored texts are read, and when a right is granted. The rules build
 * on each other, since HasRight looks for capital letters and so relies on rights that
 * NormalisedRights has already trimmed and capitalised.
 */
#include "core/LoginRules.h"

#include <gtest/gtest.h>

TEST(LoginRules, PasswordColumnsByKeyword) {
    const PasswordColumns schema =
        LoginRules::ClassifyPasswordColumns({"ACLSwitch", "ApplPassword", "AdminPassword", "PwdChangeDate"});
    // PwdChangeDate at index 3 must not take over a password role, although later columns replace
    // earlier ones.
    EXPECT_EQ(schema.accessSwitch, 0);
    EXPECT_EQ(schema.appPassword, 1);
    EXPECT_EQ(schema.adminPassword, 2);

    // One column may play several roles; a later column replaces an earlier one for the same role.
    const PasswordColumns shared =
        LoginRules::ClassifyPasswordColumns({"SysPwd", "Access Control", "ApplSysPwd", "Manager"});
    // SysPwd at index 0 is the admin column until ApplSysPwd at index 2 replaces it, and that one
    // column serves as application password too. Manager at index 3 changes nothing.
    EXPECT_EQ(shared.adminPassword, 2);
    EXPECT_EQ(shared.appPassword, 2);
    EXPECT_EQ(shared.accessSwitch, 1);

    const PasswordColumns none = LoginRules::ClassifyPasswordColumns({"Remark"});
    // -1 marks a role that no column plays, as 0 is a valid index.
    EXPECT_EQ(none.appPassword, -1);
    EXPECT_EQ(none.adminPassword, -1);
    EXPECT_EQ(none.accessSwitch, -1);
}

TEST(LoginRules, AccessControlColumnsByKeyword) {
    const AccessControlColumns columns = LoginRules::ClassifyAccessControlColumns(
        {"LogonName", "Suppliers", "Clients", "Categories", "Employees", "OrderDetails", "Products",
         "OrdersReceived", "Shippers"});
    EXPECT_EQ(columns.logon, 0);
    // Column 0 is the logon name, so the rights of a slot are expected at column slot + 1. The
    // array must have an entry for each slot below kAppTableCount.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int slot = 0; slot < kAppTableCount; ++slot)
        EXPECT_EQ(columns.rights[slot], expected[slot]) << "slot " << slot;
    EXPECT_TRUE(columns.Complete());
    EXPECT_EQ(LoginRules::ClassifyAccessControlColumns({"Suppliers"}).logon, -1);
}

TEST(LoginRules, SwitchWordsIgnoreCase) {
    struct Case {
        const char *text;
        int expected; // 1 on, 0 off, -1 unchanged
    };
    // Whole words only: "ONN" is not taken as "ON", and the digit "1" is no switch word either.
    const Case cases[] = {{"ON", 1},    {"yes", 1}, {"True", 1}, {"Off", 0}, {"no", 0},
                          {"FALSE", 0}, {"1", -1},  {"", -1},    {"ONN", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<bool> word = LoginRules::SwitchWord(QString::fromLatin1(c.text));
        EXPECT_EQ(word ? int(*word) : -1, c.expected);
    }
}

TEST(LoginRules, StoredTextsAndRights) {
    // Blank text and the word NULL both count as nothing stored; other text comes back trimmed.
    EXPECT_FALSE(LoginRules::StoredText(QStringLiteral("   ")));
    EXPECT_FALSE(LoginRules::StoredText(QStringLiteral("NULL")));
    EXPECT_EQ(LoginRules::StoredText(QStringLiteral(" pw ")).value(), QStringLiteral("pw"));

    struct Case {
        const char *value;
        const char *stored;
    };
    // Both "none" and "null" in any case end as an empty string, the one form that stands for no
    // rights.
    const Case cases[] = {{"re", "RE"}, {" recd ", "RECD"}, {"none", ""},
                          {"Null", ""}, {"   ", ""},        {"", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LoginRules::NormalisedRights(QString::fromLatin1(c.value)), QString::fromLatin1(c.stored));
    }
}

TEST(LoginRules, RightsTable) {
    struct Case {
        bool accessControl;
        const char *rights;
        AccessRight right;
        bool allowed;
    };
    // With access control off even empty rights allow everything. With it on, the right's own
    // letter must be present in capitals: "re" does not allow Read, and Add is granted by "C".
    const Case cases[] = {
        {false, "", AccessRight::Read, true},      {false, "", AccessRight::Delete, true},
        {true, "RE", AccessRight::Read, true},     {true, "RE", AccessRight::Edit, true},
        {true, "RE", AccessRight::Add, false},     {true, "RE", AccessRight::Delete, false},
        {true, "", AccessRight::Read, false},      {true, "re", AccessRight::Read, false},
        {true, "RECD", AccessRight::Delete, true}, {true, "C", AccessRight::Add, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rights) + " " + Letter(c.right) + (c.accessControl ? " on" : " off"));
        EXPECT_EQ(LoginRules::HasRight(c.accessControl, QString::fromLatin1(c.rights), c.right), c.allowed);
    }
}
