/*
 * Starts and ends the built program and judges it from outside, by its windows, its exit status
 * and the files it leaves. Two tests drive it with keys on an Xvfb display and check the database
 * copy after it has ended; the other two use Qt's offscreen platform, press no keys and leave the
 * running process to the fixture's TearDown.
 */
#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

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
    // Notices are dismissed before the menu keys are sent, so that none is still open in front of
    // the frame when it should quit.
    AcknowledgeNotices(desktop);

    ASSERT_TRUE(desktop.PressKeys(mainFrame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
    // Read only after the program has ended, so the check sees the database as the run left it.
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
    // Together with NormalExit this tells a deliberate refusal to run from a crash: the program
    // returned by itself, but with a status other than 0.
    EXPECT_NE(m_program.exitCode(), 0);
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));
}

// Without a display server the program still has to get as far as waiting on its start-up screen,
// rather than dying while it starts.
TEST_F(RealProgram, StartsOffscreenWithoutDying) {
    Start(QString(), QStringLiteral("offscreen"));
    // Here false is the good answer: the wait ran out after three seconds with the program alive.
    // waitForFinished also gives false for a process that is already over, which is why the state
    // is checked as well.
    EXPECT_FALSE(m_program.waitForFinished(3000)) << "ended with status " << m_program.exitCode() << "\n"
                                                  << Output();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A run that was killed left its mail attachments: the next start removes those more than a day old and
// keeps the ones a mail client may still read.
TEST_F(RealProgram, TheNextStartRemovesMailAttachmentsMoreThanADayOld) {
    QDir mail(m_root.filePath(QStringLiteral("cache/zarvo-orders/mail")));
    for (const char *folder : {"old", "recent"}) {
        ASSERT_TRUE(mail.mkpath(QString::fromLatin1(folder)));
        QFile file(mail.filePath(QString::fromLatin1(folder) + QStringLiteral("/May.rtf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Two days are 172800 seconds, well past the limit of one day, so small clock differences do
    // not matter. The two entries are the access and the modification time.
    const timespec twoDaysAgo{time(nullptr) - 2 * 24 * 3600, 0};
    const timespec times[2] = {twoDaysAgo, twoDaysAgo};
    // Done after May.rtf was created, because adding a file renews its folder's modification time.
    // The file inside keeps its fresh time, so it is the folder's age that has to count.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(mail.filePath("old")).constData(), times, 0), 0);

    Start(QString(), QStringLiteral("offscreen"));
    const QDeadlineTimer deadline(kFileTimeoutMs);
    while (mail.exists(QStringLiteral("old")) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(mail.exists(QStringLiteral("old"))) << Output();
    // Looked at after the wait for the old folder, since before the program cleans up this file
    // would exist whatever the rule was.
    EXPECT_TRUE(QFile::exists(mail.filePath(QStringLiteral("recent/May.rtf"))));
}

} // namespace
