#include "DesktopDriver.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

namespace {

constexpr int kWindowTimeoutMs = 60000;
constexpr int kExitTimeoutMs = 30000;
const QString kTitlePattern = QStringLiteral("^Zarvo Orders System$");
const QString kMainFramePattern = QStringLiteral("sampledb\\.mdb");

QString IntegrityOf(const QString &path) {
    sqlite3 *connection = nullptr;
    QString result = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return result;
}

// The program over a fresh user account: its own home, settings and data folders, and a writable copy
// of the shipped sample at the first place the program looks.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"home", "config", "data", "cache", "runtime"})
            ASSERT_TRUE(QDir().mkpath(m_root.filePath(QString::fromLatin1(folder))));
        QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString folder = m_root.filePath(QStringLiteral("data/RORudovu/Ordersdb"));
        ASSERT_TRUE(QDir().mkpath(folder));
        m_database = folder + QStringLiteral("/Sampledb.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZARVO_SAMPLE_DB), m_database));
        QFile::setPermissions(m_database, QFile::ReadOwner | QFile::WriteOwner);
    }

    void Start(const QString &display, const QString &platform) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
        m_program.setProcessEnvironment(environment);
        m_program.start(QStringLiteral(ZARVO_PROGRAM), QStringList());
        ASSERT_TRUE(m_program.waitForStarted());
    }

    // Waits for the program to end of itself; kills it when it does not.
    bool Ended() {
        if (m_program.waitForFinished(kExitTimeoutMs))
            return true;
        m_program.kill();
        m_program.waitForFinished();
        return false;
    }

    // Notices carry the application title alone; OK each one that is shown.
    static void AcknowledgeNotices(const DesktopDriver &desktop) {
        for (int round = 0; round < 5; ++round) {
            QThread::msleep(500);
            const QStringList notices = desktop.VisibleWindows(kTitlePattern);
            if (notices.isEmpty())
                return;
            for (const QString &notice : notices)
                desktop.PressKeys(notice, {QStringLiteral("Return")});
        }
    }

    std::string Output() {
        return (m_program.readAllStandardOutput() + m_program.readAllStandardError()).toStdString();
    }

    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    QTemporaryDir m_root;
    QString m_database;
    QProcess m_program;
};

// Under Xvfb with xdotool: the start-up screen, then the main frame over the sample, then Report > Exit.
TEST_F(RealProgram, StartsToTheMainFrameAndQuitsCleanly) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed; the offscreen start below still runs";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    Start(server.Display(), QStringLiteral("xcb"));

    const QString startScreen = desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs);
    ASSERT_FALSE(startScreen.isEmpty()) << "no start-up screen\n" << Output();
    ASSERT_TRUE(desktop.PressKeys(startScreen, {QStringLiteral("Return")}));

    const QString mainFrame = desktop.WaitForWindow(kMainFramePattern, kWindowTimeoutMs);
    ASSERT_FALSE(mainFrame.isEmpty()) << "no main frame\n" << Output();
    EXPECT_EQ(desktop.WindowTitle(mainFrame), QStringLiteral("Zarvo Orders System - sampledb.mdb"));
    EXPECT_EQ(m_program.state(), QProcess::Running);
    AcknowledgeNotices(desktop);

    ASSERT_TRUE(desktop.PressKeys(mainFrame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
    EXPECT_EQ(IntegrityOf(m_database), QStringLiteral("ok"));
}

TEST_F(RealProgram, ExitOnTheStartScreenEndsWithAFailureStatus) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    Start(server.Display(), QStringLiteral("xcb"));

    const QString startScreen = desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs);
    ASSERT_FALSE(startScreen.isEmpty()) << Output();
    ASSERT_TRUE(desktop.PressKeys(startScreen, {QStringLiteral("Escape")}));
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << Output();
    EXPECT_NE(m_program.exitCode(), 0);
    EXPECT_EQ(IntegrityOf(m_database), QStringLiteral("ok"));
}

// Without a display server the program still has to get as far as waiting on its start-up screen,
// rather than dying while it starts.
TEST_F(RealProgram, StartsOffscreenWithoutDying) {
    Start(QString(), QStringLiteral("offscreen"));
    EXPECT_FALSE(m_program.waitForFinished(3000)) << "ended with status " << m_program.exitCode() << "\n"
                                                  << Output();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
