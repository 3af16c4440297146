// The web page notice closes itself, with no answer from the user.
#include "ScriptedUiHost.h"

#include "toolkit/CUrlNoticeDlg.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

TEST(WebNotice, ClosesItselfAfterItsTime) {
    CUrlNoticeDlg notice;
    QElapsedTimer clock;
    QImage painted;
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        painted = dialog.grab().toImage();
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 5000));
    });
    clock.start();
    EXPECT_EQ(notice.DoModal(), IDOK);
    EXPECT_GE(clock.elapsed(), CUrlNoticeDlg::kShowMilliseconds - 50);
    EXPECT_EQ(notice.pos(), QPoint(0, 0));
    EXPECT_TRUE(notice.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Somewhere along its line the text is blue.
    bool blue = false;
    for (int x = 18; x < painted.width() && !blue; ++x)
        for (int y = 25; y < 45 && y < painted.height() && !blue; ++y)
            blue = painted.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
}
