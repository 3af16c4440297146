// The context help mode on widgets as shown: the help cursor while it is on, the next click handed to
// the help instead of the button or toolbar command under it, Esc leaving it; and F1 and Shift+F1 in a
// window of its own (a dialog), which the main window's accelerators do not reach.
#include "platform/ui/ContextHelpMode.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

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
        QObject::connect(m_button, &QPushButton::clicked, [this] { ++m_runs; });
        QObject::connect(m_command, &QAction::triggered, [this] { ++m_runs; });
        m_window.show();
    }
    ~ContextHelpModeTest() override { m_mode.Leave(); }

    // The help is asked for once the click has been dealt with.
    void Settle() { QApplication::processEvents(); }
    static bool ShowsHelpCursor() {
        return QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
    }

    QWidget m_window;
    QPushButton *m_button = nullptr;
    QToolButton *m_tool = nullptr;
    QAction *m_command = nullptr;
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
