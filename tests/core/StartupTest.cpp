/*
 * Runs the application's start-up and exit against database files on disk, with the user's answers
 * scripted in advance. A test first puts files in place and queues the answers, because
 * InitInstance opens its dialogs and boxes itself and takes the answers while it runs. It then
 * looks at what the host recorded, at the session in m_app and at the files. The scripted host is
 * one shared instance and the settings file outlives an application object, so a second
 * application starts from what the first one left there.
 */
#include "CoreFixture.h"

#include "DatabaseBuilder.h"
#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/SecurityFile.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/os/ShellFileType.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace {

ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// Queues the press for a dialog that has yet to open. The name is captured by value because the
// lambda runs later, inside InitInstance, when this function's locals are gone.
void Press(const char *button) {
    const QString name = QString::fromLatin1(button);
    Host().DriveDialog([name](QDialog &dialog) { PressInDialog(dialog, name); });
}

class StartupTest : public CoreTest {
public:
    StartupTest() {
        m_app->Session().SetTemplatePath(Path(QStringLiteral("Template.mdb")));
        DatabaseBuilder::WriteTemplate(m_app->Session().TemplatePath());
    }

    // Asks the application currently in m_app, so the same index can name another file once m_app
    // has been replaced.
    QString Default(int index) const { return m_app->Session().DefaultDatabasePaths()[index]; }

    // Turns the absolute default path into one relative to the fixture's directory, as
    // MakeWorkingDatabase is given it: in scenario 1, index 1 becomes 1/home/Sampledb.mdb. The
    // folder is made first because it may not exist yet.
    QString MakeDefault(int index, const COleVariant &appPassword = COleVariant::Null()) {
        QDir().mkpath(QFileInfo(Default(index)).path());
        const QString relative = QDir(m_dir.path()).relativeFilePath(Default(index));
        return MakeWorkingDatabase(relative, appPassword);
    }

    QStringList BoxTexts() const {
        QStringList texts;
        for (const auto &box : Host().Boxes())
            texts << box.text;
        return texts;
    }
};

} // namespace

TEST_F(StartupTest, StartUpScenarios) {
    // One start: arrange runs once the new application has its paths, started is the result
    // expected of InitInstance, and check runs before ExitInstance.
    struct Case {
        const char *name;
        std::function<void(StartupTest &)> arrange;
        bool started;
        std::function<void(StartupTest &)> check;
    };
    const Case cases[] = {
        {"nothing anywhere: the notice, the file dialog, the offer of a new database",
         [](StartupTest &) {
             Press("Continue");
             Press("OK");
             Host().AnswerFileDialog(std::nullopt);
             Press("Cancel");
         },
         false,
         [](StartupTest &t) {
             // Index 0 is the start-up screen, so the notice is 1 and the offer of a new database
             // is 2. The notice counts as a dialog, which leaves the list of boxes empty.
             EXPECT_EQ(Host().Dialogs().at(1), ApplicationTitle());
             EXPECT_EQ(Host().Dialogs().at(2), QStringLiteral("Create a New Database From Template"));
             EXPECT_EQ(Host().FileDialogs().at(0).defaultExt, QStringLiteral(".mdb"));
             EXPECT_TRUE(Host().FileDialogs().at(0).filter.startsWith(
                 QStringLiteral("Zarvo Orders SQLite Files (ordersdb.mdb)|ordersdb.mdb|")));
             EXPECT_TRUE(t.BoxTexts().isEmpty());
         }},
        {"the first default that exists",
         [](StartupTest &t) {
             t.MakeDefault(1);
             Press("Continue");
         },
         true,
         [](StartupTest &t) {
             EXPECT_EQ(t.m_app->Session().DbPath(), t.Default(1));
             EXPECT_EQ(t.m_app->m_pMainWnd->windowTitle(),
                       QStringLiteral("Zarvo Orders System - sampledb.mdb"));
             EXPECT_TRUE(t.m_app->Session().Database()->IsOpen());
             EXPECT_TRUE(t.m_app->Scheme().AreTableRolesMapped());
             EXPECT_TRUE(t.BoxTexts().isEmpty());
             EXPECT_EQ(t.m_hooks.Opened(), std::vector<UINT>{IDR_SUPPLIERS_TEMPLATE});
             EXPECT_EQ(SecurityFile::ParseRecord([&] {
                           QFile file(t.m_app->Session().SecPath());
                           return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                       }()),
                       QString());
             EXPECT_TRUE(QFile::exists(t.m_app->Session().PdbPath()));
         }},
        {"the template chosen",
         [](StartupTest &t) {
             Press("Continue");
             Press("OK");
             // The fixture wrote this file, so it is refused for being the template, not for being
             // unreadable. Start-up ends after the box, whereas the invalid file of the next
             // scenario brings the file dialog back.
             Host().AnswerFileDialog(t.m_app->Session().TemplatePath());
             Host().AnswerBox(IDOK);
         },
         false,
         [](StartupTest &t) {
             EXPECT_EQ(
                 t.BoxTexts(),
                 QStringList{QStringLiteral(
                     "Cannot open TEMPLATE !!\nSelect another database file, or create a new database !!")});
         }},
        {"a file that is not a database, then Cancel",
         [](StartupTest &t) {
             Press("Continue");
             Press("OK");
             Host().AnswerFileDialog(t.Path(QStringLiteral("notes.txt")));
             Host().AnswerBox(IDOK);
             Host().AnswerFileDialog(std::nullopt);
             Press("Cancel");
         },
         false,
         [](StartupTest &t) {
             EXPECT_EQ(t.BoxTexts(),
                       QStringList{QStringLiteral("Not a valid Database file for this version !!")});
             // The notice comes only once.
             EXPECT_EQ(Host().Dialogs().size(), 3u);
         }},
        {"a security file that does not match the database",
         [](StartupTest &t) {
             const QString path = t.Default(0);
             QDir().mkpath(QFileInfo(path).path());
             // Built by hand so that the two passwords differ: the database gets "right", while
             // the security file beside it, named after the database, holds "wrong", and the open
             // is refused.
             FixtureDatabase(path, QStringLiteral("right"))
                 .SecurityTables(COleVariant::Null(), false)
                 .ApplicationTables();
             SecurityFile::WriteRecordFile(QFileInfo(path).path() + QStringLiteral("/Sampledb.sec"),
                                           SecurityFile::BuildRecord(QStringLiteral("wrong")));
             Press("Continue");
             Host().AnswerBox(IDCANCEL);
         },
         false,
         [](StartupTest &t) {
             // One refusal, one box: the login that follows does not ask again.
             ASSERT_EQ(t.BoxTexts().size(), 1);
             EXPECT_TRUE(t.BoxTexts().front().startsWith(
                 QStringLiteral("Could not open the SQLite database files !!")));
             EXPECT_EQ(Host().Boxes().front().buttons, MB_OKCANCEL);
         }},
        {"an empty database file, then Cancel",
         [](StartupTest &t) {
             QDir().mkpath(QFileInfo(t.Default(0)).path());
             // Opening for writing creates a file of zero bytes, and the temporary QFile closes it
             // before start-up looks at it.
             QFile(t.Default(0)).open(QIODevice::WriteOnly);
             Press("Continue");
             Host().AnswerBox(IDCANCEL);
         },
         false,
         [](StartupTest &t) {
             ASSERT_EQ(t.BoxTexts().size(), 1);
             EXPECT_TRUE(t.BoxTexts().front().contains(QLatin1String("is empty")));
         }},
        {"a damaged database file, not read-only, then Cancel",
         [](StartupTest &t) {
             DamageTable(t.MakeDefault(0), "PASSWORD");
             Press("Continue");
             // The order matters: No refuses the read-only offer, which leads to the failure box,
             // and Cancel ends the start there.
             Host().AnswerBox(IDNO);
             Host().AnswerBox(IDCANCEL);
         },
         false,
         [](StartupTest &t) {
             ASSERT_EQ(t.BoxTexts().size(), 2);
             EXPECT_TRUE(t.BoxTexts()[0].contains(QLatin1String("open it read-only")));
             EXPECT_TRUE(
                 t.BoxTexts()[1].startsWith(QLatin1String("Could not open the SQLite database files")));
         }},
        {"four wrong application passwords",
         [](StartupTest &t) {
             t.MakeDefault(0, COleVariant(PasswordVerifier::Make(QStringLiteral("secret"))));
             Press("Continue");
             AnswerPasswordPrompt(
                 {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 4);
         },
         false,
         [](StartupTest &t) { EXPECT_EQ(t.BoxTexts().count(QStringLiteral("Invalid Password !!")), 4); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The host outlives a row; without the reset, boxes and dialogs of earlier rows would
        // shift the indexes and counts that the checks use.
        Host().Reset();
        m_app = std::make_unique<COrdersApp>();
        // The distance from the start of the table is the row number, which gives the row its own
        // folders: row 1 looks in 1/data, 1/home and 1/opt. A database made for one row is
        // therefore not found by another.
        m_app->Session().SetDefaultDatabasePaths(
            {Path(QStringLiteral("%1/data/Sampledb.mdb").arg(&c - cases)),
             Path(QStringLiteral("%1/home/Sampledb.mdb").arg(&c - cases)),
             Path(QStringLiteral("%1/opt/Sampledb.mdb").arg(&c - cases))});
        m_app->Session().SetTemplatePath(Path(QStringLiteral("Template.mdb")));
        // Has to follow the path settings, because the lambdas read Default and TemplatePath from
        // the new session.
        c.arrange(*this);
        EXPECT_EQ(m_app->InitInstance(), c.started);
        c.check(*this);
        // No frame has been closed up to here, so no placement may be stored, neither by this
        // start nor by the exits of earlier rows.
        EXPECT_EQ(SettingsFileText().contains(QStringLiteral("FrameWndPos")), false);
        m_app->ExitInstance();
        // An answer left over means that an expected dialog or box did not come.
        Host().CheckAllAnswersUsed();
    }
}

TEST_F(StartupTest, ExitOnTheStartUpScreenTouchesNothing) {
    const QString path = MakeDefault(0);
    const QDateTime modified = QFileInfo(path).lastModified();
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    Press("Exit");
    EXPECT_FALSE(m_app->InitInstance());
    m_app->ExitInstance();
    EXPECT_EQ(SettingsFileText(), QString());
    // Time and bytes complement each other: rewriting the same bytes changes the time, while a
    // change within the clock's resolution shows only in the bytes.
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFile::exists(QFileInfo(path).path() + QStringLiteral("/Sampledb.sec")));
}

// While the start-up screen waits, the button faces and the toolbar's pictures are drawn one at each turn
// of its event loop, so the screen answers the user between two; a user who reads it gets them all drawn
// and the drawing stops.
TEST_F(StartupTest, TheStartUpScreenDrawsThePicturesOneATurnWhileItWaits) {
    MakeDefault(0);
    // The flags start with the values that fail, so the test cannot pass if the dialog's script
    // does not run.
    bool allAtTheFirstTurn = true;
    bool stillDrawing = true;
    bool allWhileWaiting = false;
    Host().DriveDialog([&](QDialog &dialog) {
        QCoreApplication::processEvents();
        // DrawNext draws one picture and returns whether there was one left to draw. True after a
        // single turn means that the pictures were not drawn all at once.
        allAtTheFirstTurn = !m_app->ButtonFaces().DrawNext();
        const auto *drawing = dialog.findChild<QTimer *>();
        // The drawing timer is a child of the dialog and stops when nothing is left. The limit of
        // 200 turns makes a timer that keeps running a failed expectation instead of a hang.
        for (int turn = 0; turn < 200 && drawing && drawing->isActive(); ++turn)
            QCoreApplication::processEvents();
        stillDrawing = drawing && drawing->isActive();
        allWhileWaiting = !m_app->ButtonFaces().DrawNext();
        PressInDialog(dialog, QStringLiteral("Continue"));
    });
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_FALSE(allAtTheFirstTurn);
    EXPECT_FALSE(stillDrawing);
    EXPECT_TRUE(allWhileWaiting);
    m_app->ExitInstance();
}

namespace {

QStringList ReportFileTypePaths() {
    ShellFileType type;
    // The application under test runs inside the test program, so the paths are worked out from
    // the test's own executable.
    type.executable = QCoreApplication::applicationFilePath();
    return ShellFileTypePaths(type);
}

bool AllExist(const QStringList &paths) {
    return std::all_of(paths.begin(), paths.end(), [](const QString &path) { return QFile::exists(path); });
}

} // namespace

// The desktop's report file type is written after start-up, not while the user waits for the first
// form: not yet when start-up returns, then once the event loop has run for a moment.
TEST_F(StartupTest, TheReportFileTypeIsRegisteredAfterStartUpNotDuringIt) {
    const QStringList paths = ReportFileTypePaths();
    // Files left by an earlier run would break the check after start-up and satisfy the wait that
    // follows it.
    for (const QString &path : paths)
        QFile::remove(path);
    MakeDefault(0);
    Press("Continue");
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_FALSE(std::any_of(paths.begin(), paths.end(), [](const QString &path) {
        return QFile::exists(path);
    })) << "start-up waited for the registration";
    QElapsedTimer clock;
    clock.start();
    // The registration needs the event loop to turn, so the wait processes events. It ends as soon
    // as the last path exists, or after 10 seconds with a failed expectation.
    while (!AllExist(paths) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(AllExist(paths)) << paths.join(QLatin1Char(' ')).toStdString();
    m_app->ExitInstance();
}

// A run that ends before the registration began, at the start-up screen or at once after start-up,
// registers at exit.
TEST_F(StartupTest, TheReportFileTypeIsRegisteredAtExitWhenItHadNotBegun) {
    const QStringList paths = ReportFileTypePaths();
    MakeDefault(0);
    const QStringList defaults = m_app->Session().DefaultDatabasePaths();
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "exit after start-up" : "exit at the start-up screen");
        for (const QString &path : paths)
            QFile::remove(path);
        m_app = std::make_unique<COrdersApp>();
        m_app->Session().SetDefaultDatabasePaths(defaults);
        m_app->Session().SetTemplatePath(Path(QStringLiteral("Template.mdb")));
        Press(continued ? "Continue" : "Exit");
        EXPECT_EQ(m_app->InitInstance(), continued);
        // No events are processed between InitInstance and this call, so a registration put off
        // until after start-up has not had its turn and falls to ExitInstance.
        m_app->ExitInstance();
        EXPECT_TRUE(AllExist(paths)) << paths.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(StartupTest, CleanCloseWritesThePlacementAndTheNextStartRestoresIt) {
    MakeDefault(0);
    Press("Continue");
    ASSERT_TRUE(m_app->InitInstance());
    m_app->m_pMainWnd->setGeometry(30, 40, 700, 500);
    // Closing the window is what stores the placement, so the geometry has to be set before it.
    m_app->m_pMainWnd->close();
    m_app->ExitInstance();
    const QString settings = SettingsFileText();
    EXPECT_TRUE(settings.contains(QStringLiteral("FrameWndPos")));
    EXPECT_TRUE(settings.contains(QStringLiteral("SelectedDBPath=") + Default(0)));
    EXPECT_TRUE(settings.contains(QStringLiteral("[sampledbWidthSel]")));

    const QString used = Default(0);
    // This application is not given the default paths, so the database it finds has to come from
    // SelectedDBPath in the settings.
    m_app = std::make_unique<COrdersApp>();
    m_app->Session().SetTemplatePath(Path(QStringLiteral("Template.mdb")));
    Press("Continue");
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->Session().DbPath(), used);
    EXPECT_EQ(m_app->m_pMainWnd->geometry().size(), QSize(700, 500));
    m_app->ExitInstance();
}

// A hook or a template factory no subsystem filled is a fault of the build: start-up names each in one
// internal-error box (and the log), and the program still comes up.
TEST_F(StartupTest, AnEmptyHookAndAMissingFactoryAreReportedAtStartUp) {
    MakeDefault(0);
    // Three kinds of gap are made before the start: a null function, a missing command entry and
    // an unregistered form factory. One box has to name them all, so one answer is queued.
    GetCoreHooks().reconfigureTable = nullptr;
    GetCoreHooks().commands.erase(ID_CONFIG_DATABASE);
    CMultiDocTemplate::UnregisterFactory(IDR_ORDERS_TEMPLATE);
    Host().AnswerBox(IDOK);
    Press("Continue");
    EXPECT_TRUE(m_app->InitInstance());
    ASSERT_EQ(Host().Boxes().size(), 1u);
    const QString text = Host().Boxes().at(0).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Internal error:"))) << text.toStdString();
    for (const char *part :
         {"reconfigureTable", "command Config Database", "the factory of the Orders Received form"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
    EXPECT_EQ(Host().Boxes().at(0).icon, MB_ICONSTOP);
    EXPECT_EQ(m_hooks.Opened(), std::vector<UINT>{IDR_SUPPLIERS_TEMPLATE});
    m_app->ExitInstance();
}

// Another SQLite client holding the file locked through the start: the file is told as locked, never as
// damaged, and the user may try it again.
TEST_F(StartupTest, ALockedDatabaseIsToldAsLockedAndMayBeTriedAgain) {
    const QString path = MakeDefault(0);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would hold nothing until the first read or
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Press("Continue");
    // OK tries the same file again and meets the lock a second time, then Cancel gives up, which
    // makes the two boxes counted below.
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDCANCEL);
    EXPECT_FALSE(m_app->InitInstance());
    // Released before the ASSERT that follows, because a failed ASSERT leaves the function and
    // would skip the clean-up.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(BoxTexts().size(), 2);
    for (const QString &text : BoxTexts()) {
        EXPECT_TRUE(text.contains(QLatin1String("locked by another user's change"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("damaged"))) << text.toStdString();
    }
    EXPECT_EQ(Host().Boxes().front().buttons, MB_OKCANCEL);
    m_app->ExitInstance();
}
