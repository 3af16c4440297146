#include "core/PaintingWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A shown window that counts what reaches it.
class Watched : public QWidget {
public:
    Watched() {
        resize(200, 100);
        show();
    }
    std::atomic<int> paints{0};

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

bool WaitFor(const std::function<bool()> &condition) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    return condition();
}

} // namespace

// The windows are painted while the work runs: the work sees a repaint it asked for arrive.
TEST(PaintingWait, TheMainWindowIsPaintedWhileTheWorkRuns) {
    Watched window;
    QCoreApplication::processEvents();
    const int before = window.paints;
    bool painted = false;
    PaintingWait::Run(
        [&] {
            QMetaObject::invokeMethod(&window, qOverload<>(&QWidget::repaint), Qt::QueuedConnection);
            painted = WaitFor([&] { return window.paints > before; });
        },
        &window);
    EXPECT_TRUE(painted);
}

// A request to close the main window while the work runs is carried out once it is done, not in the
// middle of it.
TEST(PaintingWait, ACloseDuringTheWorkIsCarriedOutAtItsEnd) {
    Watched window;
    QCoreApplication::processEvents();
    std::atomic<bool> visibleAfterTheClose = false;
    PaintingWait::Run(
        [&] {
            QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
            // The close is asked for on the window's own thread; give it the time to come.
            std::this_thread::sleep_for(100ms);
            visibleAfterTheClose = window.isVisible();
        },
        &window);
    EXPECT_TRUE(visibleAfterTheClose);
    EXPECT_TRUE(window.isVisible());
    for (int turn = 0; turn < 20 && window.isVisible(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isVisible());
}

TEST(PaintingWait, WhatTheWorkThrewIsThrownOnceItIsDone) {
    Watched window;
    EXPECT_THROW(PaintingWait::Run([] { throw std::runtime_error("failed"); }, &window), std::runtime_error);
    EXPECT_TRUE(window.isVisible());
}
