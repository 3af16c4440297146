// The builder's bulk mode and its command line.
#include "BulkOrders.h"
#include "DatabaseBuilder.h"
#include "ProgramDiscovery.h"
#include "RowReader.h"

#include "platform/dao/CDaoDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The flags after the path ask for shared, read-only access, so checking a file cannot change it.
// The caller owns the database, and a temporary one lives until the end of the expression that
// uses it.
std::unique_ptr<CDaoDatabase> OpenReadOnly(const QString &path) {
    auto database = std::make_unique<CDaoDatabase>();
    database->Open(path, false, true, QStringLiteral(";pwd="));
    return database;
}

int RunTool(const QStringList &arguments) {
    QProcess tool;
    tool.start(QStringLiteral(ZARVO_MAKEDB), arguments);
    // A tool that does not start or runs for more than two minutes gives -1, as does a crash
    // below. That keeps such failures apart from the exit codes 0 and 2 that the tests expect from
    // the tool itself.
    if (!tool.waitForFinished(120000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

TEST(Builder, BulkModeAppendsGeneratedOrdersTheSameEachTime) {
    constexpr int kOrders = 40;
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("bulk1.mdb")),
                  second = folder.filePath(QStringLiteral("bulk2.mdb"));
    DatabaseBuilder::WriteSample(first, kOrders);
    DatabaseBuilder::WriteSample(second, kOrders);

    auto database = OpenReadOnly(first);
    const std::vector<Row> orders = ReadRows(*database, QStringLiteral("SELECT * FROM OrdersReceived"));
    const std::vector<Row> lines = ReadRows(*database, QStringLiteral("SELECT * FROM OrderDetails"));
    // The number of lines varies by order, so the expected total is added up from LineCount over
    // the same indexes, 0 to 39.
    int generatedLines = 0;
    for (int i = 0; i < kOrders; ++i)
        generatedLines += BulkOrders::LineCount(i);
    // The sample has 10 orders and 26 lines of its own, and the generated ones come on top, making
    // 50 orders here.
    ASSERT_EQ(orders.size(), 10u + kOrders);
    EXPECT_EQ(lines.size(), 26u + generatedLines);

    QSet<qint64> orderIds, productIds;
    for (const Row &order : orders)
        orderIds << order["OrderID"].ToLong();
    // With exactly 50 orders read, finding every ID from 1 to 50 also proves that none is used
    // twice and that the generated IDs follow straight on from the sample's 10.
    for (qint64 id = 1; id <= 10 + kOrders; ++id)
        EXPECT_TRUE(orderIds.contains(id)) << id;
    for (const Row &product : ReadRows(*database, QStringLiteral("SELECT ProdID FROM Products")))
        productIds << product["ProdID"].ToLong();
    for (const Row &line : lines) {
        EXPECT_TRUE(orderIds.contains(line["OrderID"].ToLong()));
        EXPECT_TRUE(productIds.contains(line["ProdID"].ToLong()));
    }
    // The two files were written separately, so equal rows in equal order show that generation
    // depends only on the order count and not on chance or the clock.
    EXPECT_EQ(ReadRows(*OpenReadOnly(second), QStringLiteral("SELECT * FROM OrderDetails")), lines);
}

TEST(Builder, CommandLineWritesBothFilesAndRefusesBadArguments) {
    QTemporaryDir folder;
    const QString templatePath = folder.filePath(QStringLiteral("Template.mdb"));
    // Nothing has made the "out" folder yet, so the tool must create it for the first run to
    // succeed.
    const QString samplePath = folder.filePath(QStringLiteral("out/Sampledb.mdb"));
    const QStringList both = {QStringLiteral("--template"), templatePath, QStringLiteral("--sample"),
                              samplePath};

    ASSERT_EQ(RunTool(both), 0);
    ASSERT_EQ(RunTool(both), 0) << "an existing file is replaced";
    for (const QString &path : {templatePath, samplePath})
        EXPECT_FALSE(ProgramDiscovery::TableRoles(*OpenReadOnly(path))[7].isEmpty()) << path.toStdString();
    // Hidden entries are listed too, so a leftover work file would be noticed even if it were
    // hidden.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("out")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Sampledb.mdb")})
        << "no work files are left behind";

    const QString bulkPath = folder.filePath(QStringLiteral("bulk.mdb"));
    // A count with trailing letters, a negative one and an empty one must each end with exit code
    // 2.
    for (const char *count : {"12x", "-3", ""})
        EXPECT_EQ(RunTool({QStringLiteral("--sample"), bulkPath, QStringLiteral("--bulk-orders"),
                           QString::fromLatin1(count)}),
                  2)
            << count;
    EXPECT_EQ(RunTool({}), 2);
    // The refused runs named this path as their output, so its absence shows that the count is
    // checked before any file is left there.
    EXPECT_FALSE(QFile::exists(bulkPath));
}
