// The main frame's help as the user reaches it: the toolbar's "?" puts the pointer in help mode, and the
// next click on a toolbar button opens the page of what the button opens instead of running it; Esc
// leaves the mode.
#include "CoreFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "core/FormControlIds.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QUrl>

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
        for (const char *page : {"index.html", "98418.html"}) {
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
        m_frame = new CMainFrame(*m_app);
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
        m_frame->show();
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

#include "MainFrameHelpTest.moc"
