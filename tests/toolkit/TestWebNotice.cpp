// The web page notice closes itself, with no answer from the user, once its time is up: on a clock of
// the test's own, so nothing waits on real time.
#include "ScriptedUiHost.h"

#include "toolkit/CUrlNoticeDlg.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(WebNotice, ClosesItselfWhenItsTimeIsUp) {
    std::vector<int> asked;
    std::function<void()> due;
    CUrlNoticeDlg notice(nullptr, [&](int milliseconds, std::function<void()> callback) {
        asked.push_back(milliseconds);
        due = std::move(callback);
    });
    QImage painted;
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        painted = dialog.grab().toImage();
        ASSERT_TRUE(due);
        // Events come and go; the notice stays until its time is up.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        due();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(notice.DoModal(), IDOK);
    EXPECT_EQ(asked, std::vector<int>{CUrlNoticeDlg::kShowMilliseconds});
    EXPECT_EQ(notice.pos(), QPoint(0, 0));
    EXPECT_TRUE(notice.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Somewhere along its line the text is blue.
    bool blue = false;
    for (int x = 18; x < painted.width() && !blue; ++x)
        for (int y = 25; y < 45 && y < painted.height() && !blue; ++y)
            blue = painted.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
}
