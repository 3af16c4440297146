/*
 * Checks a button made of two stacked faces, one normal and one grayed, of which the normal one
 * sends the command. The fixture loads the face bitmaps and puts the button in a window that
 * records messages; the tests then read geometry, messages or grabbed pixels. Enable swaps which
 * face is hidden. The window keeps what it has recorded until it is cleared, so a test that
 * expects silence clears it first.
 */
#include "TestGridFixture.h"
#include "toolkit/BitmapFaceButton.h"
#include "toolkit/ButtonBitmaps.h"
#include "toolkit/CBitmapCmdButton.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class BitmapCmdButtonTest : public ::testing::Test {
protected:
    BitmapCmdButtonTest() {
        bitmaps.Load();
        button = new CBitmapCmdButton(&window, ID_ADD_REC, ButtonRect{185, 27, 259, 50}, 2, 3, bitmaps);
        window.show();
        window.Clear();
    }

    // Declared before window and so destroyed after it: the button is given this table and lives
    // in that window.
    ButtonBitmaps bitmaps;
    RecordingOwner window;
    CBitmapCmdButton *button = nullptr;
};

TEST_F(BitmapCmdButtonTest, CoversItsRectangleWithTwoFaces) {
    // The rectangle holds edges, so the size is 259 - 185 = 74 by 50 - 27 = 23. The faces'
    // positions are relative to the button, hence 0, 0.
    EXPECT_EQ(button->geometry(), QRect(185, 27, 74, 23));
    EXPECT_EQ(button->m_pNormal->geometry(), QRect(0, 0, 74, 23));
    EXPECT_EQ(button->m_pGrayed->geometry(), QRect(0, 0, 74, 23));
    EXPECT_EQ(button->m_pNormal->Id(), 32952u);
    EXPECT_EQ(button->m_pGrayed->Id(), 32953u);
    EXPECT_TRUE(button->IsEnabledFace());
}

TEST_F(BitmapCmdButtonTest, TheNormalFaceSendsTheCommandIdTheGrayedFaceNothing) {
    QTest::mouseClick(button->m_pNormal, Qt::LeftButton);
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].message, ID_ADD_REC);
    EXPECT_EQ(window.Messages()[0].wParam, 0u);
    EXPECT_EQ(window.Messages()[0].lParam, 0);

    button->Enable(false);
    EXPECT_TRUE(button->m_pNormal->isHidden());
    EXPECT_FALSE(button->m_pGrayed->isHidden());
    window.Clear();
    QTest::mouseClick(button->m_pGrayed, Qt::LeftButton);
    EXPECT_TRUE(window.Messages().empty());

    button->Enable(true);
    EXPECT_TRUE(button->IsEnabledFace());
    EXPECT_TRUE(button->m_pGrayed->isHidden());
}

TEST_F(BitmapCmdButtonTest, FacesShowTheirBitmapInARaisedFrame) {
    // The plus of Add Rec. sits at the face's centre line, 11 pixels in.
    const QImage normal = button->m_pNormal->grab().toImage();
    EXPECT_EQ(normal.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(normal.pixelColor(73, 22), QColor(0, 0, 0));
    EXPECT_EQ(normal.pixelColor(11, 11), QColor(0, 150, 0));
    button->Enable(false);
    EXPECT_EQ(button->m_pGrayed->grab().toImage().pixelColor(11, 11), QColor(128, 128, 128));
}

} // namespace
