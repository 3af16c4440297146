// The real program on an Xvfb display of its own, under openbox when the test's parameter is true and
// without a window manager otherwise, started through its start-up screen to its main frame at a size
// that a window manager's frame fits around on the screen. Skipped when Xvfb, xdotool or openbox is
// missing.
#pragma once

#include "DesktopDriver.h"
#include "MdiScreen.h"
#include "OpenboxSession.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <functional>
#include <memory>

class ProgramOnDesktop : public RealProgram, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int kDrawTimeoutMs = 30000;

    void SetUp() override;

    // Looks at the screen until it shows what is waited for; the last look when it never does.
    MdiScreen WaitFor(const std::function<bool(const MdiScreen &)> &shown) const;
    const DesktopDriver &Desktop() const { return *m_desktop; }

    // The folder outlives the server that draws into it.
    QTemporaryDir m_screenFolder;
    XvfbServer m_server;
    OpenboxSession m_windowManager;
    std::unique_ptr<DesktopDriver> m_desktop;
    QString m_frame;
    QRect m_frameRect;
};

// Both ways, named for the test's output.
#define INSTANTIATE_WITH_AND_WITHOUT_WINDOW_MANAGER(fixture)                                                 \
    INSTANTIATE_TEST_SUITE_P(WindowManager, fixture, ::testing::Values(false, true),                         \
                             [](const ::testing::TestParamInfo<bool> &info) {                                \
                                 return info.param ? "UnderOpenbox" : "WithoutOne";                          \
                             })
