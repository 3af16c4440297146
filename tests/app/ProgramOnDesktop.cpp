/*
 * Brings up an X server, then openbox when asked for, then the program, and only then sizes the
 * main frame. The rectangle read at the end is what every later WaitFor hands on with the screen
 * file.
 */
#include "ProgramOnDesktop.h"

namespace {

// Smaller than the screen, so that a window manager's frame fits on it too.
const QSize kFrameSize(1000, 720);

} // namespace

void ProgramOnDesktop::SetUp() {
    RealProgram::SetUp();
    const bool withWindowManager = GetParam();
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    if (withWindowManager && !OpenboxSession::IsInstalled())
        GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    if (withWindowManager) {
        // Openbox is running before the program starts, so the main frame is managed from the
        // moment it appears.
        ASSERT_TRUE(m_windowManager.Start(m_server.Display())) << "openbox did not start";
    }
    m_desktop = std::make_unique<DesktopDriver>(m_server.Display());
    m_frame = StartToMainFrame(m_server, *m_desktop);
    ASSERT_FALSE(m_frame.isEmpty());
    ASSERT_TRUE(m_desktop->ResizeWindow(m_frame, kFrameSize));
    m_frameRect = m_desktop->WindowGeometry(m_frame);
}

MdiScreen ProgramOnDesktop::WaitFor(const std::function<bool(const MdiScreen &)> &shown) const {
    return MdiScreen::WaitFor(m_server.ScreenFile(), m_frameRect, kDrawTimeoutMs, shown);
}
