/*
 * Checks the two files that tie a report's extension to the program on a Linux desktop: a MIME
 * package and a desktop entry. The fixture redirects the user's data folder to a temporary one, so
 * registering writes there, and the tests read the files back as text. Registering fills in what
 * is missing and returns just the paths it wrote, so a test that wants an entry written anew must
 * delete it first.
 */
#include "platform/os/ShellFileType.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives empty bytes for a file that cannot be opened, so a missing file fails the text checks that
// follow.
QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShellFileTypeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }

    ShellFileType ReportType(const QString &executable = "/opt/zarvo/zarvo-orders") const {
        return {".trf", "Orders.Doc", "Orders Report Doc", "Zarvo Orders System", executable};
    }

    // Must stay above the two variables: members are built in this order and both take its path.
    // They are destroyed in reverse, so the environment is restored before the folder goes.
    QTemporaryDir m_data;
    ScopedEnvironment m_dataHome{"XDG_DATA_HOME", m_data.path().toLocal8Bit()};
    // No update-mime-database is started from a test.
    ScopedEnvironment m_path{"PATH", m_data.path().toLocal8Bit()};
};

TEST_F(ShellFileTypeTest, WritesTheMimePackageAndTheDesktopEntry) {
    const QStringList written = RegisterShellFileTypes(ReportType());
    // The order counts, since the package is read as item 0 and the desktop entry as item 1.
    ASSERT_EQ(written, QStringList({m_data.path() + "/mime/packages/zarvo-orders.xml",
                                    m_data.path() + "/applications/zarvo-orders.desktop"}));

    const QByteArray xml = ReadAll(written[0]);
    EXPECT_TRUE(xml.contains(R"(<mime-type type="application/x-orders-doc">)")) << xml.constData();
    EXPECT_TRUE(xml.contains("<comment>Orders Report Doc</comment>"));
    EXPECT_TRUE(xml.contains(R"(<glob pattern="*.trf"/>)"));

    const QByteArray desktop = ReadAll(written[1]);
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(desktop.contains("\nName=Zarvo Orders System\n"));
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/zarvo/zarvo-orders\" %f\n")) << desktop.constData();
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-orders-doc;\n"));
}

TEST_F(ShellFileTypeTest, WritesOnlyWhatIsMissingAndNeverOverwrites) {
    const QStringList paths = ShellFileTypePaths(ReportType());
    ASSERT_EQ(RegisterShellFileTypes(ReportType()).size(), 2);
    QFile edited(paths[1]);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("edited by the user\n");
    edited.close();
    ASSERT_TRUE(QFile::remove(paths[0]));

    // The package was deleted and is the one path returned; the edited entry keeps its text.
    EXPECT_EQ(RegisterShellFileTypes(ReportType()), QStringList{paths[0]});
    EXPECT_EQ(ReadAll(paths[1]), "edited by the user\n");
    EXPECT_TRUE(RegisterShellFileTypes(ReportType()).isEmpty());
}

TEST_F(ShellFileTypeTest, AProgramPathIsQuotedAsOneArgument) {
    struct Case {
        const char *executable;
        const char *exec;
    };
    // Two layers of escaping add up. Inside the quotes a backslash is put before a quote, dollar
    // sign, backtick or backslash, and the desktop file then doubles each backslash. So one
    // backslash in the path becomes two and then four, and a quote ends up behind two. A percent
    // sign is doubled, as a single one would begin a field code such as %f.
    const Case cases[] = {
        {"/home/a b/zarvo-orders", R"(Exec="/home/a b/zarvo-orders" %f)"},
        {"/home/100%/zarvo-orders", R"(Exec="/home/100%%/zarvo-orders" %f)"},
        {R"(/home/say "hi"/zarvo-orders)", R"(Exec="/home/say \\"hi\\"/zarvo-orders" %f)"},
        {"/home/$x`y`/zarvo-orders", R"(Exec="/home/\\$x\\`y\\`/zarvo-orders" %f)"},
        {R"(/home/back\slash/zarvo-orders)", R"(Exec="/home/back\\\\slash/zarvo-orders" %f)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.executable);
        const QString desktop = ShellFileTypePaths(ReportType(c.executable))[1];
        // An existing entry is left as it is, so one from an earlier case at this path would hide
        // the new Exec line.
        QFile::remove(desktop);
        RegisterShellFileTypes(ReportType(c.executable));
        // The line breaks on both sides make the whole line count, so extra text around the
        // command fails.
        EXPECT_TRUE(ReadAll(desktop).contains(QByteArray("\n") + c.exec + "\n"))
            << ReadAll(desktop).constData();
    }
}

} // namespace
