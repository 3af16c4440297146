// The main frame's help as the user reaches it: the toolbar's "?" puts the pointer in help mode, and the
// next click on a toolbar button, a menu item or a command of the menu bar, or the next shortcut key,
// opens the page of what it would run instead of running it; Esc leaves the mode, and the click after
// the help runs again. The active form hears of every command of the frame before it runs.
#include "CoreFixture.h"

#include "ScriptedUiHost.h"
#include "core/CDaoRecordView.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "core/FormControlIds.h"
#include "platform/ui/CommandUpdates.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Takes the pages handed to the desktop, so that no browser starts.
class HelpPages : public QObject {
    Q_OBJECT
public:
    HelpPages() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~HelpPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(QFileInfo(url.toLocalFile()).fileName()); }
};

class MainFrameHelpTest : public CoreTest {
public:
    MainFrameHelpTest() {
        for (const char *page : {"index.html", "98418.html", "98444.html", "report.html"}) {
            QFile file(m_help.filePath(QString::fromLatin1(page)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        CMultiDocTemplate::RegisterFactory(IDR_CUSTOMERS_TEMPLATE,
                                           [this](CMultiDocTemplate &, const QString &) {
                                               ++m_customersOpened;
                                               return &m_document;
                                           });
        m_app->Forms().SetTemplateOfSlot(
            SLOT_CUSTOMERS,
            m_app->Forms().AddDocTemplate(IDR_CUSTOMERS_TEMPLATE, QStringLiteral("Customers form")));
        m_app->Forms().SetReportTemplate(
            m_app->Forms().AddDocTemplate(IDR_REPORT_TEMPLATE, QStringLiteral("Report")));
        m_frame = new CMainFrame(*m_app);
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
        // Wide enough for the whole menu bar.
        m_frame->resize(1000, 700);
        m_frame->show();
        m_frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_frame));
    }
    ~MainFrameHelpTest() override {
        CMultiDocTemplate::UnregisterFactory(IDR_CUSTOMERS_TEMPLATE);
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
        QDir(m_help.path()).removeRecursively();
    }

    void ClickToolbarButton(UINT command) {
        QWidget *button = nullptr;
        for (QAction *action : m_frame->m_wndToolBar->actions())
            if (action->objectName() == QString::number(command))
                button = m_frame->m_wndToolBar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    QAction *OnMenuBar(const QString &text) const {
        for (QAction *action : m_frame->menuBar()->actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << text.toStdString() << " is not on the menu bar";
        return nullptr;
    }
    void ClickOnMenuBar(QAction *action) {
        QMenuBar *bar = m_frame->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        QApplication::processEvents();
    }
    // A click on a menu item for help: the menu closes under the press, and its release, which the
    // desktop delivers to the closed menu's window, reaches no widget.
    void PressMenuItem(const QString &menuText, UINT command) {
        QMenu *menu = OnMenuBar(menuText)->menu();
        ClickOnMenuBar(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction *item : menu->actions())
            if (item->objectName() == QString::number(command))
                QTest::mousePress(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
    int ReportsOpened() const {
        return int(std::count(m_hooks.Opened().begin(), m_hooks.Opened().end(), UINT(IDR_REPORT_TEMPLATE)));
    }
    static bool ShowsHelpCursor() {
        return QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
    }

    const QDir m_help{[] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/help";
        QDir().mkpath(folder);
        return folder;
    }()};
    HelpPages m_pages;
    QObject m_document;
    int m_customersOpened = 0;
    CMainFrame *m_frame = nullptr;
};

} // namespace

TEST_F(MainFrameHelpTest, TheQuestionMarkButtonTakesTheNextClickForTheHelpOfWhatWasClicked) {
    ClickToolbarButton(ID_CONTEXT_HELP);
    EXPECT_TRUE(ShowsHelpCursor());
    ClickToolbarButton(ID_FORM_CUSTOMERS);
    EXPECT_EQ(m_pages.opened, QStringList{"98418.html"}) << "the page of the form the button opens";
    EXPECT_EQ(m_customersOpened, 0) << "the button's command did not run";
    EXPECT_FALSE(ShowsHelpCursor());

    ClickToolbarButton(ID_CONTEXT_HELP);
    QTest::keyClick(m_frame, Qt::Key_Escape);
    EXPECT_FALSE(ShowsHelpCursor());
    ClickToolbarButton(ID_FORM_CUSTOMERS);
    EXPECT_EQ(m_customersOpened, 1) << "after Esc a click runs its command again";
    EXPECT_EQ(m_pages.opened.size(), 1);
}

// Config Database stands on the menu bar itself, with no menu; the accelerators answer anywhere in the
// frame. In help mode each opens the page of its command and does nothing else.
TEST_F(MainFrameHelpTest, TheMenuBarCommandAndTheShortcutKeysOpenTheirPagesInHelpMode) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("Orders.mdb")));
    CommandUpdates::Instance().UpdateAll();
    QAction *config = OnMenuBar(QStringLiteral("Con&fig Database"));
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->isEnabled()) << "a database is open";
    int configRuns = 0;
    GetCoreHooks().commands[ID_CONFIG_DATABASE] = [&configRuns](CMainFrame &) { ++configRuns; };
    struct Case {
        const char *what;
        std::function<void()> choose;
        const char *page;
    };
    const Case cases[] = {
        {"Config Database", [&] { ClickOnMenuBar(config); }, "98444.html"},
        {"Ctrl+N", [this] { QTest::keyClick(m_frame, Qt::Key_N, Qt::ControlModifier); }, "report.html"},
        {"Ctrl+P", [this] { QTest::keyClick(m_frame, Qt::Key_P, Qt::ControlModifier); }, "report.html"},
        {"F1", [this] { QTest::keyClick(m_frame, Qt::Key_F1); }, "index.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_pages.opened.clear();
        ClickToolbarButton(ID_CONTEXT_HELP);
        ASSERT_TRUE(ShowsHelpCursor());
        c.choose();
        QApplication::processEvents();
        EXPECT_EQ(m_pages.opened, QStringList{QString::fromLatin1(c.page)});
        EXPECT_FALSE(ShowsHelpCursor());
    }
    EXPECT_EQ(configRuns, 0);
    EXPECT_EQ(ReportsOpened(), 0);

    ClickOnMenuBar(config);
    QTest::keyClick(m_frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(configRuns, 1) << "out of help mode the command runs";
    EXPECT_EQ(ReportsOpened(), 1) << "and the key makes a report";
}

TEST_F(MainFrameHelpTest, TheClickAfterTheHelpOfAMenuItemRunsWhatItClicks) {
    ClickToolbarButton(ID_CONTEXT_HELP);
    PressMenuItem(QStringLiteral("Data&base Forms"), ID_FORM_CUSTOMERS);
    EXPECT_EQ(m_pages.opened, QStringList{"98418.html"});
    EXPECT_EQ(m_customersOpened, 0);
    ClickToolbarButton(ID_FORM_CUSTOMERS);
    EXPECT_EQ(m_customersOpened, 1) << "the click after the help was lost";

    PressMenuItem(QStringLiteral("Data&base Forms"), ID_FORM_CUSTOMERS);
    ClickToolbarButton(ID_CONTEXT_HELP);
    EXPECT_TRUE(ShowsHelpCursor()) << "the \"?\" pressed right after the help was lost";
}

namespace {

// A form that notes what it is told before each command.
class NotedView : public CDaoRecordView {
public:
    NotedView() : CDaoRecordView(IDD_CUSTOMERS_FORM) {}
    CDaoRecordset *OnGetRecordset() override { return nullptr; }
    void BeforeCommand(UINT commandId) override { noted.push_back(commandId); }

    std::vector<UINT> noted;
};

} // namespace

// The frame's commands come from its menus, its toolbar and its keys; each reaches the active form first,
// as its own buttons do (a zoomed picture goes back to its size before any of them).
TEST_F(MainFrameHelpTest, TheActiveFormHearsOfEveryCommandOfTheFrameBeforeItRuns) {
    auto *view = new NotedView;
    QMdiSubWindow *child = m_frame->MdiArea()->addSubWindow(view);
    child->show();
    m_frame->MdiArea()->setActiveSubWindow(child);
    struct Case {
        const char *what;
        std::function<void()> choose;
        UINT command;
    };
    const Case cases[] = {
        {"accelerator", [this] { QTest::keyClick(m_frame, Qt::Key_N, Qt::ControlModifier); }, ID_FILE_NEW},
        {"menu item", [this] { m_frame->CommandAction(ID_PRINT_SOLID_LINES)->trigger(); },
         ID_PRINT_SOLID_LINES},
        {"toolbar button", [this] { ClickToolbarButton(ID_FORM_CUSTOMERS); }, ID_FORM_CUSTOMERS},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        view->noted.clear();
        c.choose();
        EXPECT_EQ(view->noted, std::vector<UINT>{c.command});
    }
}


namespace {

// A form that notes what it is told before each command in a list that outlives it.
class ClosingView : public CDaoRecordView {
public:
    explicit ClosingView(std::vector<UINT> &noted) : CDaoRecordView(IDD_CUSTOMERS_FORM), m_noted(noted) {}
    CDaoRecordset *OnGetRecordset() override { return nullptr; }
    void BeforeCommand(UINT commandId) override { m_noted.push_back(commandId); }

private:
    std::vector<UINT> &m_noted;
};

} // namespace

// Ctrl+F6, Ctrl+Shift+F6 and Ctrl+F4 are commands of the frame too: the active form hears of each before
// the next one comes up or it closes. In help mode each opens the page of the keys and does nothing.
TEST_F(MainFrameHelpTest, TheChildWindowKeysReachTheActiveFormFirstAndOnlyOpenTheirPageInHelpMode) {
    QMdiArea *area = m_frame->MdiArea();
    std::vector<UINT> noted[2];
    QMdiSubWindow *children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = area->addSubWindow(new ClosingView(noted[i]));
        children[i]->show();
    }
    area->setActiveSubWindow(children[0]);
    const auto press = [this](Qt::KeyboardModifiers modifiers, Qt::Key key) {
        QTest::keyClick(m_frame, key, modifiers);
        QApplication::processEvents();
    };
    struct Case {
        const char *what;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        UINT command;
    };
    const Case cases[] = {
        {"Ctrl+F6", Qt::ControlModifier, Qt::Key_F6, SC_NEXTWINDOW},
        {"Ctrl+Shift+F6", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F6, SC_PREVWINDOW},
        {"Ctrl+F4", Qt::ControlModifier, Qt::Key_F4, SC_CLOSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QMdiSubWindow *active = area->activeSubWindow();
        const int at = active == children[0] ? 0 : 1;
        m_pages.opened.clear();
        ClickToolbarButton(ID_CONTEXT_HELP);
        for (std::vector<UINT> &list : noted)
            list.clear();
        press(c.modifiers, c.key);
        EXPECT_EQ(m_pages.opened, QStringList{"index.html"});
        EXPECT_EQ(area->activeSubWindow(), active) << "the key ran in help mode";
        EXPECT_TRUE(noted[at].empty());

        press(c.modifiers, c.key);
        EXPECT_EQ(noted[at], std::vector<UINT>{c.command});
        EXPECT_TRUE(noted[1 - at].empty()) << "the form that comes up is not told";
        EXPECT_EQ(m_pages.opened.size(), 1);
    }
    EXPECT_EQ(area->subWindowList().size(), 1) << "Ctrl+F4 closed the active form";
}

#include "MainFrameHelpTest.moc"
