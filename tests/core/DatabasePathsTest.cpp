/*
 * Checks how a database path is turned into the names and places derived from it. The path yields
 * a name, the name a title suffix and the suffix a section base, so the first test follows that
 * chain link by link. The others cover the extension test, the resolving of a requested name
 * against the current database and the default places in their order.
 */
#include "core/DatabasePaths.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(DatabasePaths, NamesDerivedFromTheFile) {
    struct Case {
        const char *path;
        const char *name;
        const char *suffix;
        const char *sectionBase;
        bool isTemplate;
    };
    // The name loses only its last extension, while the section base stops at the first dot:
    // My.Orders.mdb gives the name My.Orders but the base my. Dots in a folder, as in /a.b/x, must
    // not count.
    const Case cases[] = {
        {"/data/Ordersdb.mdb", "Ordersdb", " - ordersdb.mdb", "ordersdb", false},
        {"/data/My.Orders.mdb", "My.Orders", " - my.orders.mdb", "my", false},
        {"/data/TEMPLATE.MDB", "TEMPLATE", " - template.mdb", "template", true},
        {"/a.b/x/Sampledb.mdb", "Sampledb", " - sampledb.mdb", "sampledb", false},
        {"Plain.mdb", "Plain", " - plain.mdb", "plain", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString name = DatabasePaths::DatabaseName(QString::fromLatin1(c.path));
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(DatabasePaths::TitleSuffix(name), QString::fromLatin1(c.suffix));
        EXPECT_EQ(DatabasePaths::SectionBase(DatabasePaths::TitleSuffix(name)),
                  QString::fromLatin1(c.sectionBase));
        EXPECT_EQ(DatabasePaths::IsTemplateName(name), c.isTemplate);
    }
    EXPECT_EQ(DatabasePaths::SectionBase(QString()), QString());
}

TEST(DatabasePaths, ExtensionTestIgnoresCase) {
    EXPECT_TRUE(DatabasePaths::HasDatabaseExtension(QStringLiteral("/x/a.mdb")));
    EXPECT_TRUE(DatabasePaths::HasDatabaseExtension(QStringLiteral("/x/a.MdB")));
    EXPECT_FALSE(DatabasePaths::HasDatabaseExtension(QStringLiteral("/x/a.mdx")));
    EXPECT_FALSE(DatabasePaths::HasDatabaseExtension(QStringLiteral("igwj")));
    EXPECT_FALSE(DatabasePaths::HasDatabaseExtension(QStringLiteral("db")));
}

TEST(DatabasePaths, RequestedNamesGoBesideTheCurrentDatabase) {
    const QString current = QStringLiteral("/home/u/.local/share/db/Ordersdb.mdb");
    // A bare name takes the current database's folder and gains .MDB in capitals; a name that has
    // the extension keeps its spelling, and an absolute path ignores that folder.
    EXPECT_EQ(DatabasePaths::ResolveRequested(QStringLiteral("Other"), current),
              QStringLiteral("/home/u/.local/share/db/Other.MDB"));
    EXPECT_EQ(DatabasePaths::ResolveRequested(QStringLiteral("Other.mdb"), current),
              QStringLiteral("/home/u/.local/share/db/Other.mdb"));
    EXPECT_EQ(DatabasePaths::ResolveRequested(QStringLiteral("/srv/x.mdb"), current),
              QStringLiteral("/srv/x.mdb"));
}

TEST(DatabasePaths, DefaultPlacesInTheirOrder) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg-data");
    const QStringList paths = DatabasePaths::DefaultDatabasePaths();
    qputenv("XDG_DATA_HOME", saved);
    // Fatal on a mismatch, because the indexing below needs three entries.
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[0], QStringLiteral("/tmp/xdg-data/RORudovu/Ordersdb/Sampledb.mdb"));
    EXPECT_EQ(paths[1], QDir::homePath() + QStringLiteral("/RORudovu/Ordersdb/Sampledb.mdb"));
    EXPECT_EQ(paths[2], QStringLiteral("/opt/RORudovu/Ordersdb/Sampledb.mdb"));
}
