#include "core/DatabaseSession.h"

#include <gtest/gtest.h>

// A read-only open belongs to the file whose check found it damaged: another file selected afterwards
// is checked again and opened as usual.
TEST(DatabaseSession, ReadOnlyStaysWithTheCheckedFile) {
    DatabaseSession session;
    session.SetDbPath(QStringLiteral("/data/damaged.mdb"));
    EXPECT_FALSE(session.PagesChecked());
    session.MarkPagesChecked(CheckedAccess::ReadOnly);
    EXPECT_TRUE(session.PagesChecked());
    EXPECT_TRUE(session.OpensReadOnly());

    session.SetDbPath(QStringLiteral("/data/other.mdb"));
    EXPECT_FALSE(session.PagesChecked());
    EXPECT_FALSE(session.OpensReadOnly());
    session.MarkPagesChecked(CheckedAccess::ReadWrite);
    EXPECT_FALSE(session.OpensReadOnly());

    session.SetDbPath(QStringLiteral("/data/damaged.mdb"));
    EXPECT_FALSE(session.PagesChecked());
}

// The security file and its hidden copy lie in the database's folder under the database's name; the
// hidden copy alone follows a database moved since the files were located.
TEST(DatabaseSession, SecurityFilesFollowTheDatabase) {
    DatabaseSession session;
    session.SetDbPath(QStringLiteral("/data/My.Orders.mdb"));
    session.NameAfter(QStringLiteral("My.Orders"));
    session.LocateSecurityFiles();
    EXPECT_EQ(session.SecPath(), QStringLiteral("/data/My.Orders.sec"));
    EXPECT_EQ(session.PdbPath(), QStringLiteral("/data/My.Orders.pdb"));
    EXPECT_EQ(session.TitleSuffix(), QStringLiteral(" - my.orders.mdb"));

    session.SetDbPath(QStringLiteral("/moved/My.Orders.mdb"));
    session.LocateHiddenCopy();
    EXPECT_EQ(session.SecPath(), QStringLiteral("/data/My.Orders.sec"));
    EXPECT_EQ(session.PdbPath(), QStringLiteral("/moved/My.Orders.pdb"));
}

TEST(DatabaseSession, ReleaseLeavesNoDatabaseInUse) {
    DatabaseSession session;
    EXPECT_NE(session.Database(), nullptr);
    session.ReleaseDatabase();
    EXPECT_EQ(session.Database(), nullptr);
}
