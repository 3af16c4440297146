// The main frame's child windows as a desktop's MDI framework handles them: the keys that close and
// switch them, and the window activated when the active one closes.
#include "CoreFixture.h"

#include "core/CMainFrame.h"
#include "core/CommandIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

class MdiChildSwitchingTest : public CoreTest {
public:
    MdiChildSwitchingTest() {
        m_frame = new CMainFrame(*m_app);
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
        m_frame->setWindowTitle(QStringLiteral("Zarvo Orders System - sampledb.mdb"));
        m_frame->resize(900, 700);
        m_frame->show();
        m_frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_frame));
    }
    ~MdiChildSwitchingTest() override {
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
    }

    // A child with a box that takes the focus, made active as a form opening is.
    QMdiSubWindow *Open(const QString &title) {
        auto *child = new QMdiSubWindow;
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWidget(new QLineEdit);
        child->setWindowTitle(title);
        m_frame->MdiArea()->addSubWindow(child);
        child->resize(300, 200);
        child->show();
        Activate(child);
        return child;
    }
    void Activate(QMdiSubWindow *child) {
        m_frame->MdiArea()->setActiveSubWindow(child);
        QApplication::processEvents();
    }
    QString Active() const {
        const QMdiSubWindow *child = m_frame->MdiArea()->activeSubWindow();
        return child ? child->windowTitle() : QString();
    }
    void Press(QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CMainFrame *m_frame = nullptr;
};

} // namespace

TEST_F(MdiChildSwitchingTest, CtrlF6GoesToTheNextChildCtrlShiftF6ToThePreviousAndCtrlF4ClosesIt) {
    Open(QStringLiteral("Suppliers Form"));
    Open(QStringLiteral("Customers Form"));
    Open(QStringLiteral("Shippers Form"));
    Press(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(Active().toStdString(), "Suppliers Form");
    Press(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(Active().toStdString(), "Customers Form");
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    EXPECT_EQ(Active().toStdString(), "Suppliers Form");
    Press(Qt::CTRL | Qt::Key_F4);
    EXPECT_EQ(m_frame->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(Active().toStdString(), "Customers Form");
}

// The focus would move on to the window made first; the one active before the closed one comes back.
TEST_F(MdiChildSwitchingTest, ClosingTheActiveChildActivatesTheOneActiveBeforeIt) {
    Open(QStringLiteral("Suppliers Form"));
    QMdiSubWindow *employees = Open(QStringLiteral("Employees Form"));
    Open(QStringLiteral("Shippers Form"));
    Activate(employees);
    QMdiSubWindow *report = Open(QStringLiteral("plain.trf - Text Document"));
    report->close();
    QApplication::processEvents();
    EXPECT_EQ(Active().toStdString(), "Employees Form");
    // A child closed while another is active changes nothing.
    QPointer<QMdiSubWindow> suppliers = m_frame->MdiArea()->subWindowList().first();
    suppliers->close();
    QApplication::processEvents();
    EXPECT_EQ(Active().toStdString(), "Employees Form");
}

// Started with a report file, the report opens maximized and the Suppliers form over it.
TEST_F(MdiChildSwitchingTest, TheMainTitleNamesAMaximizedChildOnlyWhileItIsActive) {
    const QString title = m_frame->windowTitle();
    const QString withReport = title + " - [plain.trf - Text Document]";
    QMdiSubWindow *report = Open(QStringLiteral("plain.trf - Text Document"));
    report->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(m_frame->windowTitle().toStdString(), withReport.toStdString());
    QMdiSubWindow *suppliers = Open(QStringLiteral("Suppliers Form"));
    EXPECT_EQ(m_frame->windowTitle().toStdString(), title.toStdString());
    Activate(report);
    EXPECT_EQ(m_frame->windowTitle().toStdString(), withReport.toStdString());
    Activate(suppliers);
    EXPECT_EQ(m_frame->windowTitle().toStdString(), title.toStdString());
}
