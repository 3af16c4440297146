// The context help mode on widgets as shown: the help cursor while it is on, the next click or shortcut
// key handed to the help instead of the button, toolbar command, menu item or menu bar command it would
// run, Esc or a box that opens leaving it, and the click after it running whatever became of the one
// taken; and F1 and Shift+F1 in a window of its own (a dialog), which the main window's accelerators do
// not reach.
#include "platform/ui/ContextHelpMode.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

struct HelpAsked {
    QWidget *widget = nullptr;
    QAction *command = nullptr;
    int times = 0;
};

class ContextHelpModeTest : public ::testing::Test {
protected:
    ContextHelpModeTest() {
        auto *layout = new QVBoxLayout(&m_window);
        m_button = new QPushButton(QStringLiteral("Run"), &m_window);
        layout->addWidget(m_button);
        m_command = new QAction(QStringLiteral("Command"), &m_window);
        m_tool = new QToolButton(&m_window);
        m_tool->setDefaultAction(m_command);
        layout->addWidget(m_tool);
        m_menuBar = new QMenuBar(&m_window);
        m_forms = m_menuBar->addMenu(QStringLiteral("&Forms"));
        m_item = m_forms->addAction(QStringLiteral("&Employees"));
        m_barCommand = m_menuBar->addAction(QStringLiteral("&Config"));
        layout->setMenuBar(m_menuBar);
        m_shortcut = new QAction(QStringLiteral("New"), &m_window);
        m_shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        m_window.addAction(m_shortcut);
        QObject::connect(m_button, &QPushButton::clicked, [this] { ++m_runs; });
        for (QAction *action : {m_command, m_item, m_barCommand, m_shortcut})
            QObject::connect(action, &QAction::triggered, [this] { ++m_runs; });
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ~ContextHelpModeTest() override { m_mode.Leave(); }

    // The help is asked for once the click has been dealt with.
    void Settle() { QApplication::processEvents(); }
    QPoint OnBar(QAction *action) const { return m_menuBar->actionGeometry(action).center(); }
    QPoint InMenu(QAction *action) const { return m_forms->actionGeometry(action).center(); }
    // The Forms menu opened by a click on its title, as in the mode.
    void OpenForms() {
        QTest::mouseClick(m_menuBar, Qt::LeftButton, {}, OnBar(m_forms->menuAction()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_forms));
        ASSERT_TRUE(m_mode.IsActive()) << "opening a menu of the bar leaves the mode on";
    }
    static bool ShowsHelpCursor() {
        return QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
    }

    QWidget m_window;
    QPushButton *m_button = nullptr;
    QToolButton *m_tool = nullptr;
    QAction *m_command = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QMenu *m_forms = nullptr;
    QAction *m_item = nullptr;
    QAction *m_barCommand = nullptr;
    QAction *m_shortcut = nullptr;
    int m_runs = 0;
    HelpAsked m_asked;
    ContextHelpMode m_mode{&m_window, [this](QWidget *widget, QAction *command) {
                               m_asked = {widget, command, m_asked.times + 1};
                           }};
};

} // namespace

TEST_F(ContextHelpModeTest, TheNextClickAsksForHelpInsteadOfRunningWhatWasClicked) {
    struct Case {
        const char *what;
        QWidget *clicked;
        QAction *command;
    };
    const Case cases[] = {{"push button", m_button, nullptr}, {"toolbar button", m_tool, m_command}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_asked = {};
        m_mode.Enter();
        EXPECT_TRUE(ShowsHelpCursor());
        QTest::mouseClick(c.clicked, Qt::LeftButton);
        Settle();
        EXPECT_EQ(m_runs, 0) << "the click ran its command";
        EXPECT_EQ(m_asked.times, 1);
        EXPECT_EQ(m_asked.widget, c.clicked);
        EXPECT_EQ(m_asked.command, c.command);
        EXPECT_FALSE(m_mode.IsActive()) << "one click, then the mode is over";
        EXPECT_FALSE(ShowsHelpCursor());
    }
    QTest::mouseClick(m_button, Qt::LeftButton);
    EXPECT_EQ(m_runs, 1) << "the click after the mode runs again";
}

// A command wherever it stands, and however it is chosen: the mode ends, no menu stays open, and the
// help is asked of that command.
TEST_F(ContextHelpModeTest, EveryWayOfChoosingACommandAsksForItsHelpInstead) {
    struct Case {
        const char *what;
        std::function<void()> choose;
        QAction *command;
    };
    const Case cases[] = {
        {"a command on the menu bar itself",
         [this] { QTest::mouseClick(m_menuBar, Qt::LeftButton, {}, OnBar(m_barCommand)); }, m_barCommand},
        {"an item of a menu opened from the bar",
         [this] {
             OpenForms();
             QTest::mouseClick(m_forms, Qt::LeftButton, {}, InMenu(m_item));
         },
         m_item},
        {"the item a press on the bar is let go on",
         [this] {
             QTest::mousePress(m_menuBar, Qt::LeftButton, {}, OnBar(m_forms->menuAction()));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(m_forms));
             QTest::mouseMove(m_forms, InMenu(m_item));
             QTest::mouseRelease(m_forms, Qt::LeftButton, {}, InMenu(m_item));
         },
         m_item},
        {"a shortcut key", [this] { QTest::keyClick(m_button, Qt::Key_N, Qt::ControlModifier); }, m_shortcut},
        {"Alt and the underlined letter of a command on the bar",
         [this] { QTest::keyClick(m_button, Qt::Key_C, Qt::AltModifier); }, m_barCommand},
        {"Return on the item chosen with the arrows",
         [this] {
             OpenForms();
             QTest::keyClick(m_forms, Qt::Key_Down);
             QTest::keyClick(m_forms, Qt::Key_Return);
         },
         m_item},
        {"the underlined letter of an item in an open menu",
         [this] {
             OpenForms();
             QTest::keyClick(m_forms, Qt::Key_E);
         },
         m_item},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_asked = {};
        m_mode.Enter();
        c.choose();
        Settle();
        EXPECT_EQ(m_runs, 0) << "the command ran";
        EXPECT_EQ(m_asked.times, 1);
        EXPECT_EQ(m_asked.command, c.command);
        EXPECT_FALSE(m_mode.IsActive());
        EXPECT_FALSE(ShowsHelpCursor());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu stayed open";
        m_mode.Leave();
        m_runs = 0;
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// The click the mode took may never see its release: the menu it was in closed under it, or the box the
// help opened took the screen. The next click still runs what it clicks, and nothing stays pressed.
TEST_F(ContextHelpModeTest, TheClickAfterTheHelpRunsWhateverBecameOfTheReleaseOfTheOneTaken) {
    struct Case {
        const char *what;
        bool released;
    };
    for (const Case &c : {Case{"released", true}, Case{"release never delivered", false}}) {
        SCOPED_TRACE(c.what);
        m_runs = 0;
        m_mode.Enter();
        QTest::mousePress(m_tool, Qt::LeftButton);
        if (c.released)
            QTest::mouseRelease(m_tool, Qt::LeftButton);
        Settle();
        ASSERT_EQ(m_runs, 0);
        QTest::mouseClick(m_button, Qt::LeftButton);
        EXPECT_EQ(m_runs, 1) << "the click after the help was lost";
        EXPECT_FALSE(m_button->isDown()) << "the button stays drawn pressed";
        QTest::mouseClick(m_tool, Qt::LeftButton);
        EXPECT_EQ(m_runs, 2);
    }
}

TEST_F(ContextHelpModeTest, ABoxThatOpensWhileTheModeIsOnEndsItAndGetsItsClicksAndKeys) {
    m_mode.Enter();
    QDialog box(&m_window);
    auto *ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    EXPECT_FALSE(m_mode.IsActive());
    EXPECT_FALSE(ShowsHelpCursor());
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(ok, Qt::Key_Return);
    Settle();
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(m_asked.times, 0);
}

TEST_F(ContextHelpModeTest, EscLeavesTheModeAndTheNextClickRuns) {
    m_mode.Enter();
    QTest::keyClick(m_button, Qt::Key_A);
    EXPECT_TRUE(m_mode.IsActive()) << "other keys leave the mode on";
    QTest::keyClick(m_button, Qt::Key_Escape);
    EXPECT_FALSE(m_mode.IsActive());
    EXPECT_FALSE(ShowsHelpCursor());
    QTest::mouseClick(m_button, Qt::LeftButton);
    Settle();
    EXPECT_EQ(m_runs, 1);
    EXPECT_EQ(m_asked.times, 0);
}

TEST_F(ContextHelpModeTest, F1AndShiftF1AreAnsweredInADialogButLeftToTheMainWindowsAccelerators) {
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    dialog.show();
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(m_asked.times, 1);
    EXPECT_EQ(m_asked.widget, edit) << "the help of the widget F1 was pressed in";
    QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(m_mode.IsActive());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(m_mode.IsActive());
    EXPECT_TRUE(dialog.isVisible()) << "the Esc that leaves the mode does not close the dialog";

    QTest::keyClick(m_button, Qt::Key_F1);
    QTest::keyClick(m_button, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(m_asked.times, 1);
    EXPECT_FALSE(m_mode.IsActive());
}

namespace {

void TurnWheel(QWidget *widget) {
    const QPointF inside(widget->rect().center());
    QWheelEvent wheel(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The second press of a fast double-click comes as a double-click of its own.
void DoubleClick(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    const QPointF inside(widget->rect().center());
    QMouseEvent press(QEvent::MouseButtonDblClick, inside, widget->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

// A right-click's context menu comes after its press, as the window system sends it.
void RightClick(QWidget *widget) {
    QTest::mousePress(widget, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, widget->rect().center(),
                           widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &menu);
    QTest::mouseRelease(widget, Qt::RightButton);
}

} // namespace

// Nothing but the one choice gets through while the mode is on: the wheel turned over a scroll bar does
// not scroll and the mode stays on; the second click of a double-click, which comes as a double-click of
// its own, does not run what the first one chose the help of; nor does a right-click open a menu.
TEST_F(ContextHelpModeTest, TheWheelTheDoubleClickAndTheContextMenuDoNothingInTheMode) {
    auto *bar = new QScrollBar(Qt::Vertical, &m_window);
    bar->setRange(0, 100);
    m_window.layout()->addWidget(bar);
    int menus = 0;
    m_button->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_button, &QWidget::customContextMenuRequested, [&menus] { ++menus; });
    struct Case {
        const char *what;
        std::function<void()> act;
        std::function<int()> done;
        int asked;
    };
    const Case cases[] = {
        {"wheel on a scroll bar", [bar] { TurnWheel(bar); }, [bar] { return bar->value(); }, 0},
        {"double-click", [this] { DoubleClick(m_button); }, [this] { return m_runs; },
         1},
        {"right-click", [this] { RightClick(m_button); }, [&menus] { return menus; }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_asked = {};
        m_mode.Enter();
        c.act();
        Settle();
        EXPECT_EQ(c.done(), 0) << "it got through";
        EXPECT_EQ(m_asked.times, c.asked);
        EXPECT_EQ(m_mode.IsActive(), c.asked == 0);
        m_mode.Leave();
        c.act();
        Settle();
        EXPECT_GT(c.done(), 0) << "out of the mode it works";
    }
}
