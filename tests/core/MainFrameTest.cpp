/*
 * Runs main frame commands and title updates against scripted message boxes and dialogs, then
 * reads the outcome from the frame, the application's form slots and the boxes recorded. The
 * fixture's tests share one pattern: prepare the application, queue the answer a box or dialog
 * will need, send the command, then check. Answers have to be queued first, because the command
 * itself brings the box up. The scripted host and the core hooks are reached through global
 * accessors, so a test that changes the hooks puts them back. The smoke test at the end builds its
 * own application and goes through the real start and exit instead of the fixture.
 */
#include "CoreFixture.h"

#include "DatabaseBuilder.h"
#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "platform/dao/DaoConnection.h"
#include "platform/os/LockKeys.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace {

ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// Loads a frame over the application that CoreTest provides. Its members are public because the
// hook test's lambdas reach them through a MainFrameTest reference, and protected access through a
// base reference is denied to the class TEST_F derives.
class MainFrameTest : public CoreTest {
public:
    MainFrameTest() {
        m_frame = new CMainFrame(*m_app);
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
    }
    ~MainFrameTest() override {
        // Cleared before the delete, so the application never holds a pointer to a destroyed
        // frame.
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
    }

    CMainFrame *m_frame = nullptr;
};

// The titles in bar order, with the ampersands that mark their mnemonics kept.
QStringList MenuTitles(QMenuBar *bar) {
    QStringList titles;
    for (QAction *action : bar->actions())
        titles << action->text();
    return titles;
}

// The lock keys pinned for the lifetime of the scope, to the state set last.
class PinnedLockKeys {
public:
    // The installed source reads m_state at each call, so Set takes effect without installing
    // anything again. InstallSource hands back the source it replaced, which is kept for the
    // destructor.
    PinnedLockKeys() : m_desktop(LockKeys::InstallSource([this] { return m_state; })) {}
    ~PinnedLockKeys() { LockKeys::InstallSource(m_desktop); }
    // The installed lambda holds this object's address; a copy would not be the object it reads,
    // yet its destructor would put the old source back as well.
    PinnedLockKeys(const PinnedLockKeys &) = delete;
    PinnedLockKeys &operator=(const PinnedLockKeys &) = delete;

    void Set(const LockKeyState &state) { m_state = state; }

private:
    LockKeyState m_state;
    LockKeys::Source m_desktop;
};

} // namespace

TEST_F(MainFrameTest, MenusToolbarAndStatusBarAsTheResourcesSay) {
    EXPECT_EQ(MenuTitles(m_frame->menuBar()),
              (QStringList{"&Report", "&View", "Data&base Forms", "&Setups", "Se&curity", "Select &Database",
                           "Con&fig Database", "&Window", "&Help"}));
    // The count includes separators: 29 actions less 5 separators leaves 24 buttons.
    const QList<QAction *> toolbar = m_frame->m_wndToolBar->actions();
    EXPECT_EQ(toolbar.size(), 29);
    EXPECT_EQ(std::count_if(toolbar.begin(), toolbar.end(), [](QAction *a) { return a->isSeparator(); }), 5);
    EXPECT_EQ(m_frame->CommandAction(ID_FORM_SUPPLIERS)->statusTip(),
              QStringLiteral("Open the Suppliers Form"));
    EXPECT_TRUE(
        m_frame->CommandAction(ID_FILE_NEW)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_N)));
    EXPECT_TRUE(
        m_frame->CommandAction(ID_EDIT_COPY)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    // The labels are found by object name, since their text is empty while the key is off.
    for (const char *indicator : {"CAP", "NUM", "SCRL"})
        EXPECT_NE(m_frame->m_wndStatusBar->findChild<QLabel *>(QString::fromLatin1(indicator)), nullptr)
            << indicator;
}

// Each lock indicator shows its name while its key is on and nothing, in the same place, while it is
// off; read again as a lock key reaches the window and as the window gains focus.
TEST_F(MainFrameTest, LockIndicatorsShowTheLockKeysThatAreOn) {
    // Pinned before the window is shown, so what the frame reads from then on does not depend on
    // the keyboard of the machine running the test.
    PinnedLockKeys locks;
    m_frame->show();
    // A widget has no window handle until its native window exists, hence the show() before it.
    QWindow *window = m_frame->windowHandle();
    ASSERT_TRUE(window);
    const QStringList names = {"CAP", "NUM", "SCRL"};
    QList<QLabel *> labels;
    for (const QString &name : names)
        labels << m_frame->m_wndStatusBar->findChild<QLabel *>(name);
    // Fatal, because the lambdas below dereference every label.
    ASSERT_FALSE(labels.contains(nullptr));
    // The texts shown, "|" between them.
    const auto shown = [&labels] {
        QStringList texts;
        for (const QLabel *label : labels)
            texts << label->text();
        return texts.join(QLatin1Char('|')).toStdString();
    };
    const auto places = [&labels] {
        // Delivers pending layout requests first, so the rectangles are those of the settled
        // layout.
        QApplication::sendPostedEvents();
        QList<QRect> rects;
        for (const QLabel *label : labels)
            rects << label->geometry();
        return rects;
    };
    const auto press = [window](Qt::Key key) { QTest::keyPress(window, key); };
    const auto release = [window](Qt::Key key) { QTest::keyRelease(window, key); };
    // The focus event is sent straight to the window, so the step does not depend on the platform
    // really activating it.
    const auto gainFocus = [window] {
        QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window, &focus);
    };
    EXPECT_EQ(shown(), "||") << "offscreen, no lock key is on";
    // Taken with the labels empty; a label that took its width from its text would push its
    // neighbours aside in a later step.
    const QList<QRect> placesOff = places();

    // One event, the lock state in force when it arrives, and the joined texts expected
    // afterwards.
    struct Step {
        const char *what;
        LockKeyState state;
        std::function<void()> deliver;
        const char *shown;
    };
    // The state deliberately differs from what the key alone would suggest: releasing Num Lock
    // with {false, true, true} must show "|NUM|SCRL". An event for one lock key therefore has to
    // refresh all three labels from the source.
    const Step steps[] = {
        {"Caps Lock pressed", {true, false, false}, [&] { press(Qt::Key_CapsLock); }, "CAP||"},
        {"Num Lock released", {false, true, true}, [&] { release(Qt::Key_NumLock); }, "|NUM|SCRL"},
        {"Scroll Lock pressed", {false, true, false}, [&] { press(Qt::Key_ScrollLock); }, "|NUM|"},
        {"focus regained", {true, true, true}, gainFocus, "CAP|NUM|SCRL"},
        {"Caps Lock released", {}, [&] { release(Qt::Key_CapsLock); }, "||"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // The state has to be set before the event, as the frame reads it while handling the
        // event. The texts are compared straight after, with no event loop in between.
        locks.Set(step.state);
        step.deliver();
        EXPECT_EQ(shown(), step.shown);
        EXPECT_EQ(places(), placesOff);
    }
}

TEST_F(MainFrameTest, GridLinePrintModesKeepExactlyOneOn) {
    struct Case {
        UINT command;
        UINT checked; // the one mode on afterwards
    };
    // The steps run on one frame, each starting from the mode the last one left. Repeating No Grid
    // Lines or Column Header Lines while it is on falls back to dotted lines, while choosing
    // dotted lines when they are already on leaves them on.
    const Case steps[] = {{ID_PRINT_NO_GRID_LINES, ID_PRINT_NO_GRID_LINES},
                          {ID_PRINT_NO_GRID_LINES, ID_PRINT_DOTTED_LINES},
                          {ID_PRINT_DOTTED_LINES, ID_PRINT_DOTTED_LINES},
                          {ID_PRINT_SOLID_LINES, ID_PRINT_SOLID_LINES},
                          {ID_PRINT_COL_LINES, ID_PRINT_COL_LINES},
                          {ID_PRINT_COL_HEADER_LINES, ID_PRINT_COL_HEADER_LINES},
                          {ID_PRINT_COL_HEADER_LINES, ID_PRINT_DOTTED_LINES}};
    const UINT modes[] = {ID_PRINT_DOTTED_LINES, ID_PRINT_SOLID_LINES, ID_PRINT_COL_HEADER_LINES,
                          ID_PRINT_COL_LINES, ID_PRINT_NO_GRID_LINES};
    for (const Case &step : steps) {
        SCOPED_TRACE(step.command);
        m_frame->OnCommand(step.command);
        // Every mode is compared, not just the expected one, so a mode left on beside it fails the
        // step.
        for (const UINT mode : modes)
            EXPECT_EQ(m_frame->IsCommandChecked(mode), mode == step.checked) << mode;
    }
}

TEST_F(MainFrameTest, FormCommandsTestTheRightAndReportATemplateWithoutItsFactory) {
    // Has to come before AddDocTemplate: a template takes up its factory when it is added, as the
    // next test shows by unregistering afterwards.
    CMultiDocTemplate::UnregisterFactory(IDR_SUPPLIERS_TEMPLATE);
    m_app->Forms().SetTemplateOfSlot(
        SLOT_SUPPLIERS,
        m_app->Forms().AddDocTemplate(IDR_SUPPLIERS_TEMPLATE, QStringLiteral("Suppliers form")));
    Host().AnswerBox(IDOK);
    m_frame->OnCommand(ID_FORM_SUPPLIERS);
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_TRUE(Host().Boxes().at(0).text.startsWith(QStringLiteral("Internal error:")));
    EXPECT_TRUE(Host().Boxes().at(0).text.contains(QStringLiteral("the factory of the Suppliers form")));
    // The failed attempt must not leave the slot marked open.
    EXPECT_FALSE(m_app->Forms().IsOpen(SLOT_SUPPLIERS));

    // Without the open right the refusal notice comes instead, and the command stays enabled.
    m_app->Security().SetAccessControl(true);
    m_app->Security().SetRights(SLOT_SUPPLIERS, QStringLiteral("ECD"));
    // The refusal is a dialog, not a message box, so it needs a driver that presses its button
    // rather than a queued box answer.
    Host().DriveDialog([](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("OK")); });
    m_frame->OnCommand(ID_FORM_SUPPLIERS);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FORM_SUPPLIERS));
}

TEST_F(MainFrameTest, FormOpensThroughItsTemplateOnceAtATime) {
    int opened = 0;
    QObject document;
    // The factory counts its calls and hands back a plain object, so no real form is built. The
    // path is empty because a form command opens no file.
    CMultiDocTemplate::RegisterFactory(IDR_CUSTOMERS_TEMPLATE,
                                       [&opened, &document](CMultiDocTemplate &, const QString &path) {
                                           EXPECT_TRUE(path.isEmpty());
                                           ++opened;
                                           return &document;
                                       });
    m_app->Forms().SetTemplateOfSlot(
        SLOT_CUSTOMERS,
        m_app->Forms().AddDocTemplate(IDR_CUSTOMERS_TEMPLATE, QStringLiteral("Customers form")));
    // The template added above still works after this, so removing the registration only affects
    // templates added later and leaves none behind for other tests.
    CMultiDocTemplate::UnregisterFactory(IDR_CUSTOMERS_TEMPLATE);
    m_app->Session().SetTitleSuffix(QStringLiteral(" - sampledb.mdb"));
    m_frame->setWindowTitle(ApplicationTitle());
    m_frame->OnCommand(ID_FORM_CUSTOMERS);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(m_app->Forms().IsOpen(SLOT_CUSTOMERS));
    EXPECT_EQ(m_app->Forms().OpeningForm(), FORM_CUSTOMERS);
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Zarvo Orders System - sampledb.mdb"));
    // The command is disabled while the form is open. It is then sent regardless, and the factory
    // must still not run a second time.
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FORM_CUSTOMERS));
    m_frame->OnCommand(ID_FORM_CUSTOMERS);
    EXPECT_EQ(opened, 1);
}

TEST_F(MainFrameTest, SecurityCommandsAreRefusedWhileFormsAreOpen) {
    // Marks the slot open without building a form; the flag alone is enough for the refusal.
    m_app->Forms().SetOpen(SLOT_SHIPPERS, true);
    // One answer for each of the two commands below.
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDOK);
    m_frame->OnCommand(ID_SETUP_PASSWORDS);
    m_frame->OnCommand(ID_SETUP_ACCESS_CONTROL);
    for (const auto &box : Host().Boxes()) {
        EXPECT_EQ(box.text, QStringLiteral(
                                "Some database forms are open !!\nClose all the forms before continuing !!"));
        EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
    }
}

TEST_F(MainFrameTest, TitleKeepsOneDatabaseSuffix) {
    // The title already ends with the suffix, so the update adds no second one. In the next step
    // it does not, and the suffix is appended after "Customers".
    m_app->Session().SetTitleSuffix(QStringLiteral(" - ordersdb.mdb"));
    m_frame->setWindowTitle(QStringLiteral("Zarvo Orders System - ordersdb.mdb"));
    m_app->UpdateMainTitle();
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Zarvo Orders System - ordersdb.mdb"));
    m_frame->setWindowTitle(QStringLiteral("Zarvo Orders System - Customers"));
    m_app->UpdateMainTitle();
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Zarvo Orders System - Customers - ordersdb.mdb"));
    // An update with the suffix cleared leaves the title alone: the suffix appended earlier is not
    // taken off.
    m_app->Session().SetTitleSuffix({});
    m_app->UpdateMainTitle();
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Zarvo Orders System - Customers - ordersdb.mdb"));
}

TEST_F(MainFrameTest, PrintColumnNamesLeaveTableIdOut) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("names.mdb")));
    // Index 0 is the sequence column and the table's own columns follow from 1. Products fills 1
    // to 4 here, so 5 and everything checked beyond it stays empty.
    QString names[kPrintWidthCols];
    ASSERT_TRUE(m_frame->GetPrintColumnNames(QStringLiteral("Products"), names));
    EXPECT_EQ(names[0], QStringLiteral("Seq"));
    EXPECT_EQ(names[1], QStringLiteral("ProdID"));
    EXPECT_EQ(names[4], QStringLiteral("CategoryName"));
    EXPECT_EQ(names[5], QString());
    EXPECT_EQ(names[20], QString());
}

// The table's name reaches the statement quoted, as every name does.
TEST_F(MainFrameTest, PrintColumnNamesReadTheTableByItsQuotedName) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("quoted.mdb")));
    // Tracing belongs to a connection, so it is set on the session's own, the one the column names
    // are read through.
    sqlite3 *handle = m_app->Session().Database()->Connection().Handle();
    std::vector<std::string> statements;
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void *log, void *statement, void *) {
            static_cast<std::vector<std::string> *>(log)->push_back(
                sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
            return 0;
        },
        &statements);
    QString names[kPrintWidthCols];
    const bool read = m_frame->GetPrintColumnNames(QStringLiteral("Products"), names);
    // Tracing stops before the assertion, which may return early: the callback must not outlive
    // the vector it writes to.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    ASSERT_TRUE(read);
    int quoted = 0;
    for (const std::string &statement : statements) {
        EXPECT_EQ(statement.find("FROM Products"), std::string::npos) << statement;
        // Adds 1 for each statement that holds the quoted name. The final check needs at least
        // one, so an empty log cannot pass.
        quoted += statement.find("FROM \"Products\"") != std::string::npos;
    }
    EXPECT_GT(quoted, 0);
}

TEST_F(MainFrameTest, ReconfigurationNeedsTheMainFrameAndTheEditor) {
    // The hook double answers true and records the slot it was called with.
    m_hooks.SetReconfigureAnswer(true);
    EXPECT_TRUE(m_app->ReconfigureTable(SLOT_EMPLOYEES));
    EXPECT_EQ(m_hooks.Reconfigured(), std::vector<int>{SLOT_EMPLOYEES});
    // Without a main window the call fails before it reaches the hook, so the record stays at one
    // entry. The fixture deletes the frame through m_frame, so clearing this pointer loses
    // nothing.
    m_app->m_pMainWnd = nullptr;
    EXPECT_FALSE(m_app->ReconfigureTable(SLOT_EMPLOYEES));
    EXPECT_EQ(m_hooks.Reconfigured().size(), 1u);
}

// An empty hook is a fault of the build: met at run time it is reported as an internal error that names
// it, and nothing is done as though it had worked.
TEST_F(MainFrameTest, AnEmptyHookMetAtRunTimeIsReportedAsAnInternalError) {
    // The text the error must contain, how to take the hook away, and the call that then meets the
    // gap.
    struct Case {
        const char *hook;
        std::function<void(CoreHooks &)> empty;
        std::function<void(MainFrameTest &)> use;
    };
    // Plain hooks are set to null and command handlers are erased from their map. The last row
    // removes nothing, because the fixture has no report template to begin with.
    const Case cases[] = {
        {"runPageSetup", [](CoreHooks &h) { h.runPageSetup = nullptr; },
         [](MainFrameTest &t) { t.m_frame->OnCommand(ID_FILE_PAGE_SETUP); }},
        {"reconfigureTable", [](CoreHooks &h) { h.reconfigureTable = nullptr; },
         [](MainFrameTest &t) { EXPECT_FALSE(t.m_app->ReconfigureTable(SLOT_EMPLOYEES)); }},
        {"printList", [](CoreHooks &h) { h.printList = nullptr; },
         [](MainFrameTest &t) { t.m_frame->PrintList(nullptr, nullptr); }},
        {"pasteIntoReport", [](CoreHooks &h) { h.pasteIntoReport = nullptr; },
         [](MainFrameTest &t) { t.m_frame->PasteIntoReport(); }},
        {"getReportDocument", [](CoreHooks &h) { h.getReportDocument = nullptr; },
         [](MainFrameTest &t) { EXPECT_EQ(t.m_frame->GetReportDocument(), nullptr); }},
        {"command Setup Form Sizes", [](CoreHooks &h) { h.commands.erase(ID_SETUP_FORM_SIZES); },
         [](MainFrameTest &t) { t.m_frame->OnCommand(ID_SETUP_FORM_SIZES); }},
        {"command Save", [](CoreHooks &h) { h.commands.erase(ID_FILE_SAVE); },
         [](MainFrameTest &t) { t.m_frame->OnCommand(ID_FILE_SAVE); }},
        {"the report template", [](CoreHooks &) {},
         [](MainFrameTest &t) { t.m_frame->OnCommand(ID_FILE_NEW); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hook);
        // Forgets the previous case's boxes, so the count of one below belongs to this case alone.
        Host().Reset();
        const CoreHooks saved = GetCoreHooks();
        c.empty(GetCoreHooks());
        Host().AnswerBox(IDOK);
        c.use(*this);
        // Restored before the fatal checks, so a failing case does not leave the hook empty for
        // the tests after it.
        GetCoreHooks() = saved;
        ASSERT_EQ(Host().Boxes().size(), 1u);
        const QString text = Host().Boxes().at(0).text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Internal error:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.hook))) << text.toStdString();
        EXPECT_EQ(Host().Boxes().at(0).icon, MB_ICONSTOP);
        // The queued OK must have been used.
        Host().CheckAllAnswersUsed();
    }
}

// Uses no fixture, since InitInstance has to create the main window itself. The directory is
// declared first and so destroyed last, after the application that has files open in it.
TEST(DesktopSmoke, MainFrameComesUpOverTheSampleDatabase) {
    QTemporaryDir dir;
    const CoreHookDoubles hooks;
    COrdersApp app;
    app.Session().SetDefaultDatabasePaths({dir.filePath(QStringLiteral("RORudovu/Ordersdb/Sampledb.mdb"))});
    app.Session().SetTemplatePath(dir.filePath(QStringLiteral("Template.mdb")));
    // The folders must exist before the sample database is written into them.
    QDir().mkpath(dir.filePath(QStringLiteral("RORudovu/Ordersdb")));
    DatabaseBuilder::WriteSample(app.Session().DefaultDatabasePaths()[0]);
    // Queued before the start, because InitInstance shows a dialog that waits for Continue.
    Host().DriveDialog([](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("Continue")); });
    ASSERT_TRUE(app.InitInstance());
    auto *frame = dynamic_cast<CMainFrame *>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The title shows the file name in lower case: Sampledb.mdb on disk appears as sampledb.mdb.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zarvo Orders System - sampledb.mdb"));
    EXPECT_TRUE(frame->m_wndToolBar->isVisible());
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_SETUP_FORM_SIZES));
    EXPECT_FALSE(frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
    for (int slot = 0; slot < kAppTableCount; ++slot)
        EXPECT_FALSE(app.Scheme().TableName(slot).isEmpty()) << slot;
    // The button bitmaps live from InitInstance to ExitInstance: the first is present here and
    // null after the exit.
    EXPECT_EQ(app.ButtonFaces().Bitmap(0) != nullptr, true);
    frame->close();
    app.ExitInstance();
    EXPECT_EQ(app.ButtonFaces().Bitmap(0), nullptr);
}
