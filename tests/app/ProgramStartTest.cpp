#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));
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
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));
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
