/*
 * Exercises the in-memory security state without a database or a dialog. The first test fills the
 * state and forgets the login, the second asks for rights with access control on and off, and the
 * third takes a pending flag. Each test starts from a new state object, so nothing carries over
 * between them.
 */
#include "core/SecurityState.h"
#include "core/LoginRules.h"

#include <gtest/gtest.h>

// What a login read goes with it; the database password came from the security file and stays.
TEST(SecurityState, ForgetLoginKeepsTheDatabasePassword) {
    SecurityState security;
    security.SetAdminPassword(QStringLiteral("db"));
    security.SetAppPassword(QStringLiteral("app verifier"));
    security.SetAdminVerifier(QStringLiteral("admin verifier"));
    security.SetAccessControl(true);
    security.SetRights(SLOT_SHIPPERS, QStringLiteral("R"));
    // The last slot is filled too, so a reset that stops one short of the end is noticed.
    security.SetRights(kTableSlotCount - 1, QStringLiteral("RE"));
    security.SetLoggedIn(true);

    security.ForgetLogin();
    EXPECT_EQ(security.AdminPassword(), QStringLiteral("db"));
    EXPECT_EQ(security.AppPassword(), QString());
    EXPECT_EQ(security.AdminVerifier(), QString());
    EXPECT_FALSE(security.AccessControl());
    EXPECT_EQ(security.Rights(SLOT_SHIPPERS), QString());
    EXPECT_EQ(security.Rights(kTableSlotCount - 1), QString());
    EXPECT_FALSE(security.IsLoggedIn());
}

// A slot's right is read from that slot's rights under the state's own switch.
TEST(SecurityState, RightsAreTheSlotsOwn) {
    SecurityState security;
    security.SetAccessControl(true);
    security.SetRights(SLOT_ORDERS, QStringLiteral("RD"));
    EXPECT_TRUE(security.HasRight(SLOT_ORDERS, AccessRight::Delete));
    EXPECT_FALSE(security.HasRight(SLOT_ORDER_DETAILS, AccessRight::Read));
    // Grants judges the rights string it is handed, not a slot: "R" alone does not allow editing.
    EXPECT_FALSE(security.Grants(QStringLiteral("R"), AccessRight::Edit));

    // With access control off everything asked here is allowed, even for a slot without rights and
    // for an empty rights string.
    security.SetAccessControl(false);
    EXPECT_TRUE(security.HasRight(SLOT_ORDER_DETAILS, AccessRight::Delete));
    EXPECT_TRUE(security.Grants(QString(), AccessRight::Edit));
}

// Taking the flag also clears it: false on a new state, true once after it is set, then false
// again.
TEST(SecurityState, PendingSecurityFileIsTakenOnce) {
    SecurityState security;
    EXPECT_FALSE(security.TakeSecurityFilePending());
    security.SetSecurityFilePending(true);
    EXPECT_TRUE(security.TakeSecurityFilePending());
    EXPECT_FALSE(security.TakeSecurityFilePending());
}
