// The help pages the build puts beside the program: each context the program opens finds a page of its
// own about its topic, the contents page is the General Help that the Search Options note sends users
// to for range searches, and every link of a page leads to a page, and a place in it, that was shipped.
// The built program itself, under Xvfb, hands the page of the window F1 is pressed in to the browser,
// and takes the click after Shift+F1 for the help of what was clicked.
#include "DesktopDriver.h"
#include "MdiScreen.h"
#include "OpenboxSession.h"
#include "RealProgram.h"
#include "XvfbServer.h"
#include "XwdScreen.h"

#include "../platform/os/ScopedEnvironment.h"
#include "core/CPasswordSetupDlg.h"
#include "core/CUserAccessDlg.h"
#include "platform/os/Help.h"
#include "setups/CConfigColPropsDlg.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <functional>

namespace {

const QString kHelpDir = QStringLiteral(ZARVO_HELP_DIR);

QString ReadPage(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a reader of a shipped page sees: its words without the markup, blanks made single.
QString PageText(const char *name) {
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    return ReadPage(QDir(kHelpDir).filePath(QLatin1String(name))).remove(markup).simplified();
}

QString TitleOf(const QString &page) {
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(page);
    return title.hasMatch() ? title.captured(1) : QString();
}

} // namespace

TEST(ShippedHelp, EveryContextOpensItsOwnPage) {
    struct Case {
        UINT context;
        const char *topic;
    };
    const Case cases[] = {
        {98418, "Customers"},
        {98419, "Suppliers"},
        {98420, "Categories"},
        {98421, "Shippers"},
        {98422, "Employees"},
        {98423, "Products"},
        {98424, "Order Details"},
        {98425, "Orders Received"},
        {UINT(CPasswordSetupDlg::kHelpContext), "Passwords"},
        {UINT(CUserAccessDlg::kHelpContext), "User Access Control"},
        {98441, "Access refused"},
        {98442, "Database files not found"},
        {CConfigColPropsDlg::kHelpContext, "Column Properties"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        const QString page = FindHelpPage(c.context, HELP_CONTEXT, {kHelpDir});
        EXPECT_EQ(page, QDir(kHelpDir).filePath(QString::number(c.context) + QStringLiteral(".html")));
        EXPECT_TRUE(TitleOf(ReadPage(page)).contains(QString::fromLatin1(c.topic)))
            << TitleOf(ReadPage(page)).toStdString();
    }
    for (const UINT command : {HELP_CONTENTS, HELP_FINDER})
        EXPECT_EQ(FindHelpPage(0, command, {kHelpDir}),
                  QDir(kHelpDir).filePath(QStringLiteral("index.html")));
}

TEST(ShippedHelp, TheContentsAreTheGeneralHelpThatExplainsRangeSearches) {
    const QString index = ReadPage(QDir(kHelpDir).filePath(QStringLiteral("index.html")));
    EXPECT_TRUE(TitleOf(index).startsWith(QStringLiteral("General Help")));
    for (const char *topic : {"id=\"search\"", "10~20", "id=\"sort\"", "id=\"modes\"", "id=\"records\"",
                              "id=\"links\"", "id=\"stock\""})
        EXPECT_TRUE(index.contains(QString::fromLatin1(topic))) << topic;
}

// A section of the General Help: from its heading to the next.
QString Section(const QString &page, const char *id) {
    const qsizetype start = page.indexOf(QStringLiteral("id=\"%1\"").arg(QLatin1String(id)));
    return start < 0 ? QString()
                     : page.mid(start, page.indexOf(QStringLiteral("<h2"), start) - start).simplified();
}

// What the pages say of the program, where they once said otherwise: the Sort dialog shows no numbers,
// the cascades give back what the lines booked, a save carries only the linked values it changes, F1
// and Shift+F1 open the page of the window or of what is clicked, the forms without a hyperlink column in
// the shipped databases offer none to double-click, and the grid line mode is not kept for the next run.
TEST(ShippedHelp, ThePagesSayWhatTheProgramDoes) {
    const QString index = ReadPage(QDir(kHelpDir).filePath(QStringLiteral("index.html")));
    const QString sort = Section(index, "sort");
    EXPECT_FALSE(sort.contains(QStringLiteral("number beside"))) << sort.toStdString();
    EXPECT_TRUE(sort.contains(QStringLiteral("shows no numbers"))) << sort.toStdString();
    const QString links = Section(index, "links");
    EXPECT_TRUE(links.contains(QStringLiteral("What the customer's order lines booked goes back")))
        << links.toStdString();
    EXPECT_TRUE(links.contains(QStringLiteral("What an order's lines booked goes back")))
        << links.toStdString();
    EXPECT_TRUE(links.contains(QStringLiteral("only the linked values it changes"))) << links.toStdString();
    const QString stock = Section(index, "stock");
    EXPECT_TRUE(stock.contains(QStringLiteral("gives back exactly what it took"))) << stock.toStdString();
    EXPECT_TRUE(stock.contains(QStringLiteral("older rule"))) << stock.toStdString();
    const QString keys = Section(index, "keys");
    for (const char *said : {"F1 opens the page of the window you are in", "Shift+F1", "Esc"})
        EXPECT_TRUE(keys.contains(QLatin1String(said))) << said;
    for (const char *page : {"98418.html", "98421.html"}) {
        const QString text = ReadPage(QDir(kHelpDir).filePath(QLatin1String(page))).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("the shipped databases give it none"))) << page;
    }
    const QString report = ReadPage(QDir(kHelpDir).filePath(QStringLiteral("report.html"))).simplified();
    EXPECT_TRUE(report.contains(QStringLiteral("which asks for the address")));
    // Print Setup offers paper and margins only; the printer is picked where Print asks for it.
    const QString printing = PageText("report.html");
    EXPECT_FALSE(printing.contains(QStringLiteral("the printer and paper in Print Setup")))
        << printing.toStdString();
    EXPECT_TRUE(printing.contains(QStringLiteral("the printer is chosen in the Print dialog")));
    const QString invoice = PageText("98424.html");
    EXPECT_FALSE(invoice.contains(QStringLiteral("a subtotal, the tax and the amount due")))
        << invoice.toStdString();
    EXPECT_TRUE(invoice.contains(QStringLiteral("come once, at the end")));
    const QString products = PageText("98423.html");
    EXPECT_FALSE(products.contains(QStringLiteral("worked out while you edit"))) << products.toStdString();
    EXPECT_TRUE(products.contains(QStringLiteral("each time you leave a cell")));
    EXPECT_TRUE(products.contains(QStringLiteral("A product without a markup")));
    // The grid line mode starts as dotted at every start; the page once said it was kept.
    const QString setups = PageText("setups.html");
    EXPECT_FALSE(setups.contains(QStringLiteral("The settings are kept for the next run")))
        << setups.toStdString();
    EXPECT_TRUE(setups.contains(QStringLiteral("every start begins with all dotted lines")));
    // Cancel leaves Search Options whatever a box holds; only OK refuses a value.
    const QString search = Section(index, "search");
    EXPECT_TRUE(search.contains(QStringLiteral("keeps what it was before"))) << search.toStdString();
    EXPECT_TRUE(search.contains(QStringLiteral("29/02/2001")));
}

TEST(ShippedHelp, EveryLinkLeadsToAShippedPageAndEveryPageIsReachable) {
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    const QStringList pages = QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 16);
    QSet<QString> linked{QStringLiteral("index.html")};
    for (const QString &name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString page = ReadPage(QDir(kHelpDir).filePath(name));
        EXPECT_FALSE(TitleOf(page).isEmpty());
        for (const QRegularExpressionMatch &match : link.globalMatch(page)) {
            const QString target = match.captured(1).isEmpty() ? name : match.captured(1);
            SCOPED_TRACE(match.captured(0).toStdString());
            ASSERT_TRUE(pages.contains(target));
            linked << target;
            if (!match.captured(2).isEmpty()) {
                EXPECT_TRUE(ReadPage(QDir(kHelpDir).filePath(target))
                                .contains(QStringLiteral("id=\"%1\"").arg(match.captured(2))));
            }
        }
    }
    for (const QString &name : pages)
        EXPECT_TRUE(linked.contains(name)) << name.toStdString() << " is linked from no page";
}

namespace {

constexpr int kDrawTimeoutMs = 30000;
const QSize kScreenSize(1024, 768);
// Smaller than the screen, so that a window manager's frame fits on it too.
const QSize kFrameSize(1000, 720);
// How long a dialog or menu is given to come, and the program to show what it would do.
constexpr int kDialogTimeoutMs = 5000;
constexpr int kSettleMs = 500;
// Around the pointer's hot spot: wherever the theme's cursors draw.
constexpr int kPointerReach = 24;

// The middle of the Suppliers form's Sort button, from the form's top left.
const QPoint kSortButton(386, 69);

QString ShippedPage(const char *name, const char *section = nullptr) {
    QUrl url = QUrl::fromLocalFile(
        QFileInfo(QDir(kHelpDir).filePath(QString::fromLatin1(name))).canonicalFilePath());
    if (section)
        url.setFragment(QString::fromLatin1(section));
    return url.toString();
}

// A browser that only writes down what it was asked to open.
class ProgramHelp : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/opened\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The pages handed to the browser so far, once there are count of them (fewer when they never come).
    QStringList Opened(int count) const {
        const QDeadlineTimer deadline(kWindowTimeoutMs);
        QStringList pages;
        do {
            QFile file(m_bin.filePath(QStringLiteral("opened")));
            if (file.open(QIODevice::ReadOnly))
                pages = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (pages.size() >= count)
                break;
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return pages;
    }
    QString Last(int count) const { return Opened(count).value(count - 1); }
    // The program at its main frame, sized so that the form the start opens is whole on the screen.
    bool StartProgram(const DesktopDriver &desktop) {
        m_frame = StartToMainFrame(m_server, desktop);
        if (m_frame.isEmpty() || !desktop.ResizeWindow(m_frame, kScreenSize))
            return false;
        m_frameRect = desktop.WindowGeometry(m_frame);
        return true;
    }
    MdiScreen WaitFor(const std::function<bool(const MdiScreen &)> &shown) const {
        return MdiScreen::WaitFor(m_server.ScreenFile(), m_frameRect, kDrawTimeoutMs, shown);
    }
    // The form's origin as two screens in a row show it: under load a screen can catch the form half
    // painted, its origin lower down.
    MdiScreen WaitForTiles(int count) const {
        QPoint before;
        return WaitFor([count, &before](const MdiScreen &screen) {
            const QPoint origin = screen.FormOrigin();
            const bool settled = !origin.isNull() && origin == before;
            before = origin;
            return screen.FormTiles().size() == count && settled;
        });
    }

    QTemporaryDir m_bin;
    ScopedEnvironment m_path{"PATH", (m_bin.path() + u':').toLocal8Bit() + qgetenv("PATH")};
    // The folder outlives the server that draws into it.
    QTemporaryDir m_screenFolder;
    XvfbServer m_server;
    QString m_frame;
    QRect m_frameRect;
};

// F1 in the Suppliers form start-up opens, in its Sort Options and in a report window; Help Topics in
// the report window; F1 with no window open.
TEST_F(ProgramHelp, F1OpensThePageOfTheWindowItIsPressedIn) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    const DesktopDriver desktop(m_server.Display());
    ASSERT_TRUE(StartProgram(desktop)) << Output();
    const QPoint origin = WaitForTiles(7).FormOrigin();
    ASSERT_FALSE(origin.isNull()) << "the Suppliers form was not drawn";

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("F1")}));
    EXPECT_EQ(Last(1), ShippedPage("98419.html")) << Output();
    EXPECT_TRUE(desktop.VisibleWindows(kTitlePattern).isEmpty()) << "no box says help is missing";

    ASSERT_TRUE(desktop.Click(origin + kSortButton));
    const QString sort = desktop.WaitForWindow(QStringLiteral("Sort Options"), kWindowTimeoutMs);
    ASSERT_FALSE(sort.isEmpty());
    ASSERT_TRUE(desktop.PressKeys(sort, {QStringLiteral("F1")}));
    EXPECT_EQ(Last(2), ShippedPage("index.html", "sort"));
    ASSERT_TRUE(desktop.PressKeys(sort, {QStringLiteral("Escape")}));

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+n")}));
    ASSERT_FALSE(desktop.WaitForWindow(QStringLiteral("Report"), kWindowTimeoutMs).isEmpty());
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("F1")}));
    EXPECT_EQ(Last(3), ShippedPage("report.html"));
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+h"), QStringLiteral("h")}));
    EXPECT_EQ(Last(4), ShippedPage("report.html")) << "Help Topics of the report window";

    // With the report and the form closed, the General Help.
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+w"), QStringLiteral("ctrl+w")}));
    ASSERT_TRUE(WaitFor([](const MdiScreen &screen) { return screen.Child().isEmpty(); }).Child().isEmpty());
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("F1")}));
    EXPECT_EQ(Last(5), ShippedPage("index.html"));
    EXPECT_TRUE(desktop.VisibleWindows(kTitlePattern).isEmpty()) << "no box says help is missing";
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << Output();
}

// F1 in the Setups menu's dialogs opens the Setups page, the dialog staying open for its answer.
TEST_F(ProgramHelp, F1InTheSetupsDialogsOpensTheSetupsPage) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    const DesktopDriver desktop(m_server.Display());
    ASSERT_TRUE(StartProgram(desktop)) << Output();
    ASSERT_FALSE(WaitForTiles(7).FormOrigin().isNull()) << "the Suppliers form was not drawn";
    struct Case {
        const char *menuKey;
        const char *title;
    };
    const Case cases[] = {{"f", "^Setup Form Sizes$"}, {"w", "^Column Width Table Select$"}};
    int opened = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+s"), QString::fromLatin1(c.menuKey)}));
        const QString dialog = desktop.WaitForWindow(QString::fromLatin1(c.title), kWindowTimeoutMs);
        ASSERT_FALSE(dialog.isEmpty()) << Output();
        ASSERT_TRUE(desktop.PressKeys(dialog, {QStringLiteral("F1")}));
        EXPECT_EQ(Last(++opened).toStdString(), ShippedPage("setups.html").toStdString());
        EXPECT_FALSE(desktop.VisibleWindows(QString::fromLatin1(c.title)).isEmpty())
            << "the dialog stays open";
        ASSERT_TRUE(desktop.PressKeys(dialog, {QStringLiteral("Escape")}));
        const QDeadlineTimer closing(kWindowTimeoutMs);
        while (!desktop.VisibleWindows(QString::fromLatin1(c.title)).isEmpty() && !closing.hasExpired())
            QThread::msleep(100);
        ASSERT_TRUE(desktop.VisibleWindows(QString::fromLatin1(c.title)).isEmpty()) << "Escape closed it";
    }
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << Output();
}

// Shift+F1, then a click on the Customers tile: its form's page, and the form does not open; a click on
// the Suppliers form's Sort button: the form's page, and no Sort Options. After Shift+F1 and Esc the
// tile opens the form again.
TEST_F(ProgramHelp, ContextHelpTakesTheNextClickAndEscLeavesIt) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    const DesktopDriver desktop(m_server.Display());
    ASSERT_TRUE(StartProgram(desktop)) << Output();
    MdiScreen screen = WaitForTiles(7);
    ASSERT_EQ(screen.FormTiles().size(), 7) << "Suppliers open, the other tiles enabled";
    const QPoint customers = screen.TileMiddle(screen.FormTiles().first());
    const QPoint sort = screen.FormOrigin() + kSortButton;
    ASSERT_FALSE(customers.isNull());

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("shift+F1")}));
    ASSERT_TRUE(desktop.Click(customers));
    EXPECT_EQ(Last(1), ShippedPage("98418.html")) << Output();
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("shift+F1")}));
    ASSERT_TRUE(desktop.Click(sort));
    EXPECT_EQ(Last(2).toStdString(), ShippedPage("98419.html").toStdString());
    QThread::msleep(500);
    EXPECT_TRUE(desktop.VisibleWindows(QStringLiteral("Sort Options")).isEmpty())
        << "the click ran the button";
    EXPECT_EQ(WaitForTiles(7).FormTiles().size(), 7) << "the click opened the Customers form";

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("shift+F1"), QStringLiteral("Escape")}));
    ASSERT_TRUE(desktop.Click(customers));
    EXPECT_EQ(WaitForTiles(6).FormTiles().size(), 6) << "after Esc the tile opens its form";
    QThread::msleep(1000);
    EXPECT_EQ(Opened(0).size(), 2) << "and no page";
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << Output();
}

// The same under a window manager and without one, where the pointer and the focus go other ways.
class ProgramContextHelp : public ProgramHelp, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ProgramHelp::SetUp();
        if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        if (GetParam() && !OpenboxSession::IsInstalled())
            GTEST_SKIP() << "openbox is not installed";
        ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
        m_desktop = DesktopDriver(m_server.Display());
        if (GetParam()) {
            ASSERT_TRUE(m_windowManager.Start(m_server.Display())) << "openbox did not start";
        }
        m_frame = StartToMainFrame(m_server, m_desktop);
        ASSERT_FALSE(m_frame.isEmpty()) << Output();
        ASSERT_TRUE(m_desktop.ResizeWindow(m_frame, kFrameSize));
        m_frameRect = m_desktop.WindowGeometry(m_frame);
        ASSERT_FALSE(WaitForTiles(7).FormOrigin().isNull()) << "the Suppliers form was not drawn";
    }
    // The screen once the pointer has stood still at point for a moment.
    XwdScreen PointerAt(const QPoint &point) const {
        // Moved off first: a move to where the pointer stands never ends.
        EXPECT_TRUE(m_desktop.MovePointer(point + QPoint(kPointerReach * 2, 0)));
        EXPECT_TRUE(m_desktop.MovePointer(point));
        QThread::msleep(kSettleMs);
        XwdScreen screen;
        EXPECT_TRUE(screen.Load(m_server.ScreenFile()));
        return screen;
    }
    // The place of the program's popup menu once one is open; empty when none opened.
    QRect OpenMenu() const {
        const QDeadlineTimer deadline(kDialogTimeoutMs);
        do {
            for (const QString &window : m_desktop.VisibleWindowsOfClass(QStringLiteral("^zarvo-orders$")))
                if (window != m_frame)
                    return m_desktop.WindowGeometry(window);
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return {};
    }

    OpenboxSession m_windowManager;
    DesktopDriver m_desktop{QString()};
};

// Shift+F1, then a click on "Config Database", which stands on the menu bar itself: its page, no dialog,
// and the pointer back as it was; Shift+F1 and Ctrl+N: the report page, and no report.
TEST_P(ProgramContextHelp, TheMenuBarCommandAndAShortcutKeyOpenTheirPagesAndRunNothing) {
    const MdiScreen screen = WaitForTiles(7);
    const QList<QRect> bar = screen.MenuBarItems();
    ASSERT_EQ(bar.size(), 9) << "Report to Help";
    const QPoint idlePoint = m_frameRect.bottomRight() - QPoint(100, 100);
    const QRect pointer(idlePoint - QPoint(kPointerReach, kPointerReach),
                        idlePoint + QPoint(kPointerReach, kPointerReach));
    const XwdScreen idle = PointerAt(idlePoint);

    ASSERT_TRUE(m_desktop.PressKeys(m_frame, {QStringLiteral("shift+F1")}));
    ASSERT_GT(XwdScreen::ChangedPixels(idle, PointerAt(idlePoint), pointer), 0)
        << "the pointer shows no question mark";
    ASSERT_TRUE(m_desktop.Click(bar[6].center()));
    EXPECT_EQ(Last(1), ShippedPage("98444.html")) << Output();
    QThread::msleep(kSettleMs);
    const QString configDialog = QStringLiteral("^Config Column Properties Table Select$");
    const QStringList ran = m_desktop.VisibleWindows(configDialog);
    EXPECT_TRUE(ran.isEmpty()) << "the command ran";
    for (const QString &dialog : ran)
        m_desktop.PressKeys(dialog, {QStringLiteral("Escape")});
    EXPECT_EQ(XwdScreen::ChangedPixels(idle, PointerAt(idlePoint), pointer), 0)
        << "the pointer kept the question mark";

    ASSERT_TRUE(m_desktop.PressKeys(m_frame, {QStringLiteral("shift+F1"), QStringLiteral("ctrl+n")}));
    EXPECT_EQ(Last(2), ShippedPage("report.html"));
    QThread::msleep(kSettleMs);
    EXPECT_TRUE(m_desktop.VisibleWindows(QStringLiteral("Report")).isEmpty()) << "Ctrl+N made a report";
    ASSERT_TRUE(m_desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << Output();
}

// Shift+F1 and Database Forms, Employees: the Employees page, and the click after it, on the Suppliers
// form's Sort button, opens Sort Options.
TEST_P(ProgramContextHelp, TheClickAfterTheHelpOfAMenuItemRunsWhatItClicks) {
    const MdiScreen screen = WaitForTiles(7);
    const QList<QRect> bar = screen.MenuBarItems();
    ASSERT_EQ(bar.size(), 9) << "Report to Help";
    ASSERT_TRUE(m_desktop.PressKeys(m_frame, {QStringLiteral("shift+F1")}));
    ASSERT_TRUE(m_desktop.Click(bar[2].center()));
    const QRect menu = OpenMenu();
    ASSERT_FALSE(menu.isEmpty()) << "Database Forms did not open";
    // Employees, the fifth of its eight items.
    ASSERT_TRUE(m_desktop.Click({menu.left() + menu.width() / 3, menu.top() + menu.height() * 9 / 16}));
    EXPECT_EQ(Last(1), ShippedPage("98422.html")) << Output();
    ASSERT_TRUE(m_desktop.Click(screen.FormOrigin() + kSortButton));
    const QString sortOptions = m_desktop.WaitForWindow(QStringLiteral("Sort Options"), kDialogTimeoutMs);
    EXPECT_FALSE(sortOptions.isEmpty()) << "the click after the help was lost";
    if (!sortOptions.isEmpty()) {
        ASSERT_TRUE(m_desktop.PressKeys(sortOptions, {QStringLiteral("Escape")}));
    }
    EXPECT_EQ(Opened(0).size(), 1);
    ASSERT_TRUE(m_desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << Output();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ProgramContextHelp, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "UnderOpenbox" : "WithoutOne";
                         });

} // namespace
