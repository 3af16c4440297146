// The eight table forms in the real program under Xvfb: the Suppliers form start-up opens, then each
// form from its Database Forms menu item, each seen drawn on the screen and closed again, in one run of
// the program.
#include "DesktopDriver.h"
#include "MdiScreen.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kDrawTimeoutMs = 30000;
constexpr int kFormTileCount = 8;
const QSize kScreenSize(1024, 768);

struct FormCommand {
    const char *name;
    const char *menuKey;
    // Its place among the form tiles of the toolbar.
    int tile;
};

const FormCommand kForms[] = {
    {"Suppliers", "u", 0}, {"Customers", "c", 1}, {"Categories", "a", 3},    {"Shippers", "s", 2},
    {"Employees", "e", 4}, {"Products", "p", 5},  {"Order Details", "o", 6}, {"Orders Received", "r", 7},
};

// A form is drawn when its window holds a record grid with its dotted lines.
bool FormDrawn(const MdiScreen &screen) {
    const QRect child = screen.Child();
    return child.width() >= 400 && child.height() >= 250 && screen.DottedRows() >= 3;
}

std::string Describe(const MdiScreen &screen) {
    const QRect child = screen.Child();
    return "child " + std::to_string(child.width()) + "x" + std::to_string(child.height()) + ", " +
           std::to_string(screen.DottedRows()) + " dotted rows, " +
           std::to_string(screen.FormTiles().size()) + " enabled form tiles";
}

// Whose tile of all is missing from the enabled ones; -1 when none or more than one is.
int DisabledTile(const QList<int> &all, const QList<int> &enabled) {
    if (enabled.size() + 1 != all.size())
        return -1;
    for (int i = 0; i < all.size(); ++i)
        if (!enabled.contains(all[i]))
            return i;
    return -1;
}

class FormScreens : public RealProgram {
protected:
    // Looks at the screen until it shows what is waited for; the last look when it never does.
    MdiScreen WaitFor(const std::function<bool(const MdiScreen &)> &shown) {
        return MdiScreen::WaitFor(m_server.ScreenFile(), m_frameRect, kDrawTimeoutMs, shown);
    }

    MdiScreen WaitForOneFormDrawn() {
        return WaitFor([](const MdiScreen &screen) {
            return FormDrawn(screen) && screen.FormTiles().size() == kFormTileCount - 1;
        });
    }

    MdiScreen CloseForm(const DesktopDriver &desktop) {
        EXPECT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+w")}));
        return WaitFor([](const MdiScreen &screen) {
            return screen.Child().isEmpty() && screen.FormTiles().size() == kFormTileCount;
        });
    }

    // The folder outlives the server that draws into it.
    QTemporaryDir m_screenFolder;
    XvfbServer m_server;
    QString m_frame;
    QRect m_frameRect;
};

TEST_F(FormScreens, EachTableFormOpensFromItsMenuAndIsDrawn) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    const DesktopDriver desktop(m_server.Display());
    m_frame = StartToMainFrame(m_server, desktop);
    ASSERT_FALSE(m_frame.isEmpty());
    // The frame as large as the screen, so that every form fits in it beside some empty MDI area.
    ASSERT_TRUE(desktop.ResizeWindow(m_frame, kScreenSize));
    m_frameRect = desktop.WindowGeometry(m_frame);
    ASSERT_EQ(m_frameRect.size(), kScreenSize);

    // Start-up opened the Suppliers form: drawn, with its own command the one disabled.
    MdiScreen screen = WaitForOneFormDrawn();
    EXPECT_TRUE(FormDrawn(screen)) << Describe(screen);
    const QList<int> othersEnabled = screen.FormTiles();
    screen = CloseForm(desktop);
    const QList<int> tiles = screen.FormTiles();
    ASSERT_EQ(tiles.size(), kFormTileCount) << "the form did not close";
    EXPECT_EQ(DisabledTile(tiles, othersEnabled), 0);

    for (const FormCommand &form : kForms) {
        SCOPED_TRACE(form.name);
        ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+b"), QString::fromLatin1(form.menuKey)}));
        screen = WaitForOneFormDrawn();
        EXPECT_TRUE(FormDrawn(screen)) << Describe(screen);
        EXPECT_EQ(DisabledTile(tiles, screen.FormTiles()), form.tile);
        screen = CloseForm(desktop);
        ASSERT_TRUE(screen.Child().isEmpty()) << "the form did not close";
        EXPECT_EQ(screen.FormTiles(), tiles);
    }

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));
}

} // namespace
