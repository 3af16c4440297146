/*
 * Checks a record navigation bar whose four arrows are pairs of buttons, an enabled face and a
 * grayed one on the same square. Every test works on the bar the fixture builds in a shown window.
 * SetPosition decides which face of a pair shows, and Enabled reads that back as four flags. A
 * click on an enabled face must reach the window as one recorded message, so the recorder is
 * cleared before the clicks that count.
 */
#include "TestGridFixture.h"
#include "toolkit/BitmapFaceButton.h"
#include "toolkit/ButtonBitmaps.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class RecordNavBarTest : public ::testing::Test {
protected:
    RecordNavBarTest() {
        bitmaps.Load();
        // Built before show(), because Qt does not show a child that is added to a visible parent.
        // 501 is the id that comes back in lParam.
        bar = new CRecordNavBar(&window, 501, 6, 42, bitmaps);
        window.show();
    }

    // Which arrows show their enabled face, in the order first, next, previous, last.
    std::vector<bool> Enabled() const {
        std::vector<bool> shown;
        const std::pair<BitmapFaceButton *, BitmapFaceButton *> arrows[] = {
            {bar->m_pFirst, bar->m_pFirstGrayed},
            {bar->m_pNext, bar->m_pNextGrayed},
            {bar->m_pPrev, bar->m_pPrevGrayed},
            {bar->m_pLast, bar->m_pLastGrayed}};
        for (const auto &[normal, grayed] : arrows) {
            // isHidden does not depend on the window being visible, so one face of a pair must
            // report it and the other must not.
            EXPECT_NE(normal->isHidden(), grayed->isHidden()) << normal->text().toStdString();
            shown.push_back(!normal->isHidden());
        }
        return shown;
    }

    ButtonBitmaps bitmaps;
    RecordingOwner window;
    CRecordNavBar *bar = nullptr;
};

TEST_F(RecordNavBarTest, PlacesEightArrowsOverFourSquares) {
    // Four squares of 18 pixels take 72; the bar is one pixel larger each way, 73 by 19.
    EXPECT_EQ(bar->geometry(), QRect(6, 42, 73, 19));
    EXPECT_EQ(bar->m_pNext->geometry(), QRect(18, 0, 18, 18));
    EXPECT_EQ(bar->m_pLastGrayed->geometry(), QRect(54, 0, 18, 18));
    EXPECT_EQ(bar->m_pPrevGrayed->text(), QStringLiteral("PrevGrayed"));
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(RecordNavBarTest, SetPositionGraysTheArrowsThatCannotMove) {
    struct Case {
        int current, last;
        std::vector<bool> enabled; // first, next, previous, last
    };
    // Positions count from 0, and a last of -1 means no records. At 0 of 0 the first arrow alone
    // stays enabled; at 0 of 5 previous is gray, at 5 of 5 next is.
    const Case cases[] = {
        {0, -1, {false, false, false, false}}, {0, 0, {true, false, false, false}},
        {0, 5, {true, true, false, true}},     {5, 5, {true, false, true, true}},
        {2, 5, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.last));
        bar->SetPosition(c.current, c.last);
        EXPECT_EQ(Enabled(), c.enabled);
    }
}

TEST_F(RecordNavBarTest, EnabledArrowsSendTheirIdAndTheBarsIdGrayedOnesNothing) {
    const std::pair<BitmapFaceButton *, UINT> arrows[] = {{bar->m_pFirst, ID_REC_FIRST},
                                                          {bar->m_pNext, ID_REC_NEXT},
                                                          {bar->m_pPrev, ID_REC_PREV},
                                                          {bar->m_pLast, ID_REC_LAST}};
    for (const auto &[arrow, id] : arrows) {
        window.Clear();
        QTest::mouseClick(arrow, Qt::LeftButton);
        // Stops the test if nothing arrived, since the lines below index message 0.
        ASSERT_EQ(window.Messages().size(), 1u);
        EXPECT_EQ(window.Messages()[0].message, WM_GRID_NAVIGATE);
        EXPECT_EQ(window.Messages()[0].wParam, id);
        EXPECT_EQ(window.Messages()[0].lParam, 501);
    }
    // Grays all four arrows, so the clicks below land on faces that are showing.
    bar->SetPosition(0, -1);
    window.Clear();
    for (BitmapFaceButton *grayed :
         {bar->m_pFirstGrayed, bar->m_pNextGrayed, bar->m_pPrevGrayed, bar->m_pLastGrayed})
        QTest::mouseClick(grayed, Qt::LeftButton);
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(RecordNavBarTest, ArrowsShowTheirBitmaps) {
    // The next arrow's triangle is black when enabled and grey when grayed.
    const QPoint insideTriangle(3 + 5, 3 + 6);
    EXPECT_EQ(bar->m_pNext->grab().toImage().pixelColor(insideTriangle), QColor(0, 0, 0));
    bar->SetPosition(3, 3);
    EXPECT_EQ(bar->m_pNextGrayed->grab().toImage().pixelColor(insideTriangle), QColor(128, 128, 128));
}

} // namespace
