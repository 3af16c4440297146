// Where the real program under Xvfb opens its dialogs and boxes: a dialog that gives itself a place
// opens centred on the main frame, and a box it raises centred on the dialog.
#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int kSettleMs = 10000;

// The window's geometry once the tool can tell it and it stays put.
QRect SettledGeometry(const DesktopDriver &desktop, const QString &window) {
    QElapsedTimer clock;
    clock.start();
    QRect last = desktop.WindowGeometry(window);
    while (clock.elapsed() < kSettleMs) {
        QThread::msleep(200);
        const QRect now = desktop.WindowGeometry(window);
        if (!now.isEmpty() && now == last)
            return now;
        last = now;
    }
    return last;
}

// Centres within a pixel or two: frame sizes are odd or even.
bool SameCentre(const QRect &a, const QRect &b) {
    const QPoint offset = a.center() - b.center();
    return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
}

std::string Describe(const QRect &rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
           "x" + std::to_string(rect.height());
}

TEST_F(RealProgram, ADialogOpensCentredOnTheMainFrameAndItsBoxOnTheDialog) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    const QString frame = StartToMainFrame(server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    const QRect frameRect = SettledGeometry(desktop, frame);

    // Setup Form Sizes places itself at a fixed place of the screen.
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+s"), QStringLiteral("f")}));
    const QString sizes = desktop.WaitForWindow(QStringLiteral("^Setup Form Sizes$"), kWindowTimeoutMs);
    ASSERT_FALSE(sizes.isEmpty()) << Output();
    const QRect sizesRect = SettledGeometry(desktop, sizes);
    EXPECT_TRUE(SameCentre(sizesRect, frameRect)) << Describe(sizesRect) << " over " << Describe(frameRect);

    // A letter typed into a size box raises its warning.
    ASSERT_TRUE(desktop.TypeText(sizes, QStringLiteral("x")));
    const QString warning = desktop.WaitForWindow(QStringLiteral("^WARNING$"), kWindowTimeoutMs);
    ASSERT_FALSE(warning.isEmpty()) << Output();
    const QRect warningRect = SettledGeometry(desktop, warning);
    EXPECT_TRUE(SameCentre(warningRect, sizesRect))
        << Describe(warningRect) << " over " << Describe(sizesRect);

    ASSERT_TRUE(desktop.PressKeys(warning, {QStringLiteral("Return")}));
    ASSERT_TRUE(desktop.PressKeys(sizes, {QStringLiteral("Escape")}));
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));
}

} // namespace
