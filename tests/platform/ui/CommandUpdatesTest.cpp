#include "platform/ui/CommandUpdates.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

namespace {
constexpr UINT ID_TEST_SAVE = 32900;
constexpr UINT ID_TEST_MIRROR = 32901;

// A loop that never goes idle would never run the updates: the guard ends the test then.
constexpr int kGuardMilliseconds = 60000;
} // namespace

TEST(CommandUpdates, RefreshOnceAfterABurstOfEvents) {
    QObject view;
    QAction save;
    int edits = 0;
    std::vector<int> editsSeenByUpdates;
    auto &updates = CommandUpdates::Instance();
    updates.AddAction(ID_TEST_SAVE, &save);
    // The loop runs until the first update, however long the machine takes to get there.
    QEventLoop loop;
    updates.AddHandler(ID_TEST_SAVE, &view, [&](CCmdUI &cmdUI) {
        editsSeenByUpdates.push_back(edits);
        cmdUI.Enable(edits > 0);
        loop.quit();
    });

    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(
            &view, [&] { ++edits; }, Qt::QueuedConnection);
    QTimer::singleShot(kGuardMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_FALSE(editsSeenByUpdates.empty());
    EXPECT_EQ(editsSeenByUpdates.front(), 5) << "the update ran before the burst was over";
    EXPECT_TRUE(save.isEnabled());
}

TEST(CommandUpdates, MenuOpeningRefreshesAndRouteChoosesTheHandler) {
    QObject frame;
    QObject reportView;
    QAction mirror;
    auto &updates = CommandUpdates::Instance();
    updates.AddAction(ID_TEST_MIRROR, &mirror);
    updates.AddHandler(ID_TEST_MIRROR, &frame, [](CCmdUI &cmdUI) { cmdUI.Enable(false); });
    auto view = std::make_unique<QObject>();
    updates.AddHandler(ID_TEST_MIRROR, view.get(), [](CCmdUI &cmdUI) {
        cmdUI.Enable(true);
        cmdUI.SetCheck(1);
    });
    QObject *activeView = view.get();
    updates.SetRoute([&] { return QList<QObject *>{activeView, &frame}; });

    QMenu menu;
    menu.addAction(&mirror);
    menu.show();
    EXPECT_TRUE(mirror.isEnabled());
    EXPECT_TRUE(mirror.isChecked());
    menu.hide();

    // The view goes; the frame's handler answers from now on.
    view.reset();
    activeView = nullptr;
    menu.show();
    EXPECT_FALSE(mirror.isEnabled());
    menu.hide();
    updates.SetRoute({});
}
