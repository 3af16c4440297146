// The status bar's lock indicators in the real program under Xvfb: Caps Lock and Num Lock pressed on
// the desktop's keyboard light "CAP" and "NUM" and put them out again, and a lock key pressed while the
// program had no focus shows once its window gains the focus again.
#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"
#include "XwdScreen.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>

namespace {

constexpr int kDrawTimeoutMs = 10000;
// The indicators sit at the right of the status bar, which is the bottom of the frame.
constexpr int kStripWidth = 300;
constexpr int kStripHeight = 22;

bool IsDark(quint32 rgb) {
    return (rgb >> 16 & 0xFF) < 0x80 && (rgb >> 8 & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
}

class LockIndicators : public RealProgram {
protected:
    // The columns of the strip that hold dark pixels: the letters of the indicators shown, and what
    // else the status bar draws there.
    QSet<int> InkedColumns() const {
        XwdScreen screen;
        if (!screen.Load(m_server.ScreenFile()))
            return {};
        QSet<int> columns;
        for (int x = m_frame.right() - kStripWidth; x <= m_frame.right(); ++x)
            for (int y = m_frame.bottom() - kStripHeight; y <= m_frame.bottom(); ++y)
                if (IsDark(screen.Pixel(x, y))) {
                    columns.insert(x);
                    break;
                }
        return columns;
    }

    // The columns inked beyond those of no indicator shown, once the screen shows what is waited for;
    // the last look when it never does.
    QSet<int> WaitForLit(const std::function<bool(const QSet<int> &)> &shown) const {
        QElapsedTimer clock;
        clock.start();
        QSet<int> lit;
        do {
            lit = InkedColumns() - m_unlit;
            if (shown(lit))
                return lit;
            QThread::msleep(100);
        } while (clock.elapsed() < kDrawTimeoutMs);
        return lit;
    }

    // The folder outlives the server that draws into it.
    QTemporaryDir m_screenFolder;
    XvfbServer m_server;
    QRect m_frame;
    QSet<int> m_unlit;
};

TEST_F(LockIndicators, CapsLockAndNumLockLightTheirIndicatorsOnAndOff) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    const DesktopDriver desktop(m_server.Display());
    const QString frame = StartToMainFrame(m_server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    m_frame = desktop.WindowGeometry(frame);
    ASSERT_FALSE(m_frame.isEmpty());
    // The status bar drawn, no lock key on yet.
    QThread::msleep(1000);
    m_unlit = InkedColumns();
    const auto none = [](const QSet<int> &lit) { return lit.isEmpty(); };

    ASSERT_TRUE(desktop.PressLockKey(frame, QStringLiteral("Caps_Lock")));
    const QSet<int> cap = WaitForLit([](const QSet<int> &lit) { return !lit.isEmpty(); });
    ASSERT_FALSE(cap.isEmpty()) << "CAP did not show";

    ASSERT_TRUE(desktop.PressLockKey(frame, QStringLiteral("Num_Lock")));
    const QSet<int> both = WaitForLit([&cap](const QSet<int> &lit) { return lit.size() > cap.size(); });
    const QSet<int> num = both - cap;
    ASSERT_FALSE(num.isEmpty()) << "NUM did not show";
    EXPECT_TRUE(both.contains(cap)) << "CAP went out";
    EXPECT_GT(*std::min_element(num.begin(), num.end()), *std::max_element(cap.begin(), cap.end()))
        << "NUM shows right of CAP";

    ASSERT_TRUE(desktop.PressLockKey(frame, QStringLiteral("Caps_Lock")));
    EXPECT_EQ(WaitForLit([&num](const QSet<int> &lit) { return lit == num; }), num) << "CAP stayed";
    ASSERT_TRUE(desktop.PressLockKey(frame, QStringLiteral("Num_Lock")));
    EXPECT_EQ(WaitForLit(none), QSet<int>()) << "NUM stayed";

    // Pressed while no window has the focus: the program hears nothing until it has the focus again.
    ASSERT_TRUE(desktop.PressLockKey(QString(), QStringLiteral("Caps_Lock")));
    QThread::msleep(1000);
    ASSERT_EQ(InkedColumns() - m_unlit, QSet<int>()) << "the program heard a key it had no focus for, so "
                                                        "the focus is not what shows it";
    ASSERT_TRUE(desktop.PressKeys(frame, {}));
    EXPECT_EQ(WaitForLit([&cap](const QSet<int> &lit) { return lit == cap; }), cap)
        << "CAP did not show when the window gained the focus";
    ASSERT_TRUE(desktop.PressLockKey(frame, QStringLiteral("Caps_Lock")));
    EXPECT_EQ(WaitForLit(none), QSet<int>()) << "CAP stayed";

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
}

} // namespace
