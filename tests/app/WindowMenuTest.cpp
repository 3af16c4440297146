// The Window menu in the real program under Xvfb, with a window manager and without one, three forms
// open and each command chosen from the keyboard. Cascade, after Tile, after minimizing two forms and
// over a maximized report, lays the windows over each other, each a step lower and further right than
// the one beneath it with its title bar in sight; Arrange Icons lines up the minimized forms at the bottom
// and leaves the form in its normal size where it stands.
#include "ProgramOnDesktop.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

constexpr int kFormTileCount = 8;
// Long enough for an arrangement that moves nothing to have shown that it did.
constexpr int kSettleMs = 1500;
// From a title bar's icon to the middle of its minimize button: a little lower, and this far left of
// the title bar's right end.
constexpr int kIconToTitleMiddle = 3;
constexpr int kMinimizeFromRight = 35;

std::string Describe(const QList<QPoint> &icons) {
    std::string text = "window icons at:";
    for (const QPoint &icon : icons)
        text += ' ' + std::to_string(icon.x()) + ',' + std::to_string(icon.y());
    return text;
}

// Every window's icon shows, one step down and right of the one beneath it.
bool Staircase(const QList<QPoint> &icons, int windows) {
    if (icons.size() != windows)
        return false;
    const QPoint step = icons[1] - icons[0];
    for (int i = 1; i < icons.size(); ++i)
        if (icons[i] - icons[i - 1] != step)
            return false;
    return step.x() > 0 && step.x() == step.y();
}

class WindowMenu : public ProgramOnDesktop {
protected:
    bool Choose(const char *item) const {
        return Desktop().PressKeys(m_frame, {QStringLiteral("alt+w"), QString::fromLatin1(item)});
    }
    MdiScreen CascadeOf(int windows) const {
        EXPECT_TRUE(Choose("c"));
        return WaitFor([windows](const MdiScreen &screen) { return Staircase(screen.FormIcons(), windows); });
    }
    bool Minimize(const MdiScreen &screen, const QPoint &icon) const {
        const int title = icon.y() + kIconToTitleMiddle;
        return Desktop().Click(QPoint(screen.RowEnd(title) - kMinimizeFromRight, title));
    }
};

TEST_P(WindowMenu, CascadeStaggersTheFormsFromAnyArrangementAndArrangeIconsMovesOnlyTheMinimized) {
    const DesktopDriver &desktop = Desktop();

    // Start-up opened the Suppliers form; Customers and Shippers join it.
    int tiles = kFormTileCount - 1;
    for (const char *form : {"c", "s"}) {
        ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+b"), QString::fromLatin1(form)}));
        --tiles;
        const MdiScreen opened =
            WaitFor([tiles](const MdiScreen &screen) { return screen.FormTiles().size() == tiles; });
        ASSERT_EQ(opened.FormTiles().size(), tiles) << "form " << form << " did not open\n" << Output();
    }

    // Tile resizes the forms, and each says so in its resize note.
    ASSERT_TRUE(Choose("t"));
    ASSERT_FALSE(desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs).isEmpty()) << "no resize note";
    AcknowledgeNotices(desktop);
    ASSERT_TRUE(desktop.VisibleWindows(kTitlePattern).isEmpty()) << "a resize note stayed open";

    const MdiScreen cascaded = CascadeOf(3);
    const QList<QPoint> stair = cascaded.FormIcons();
    ASSERT_TRUE(Staircase(stair, 3)) << "after Tile, " << Describe(stair);

    // The lowest and the uppermost form minimized, the middle one stays as it is.
    ASSERT_TRUE(Minimize(cascaded, stair[2]));
    ASSERT_TRUE(Minimize(cascaded, stair[0]));
    const QPoint middle = stair[1];
    const MdiScreen minimized = WaitFor([middle](const MdiScreen &screen) {
        const QList<QPoint> icons = screen.FormIcons();
        return icons.size() == 3 && icons[0] == middle && icons[1].y() == icons[2].y();
    });
    const QList<QPoint> icons = minimized.FormIcons();
    ASSERT_EQ(icons.size(), 3) << Describe(icons);
    ASSERT_EQ(icons[0], middle) << Describe(icons);
    ASSERT_EQ(icons[1].y(), icons[2].y()) << "the minimized forms are not in one row\n" << Describe(icons);
    const int middleEnd = minimized.RowEnd(middle.y() + kIconToTitleMiddle);

    ASSERT_TRUE(Choose("a"));
    QThread::msleep(kSettleMs);
    const MdiScreen arranged = WaitFor([](const MdiScreen &) { return true; });
    EXPECT_EQ(arranged.FormIcons(), icons) << "Arrange Icons moved a window\n"
                                           << Describe(arranged.FormIcons());
    EXPECT_EQ(arranged.RowEnd(middle.y() + kIconToTitleMiddle), middleEnd) << "Arrange Icons resized a form";

    const QList<QPoint> restored = CascadeOf(3).FormIcons();
    EXPECT_TRUE(Staircase(restored, 3)) << "after minimizing, " << Describe(restored);

    // A new report opens maximized over the forms.
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+n")}));
    WaitFor([](const MdiScreen &screen) { return screen.FormIcons().isEmpty(); });
    const QList<QPoint> withReport = CascadeOf(4).FormIcons();
    EXPECT_TRUE(Staircase(withReport, 4)) << "over a maximized report, " << Describe(withReport);

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
}

INSTANTIATE_WITH_AND_WITHOUT_WINDOW_MANAGER(WindowMenu);

} // namespace
