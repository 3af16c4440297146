/*
 * Checks how the program hands work to the desktop: help pages, web addresses, the character map
 * and mail. Addresses passed to QDesktopServices are caught by a handler, while outside programs
 * are replaced by small shell scripts in a temporary folder that PATH points to. The scripts leave
 * marker files or end with a chosen status, and message boxes go to ScriptedUiHost, which needs
 * its answer before the call that shows the box. Where a QProcess is watched, a test waits for it
 * and then delivers deferred deletions by hand, since no event loop runs. The last pair of tests
 * starts this same program again as a child to see what happens when it quits during a hand-off.
 */
#include "platform/os/CharacterMap.h"
#include "platform/os/DesktopOpener.h"
#include "platform/os/Help.h"
#include "platform/os/Hyperlink.h"
#include "platform/os/MailClient.h"
#include "platform/os/WindowHelp.h"

#include "ScopedEnvironment.h"
#include "ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {

// Takes the URLs the services hand to the desktop, so that no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so the slot must stay invokable and be called open. While
    // it is registered, openUrl for these schemes ends in the list opened.
    explicit UrlCatcher(const QStringList &schemes) : m_schemes(schemes) {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are global to the process, so they are taken back here and a later test can
    // register its own for the same schemes.
    ~UrlCatcher() override {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    QStringList m_schemes;
};

// Creates the parent folders as needed and overwrites an existing file. Without permissions given,
// the file keeps the mode it was created with.
void WriteFile(const QString &path, const QByteArray &content, QFile::Permissions permissions = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    // Closed before the mode is set, so the content is written out and a script is no longer open
    // for writing when it is run; Linux refuses to execute a file that is.
    file.close();
    if (permissions) {
        ASSERT_TRUE(file.setPermissions(permissions));
    }
}

// Gives each test its own empty data folders and catches the file addresses that help pages are
// opened with. The tests write pages below HelpFolder to stand for installed help.
class HelpTest : public ::testing::Test {
protected:
    // Worked out at each call from XDG_DATA_HOME, so it lies in the temporary folder as long as
    // m_dataHome is alive. The slash at the end lets a page name be appended directly.
    QString HelpFolder() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/help/";
    }

    // Must stay declared before the two environment members: their initialisers take paths from
    // it, and it is destroyed after them.
    QTemporaryDir m_data;
    ScopedEnvironment m_dataHome{"XDG_DATA_HOME", m_data.filePath("home").toLocal8Bit()};
    // Points the system-wide data folders at a place without help, so that pages installed on the
    // machine can't be found in their stead.
    ScopedEnvironment m_dataDirs{"XDG_DATA_DIRS", m_data.filePath("system").toLocal8Bit()};
    UrlCatcher m_browser{{"file"}};
};

TEST_F(HelpTest, WithoutHelpTheUserIsToldSo) {
    // Queued beforehand, because the box is shown and answered inside WinHelp.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(WinHelp(98418));
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes()[0].text.contains("not installed"));
    EXPECT_TRUE(m_browser.opened.isEmpty());
}

TEST_F(HelpTest, AContextOpensItsPageOrElseTheContents) {
    WriteFile(HelpFolder() + "98418.html", "<p>Customers</p>");
    WriteFile(HelpFolder() + "index.html", "<p>Contents</p>");
    struct Case {
        UINT data;
        UINT command;
        const char *page;
    };
    // 98418 has a page of its own, 98444 has none and falls back to the contents, and HELP_FINDER
    // goes to the contents although a page for its number exists.
    const Case cases[] = {
        {98418, HELP_CONTEXT, "98418.html"},
        {98444, HELP_CONTEXT, "index.html"},
        {98418, HELP_FINDER, "index.html"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        m_browser.opened.clear();
        EXPECT_TRUE(WinHelp(c.data, c.command));
        ASSERT_EQ(m_browser.opened.size(), 1);
        EXPECT_EQ(m_browser.opened[0], QUrl::fromLocalFile(HelpFolder() + c.page));
    }
}

// A window's help, by the page it names (at its section) or else its own Help button; the contents,
// without the section of a page that is missing, when it has neither.
TEST_F(HelpTest, AWindowOpensThePageItNamesOrWhatItsHelpButtonOpens) {
    WriteFile(HelpFolder() + "report.html", "<h2 id=\"mail\">Mail</h2>");
    WriteFile(HelpFolder() + "index.html", "<p>Contents</p>");
    QWidget named;
    // Has no help of its own, so the page must be found by going up from the widget to the window
    // that contains it.
    auto *inside = new QLineEdit(&named);
    SetWindowHelp(&named, {"report", "mail"});
    QWidget missing;
    SetWindowHelp(&missing, {"98499", "mail"});
    QDialog withButton;
    auto *help = new QPushButton("&Help", &withButton);
    int pressed = 0;
    QObject::connect(help, &QPushButton::clicked, [&pressed] { ++pressed; });
    QWidget plain;
    QUrl mail = QUrl::fromLocalFile(HelpFolder() + "report.html");
    // The section is set separately, because fromLocalFile takes a # in its argument as part of
    // the file name.
    mail.setFragment("mail");
    const QUrl contents = QUrl::fromLocalFile(HelpFolder() + "index.html");
    struct Case {
        const char *what;
        QWidget *widget;
        QList<QUrl> opened;
        int pressed;
    };
    // The button case expects one press and no address, so a press must replace the opening of the
    // contents and not come on top of it.
    const Case cases[] = {
        {"a widget inside a window that names its page", inside, {mail}, 0},
        {"a page that is missing", &missing, {contents}, 0},
        {"a dialog with a Help button", &withButton, {}, 1},
        {"a window without either", &plain, {contents}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_browser.opened.clear();
        // The list and the counter are shared by the cases and start afresh for each.
        pressed = 0;
        ShowWindowHelp(c.widget);
        EXPECT_EQ(m_browser.opened, c.opened);
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(HelpTest, AnInstalledPageHidesTheOneShippedBesideTheProgram) {
    const QStringList folders = HelpFolders();
    ASSERT_GE(folders.size(), 2);
    // The folders are listed without a slash at the end, so the one HelpFolder adds is cut off.
    EXPECT_EQ(folders.first(), HelpFolder().chopped(1)) << "the user's own data folder comes first";
    EXPECT_EQ(folders.last(), QCoreApplication::applicationDirPath() + "/help");

    QTemporaryDir shipped;
    WriteFile(shipped.filePath("98418.html"), "<p>Shipped customers</p>");
    WriteFile(shipped.filePath("98419.html"), "<p>Shipped suppliers</p>");
    WriteFile(shipped.filePath("index.html"), "<p>Shipped contents</p>");
    WriteFile(HelpFolder() + "98418.html", "<p>Installed customers</p>");
    // The search list is passed in, with the temporary folder in the place of the one beside the
    // program, so no page has to be written next to the test program.
    const QStringList searched{HelpFolder(), shipped.path()};
    struct Case {
        UINT data;
        QString page;
    };
    // 98418 is in both folders and the first one wins; 98419 is found in the second; 98444 is in
    // neither and ends at the contents page, which the second folder alone has.
    const Case cases[] = {
        {98418, HelpFolder() + "98418.html"},
        {98419, shipped.filePath("98419.html")},
        {98444, shipped.filePath("index.html")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        // Compared as files and not as text, so a doubled slash from joining folder and page makes
        // no difference.
        EXPECT_EQ(QFileInfo(FindHelpPage(c.data, HELP_CONTEXT, searched)), QFileInfo(c.page));
    }
}

// Narrows PATH to one temporary folder, so that a character map installed on the machine is not
// found and the tests decide which programs exist.
class CharacterMapTest : public ::testing::Test {
protected:
    // The owner's execute bit is what makes the script count as a program; the default script does
    // nothing and succeeds.
    void AddProgram(const QString &name, const QByteArray &script = "#!/bin/sh\n") {
        WriteFile(m_bin.filePath(name), script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir m_bin;
    ScopedEnvironment m_path{"PATH", m_bin.path().toLocal8Bit()};
};

TEST_F(CharacterMapTest, NoneInstalledTellsTheUser) {
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(StartCharacterMap());
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes()[0].text.contains("gucharmap"));
}

TEST_F(CharacterMapTest, GucharmapComesFirstAndTheProgramRunsDetached) {
    // The script creates a file named after itself with .started added. It uses shell built-ins
    // alone, since PATH holds no folder with the usual commands.
    AddProgram("kcharselect", "#!/bin/sh\n: > \"$0.started\"\n");
    EXPECT_EQ(FindCharacterMap(), m_bin.filePath("kcharselect"));
    // Added while kcharselect is still there, so the next lookup shows which is preferred and not
    // merely which exists.
    AddProgram("gucharmap", "#!/bin/sh\n: > \"$0.started\"\n");
    EXPECT_EQ(FindCharacterMap(), m_bin.filePath("gucharmap"));

    EXPECT_TRUE(StartCharacterMap());
    // The program runs detached and leaves no process object to wait on, so its marker file is
    // polled for up to five seconds.
    const QDeadlineTimer deadline(5000);
    while (!QFileInfo::exists(m_bin.filePath("gucharmap.started")) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(m_bin.filePath("gucharmap.started")));
}

TEST(Hyperlink, OnlyWebAndMailAddressesAreOpened) {
    // The schemes to be refused are caught too: an address let through by mistake is then recorded
    // and fails the test instead of reaching the desktop.
    UrlCatcher browser({"http", "https", "ftp", "mailto", "file", "smb"});
    struct Case {
        const char *target;
        const char *opened; // nullptr: refused
    };
    // A name that starts with www and has no scheme gains http. An address with an accepted scheme
    // passes unchanged, while a local path or a file or smb address is refused.
    const Case cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"ftp://ftp.example.com/list.txt", "ftp://ftp.example.com/list.txt"},
        {"mailto:sales@example.com", "mailto:sales@example.com"},
        {"file:///etc/passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"smb://server/share", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        browser.opened.clear();
        // The result and the catcher are checked together, so a refusal must both return false and
        // open nothing.
        EXPECT_EQ(HlinkSimpleNavigateToString(c.target), c.opened != nullptr);
        if (c.opened) {
            ASSERT_EQ(browser.opened.size(), 1);
            EXPECT_EQ(browser.opened[0].toString(), c.opened);
        } else {
            EXPECT_TRUE(browser.opened.isEmpty());
        }
    }
}

TEST(MailClient, TheRecipientCannotAddHeadersAttachmentsOrOptions) {
    struct Case {
        const char *recipient;
        const char *lastArgument;
    };
    // Characters with a meaning in a mailto address are percent-encoded, so ?attach= becomes
    // %3Fattach%3D and stays part of the recipient. The mailto: prefix keeps a recipient that
    // starts with dashes from being read as an option.
    const Case cases[] = {
        {"sales@example.com", "mailto:sales@example.com"},
        {"a@example.com?attach=/etc/passwd", "mailto:a@example.com%3Fattach%3D%2Fetc%2Fpasswd"},
        {"a@example.com&cc=b@example.com", "mailto:a@example.com%26cc%3Db@example.com"},
        {"--help", "mailto:--help"},
        {"", "/tmp/zv.rtf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.recipient);
        const QStringList arguments =
            MailClientArguments({c.recipient, "Invoice/Statement", "Attention : Ann.\n\n", "/tmp/zv.rtf"});
        // Stops here if the list is too short for the comparisons below. The seven fixed entries
        // are --utf8 and then three options with one value each: 1 + 3 * 2 = 7.
        ASSERT_GE(arguments.size(), 7);
        EXPECT_EQ(arguments.mid(0, 7), QStringList({"--utf8", "--subject", "Invoice/Statement", "--body",
                                                    "Attention : Ann.\n\n", "--attach", "/tmp/zv.rtf"}));
        // The recipient comes after the options, as a single argument.
        EXPECT_EQ(arguments.last(), c.lastArgument);
    }
}

TEST(MailClient, NotOfferedWithoutXdgEmail) {
    QTemporaryDir emptyBin;
    const ScopedEnvironment path("PATH", emptyBin.path().toLocal8Bit());
    EXPECT_TRUE(FindMailClient().isEmpty());
    // The callback is for a client that was started and then failed. Here the false result alone
    // tells the caller, so a call to it fails the test.
    EXPECT_FALSE(StartMailClient({"a@example.com", "Invoice/Statement", "", ""},
                                 [] { ADD_FAILURE() << "nothing was started to fail"; }));
}

TEST(MailClient, AClientThatEndsInFailureIsReported) {
    struct Case {
        const char *script;
        bool failed;
    };
    // Any exit status other than 0 counts as failure, shown with 3 and 4. The last script kills
    // itself, so it ends by a signal and has no exit status to go by; that must be reported as
    // well.
    const Case cases[] = {
        {"#!/bin/sh\nexit 0\n", false},
        {"#!/bin/sh\necho \"xdg-email: no method available for opening '$1'\" >&2\nexit 3\n", true},
        {"#!/bin/sh\nexit 4\n", true},
        {"#!/bin/sh\nkill -9 $$\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        QTemporaryDir bin;
        WriteFile(bin.filePath("xdg-email"), c.script,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const ScopedEnvironment path("PATH", bin.path().toLocal8Bit());
        int failures = 0;
        ASSERT_TRUE(
            StartMailClient({"a@example.com", "Invoice/Statement", "", ""}, [&failures] { ++failures; }));
        // The run is found as a child of the application object. This relies on no earlier run
        // being left there, which the end of each pass checks.
        QProcess *process = QCoreApplication::instance()->findChild<QProcess *>();
        ASSERT_NE(process, nullptr);
        // QProcess emits finished from within this wait, so the callback has run by the time the
        // count is compared. It also keeps failures, captured by reference, alive until then.
        ASSERT_TRUE(process->waitForFinished(5000));
        EXPECT_EQ(failures, c.failed ? 1 : 0);
        // deleteLater takes effect through an event, and no event loop runs here, so the pending
        // deletions are delivered by hand before looking for the process again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QCoreApplication::instance()->findChild<QProcess *>(), nullptr)
            << "the finished run is let go";
    }
}

// The browser is reached through xdg-open, watched: a desktop that has none, or whose xdg-open fails
// after taking the address, says so instead of failing in silence.
TEST(DesktopOpener, AnAddressThatNothingOpensIsReported) {
    struct Case {
        const char *script; // xdg-open; none when null
        const char *address;
        const char *box; // what the box says; none when null
    };
    // A help page is named in the box by its plain path, while a web address has another wording.
    // The last script writes its first argument beside itself, without a line end, so that it can
    // be compared exactly.
    const Case cases[] = {
        {nullptr, "file:///help/index.html", "The help page could not be shown:\n/help/index.html"},
        {"#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
         "file:///help/index.html", "The help page could not be shown:\n/help/index.html"},
        {"#!/bin/sh\nkill -9 $$\n", "https://www.example.com/a%20b", "The address could not be opened:\n"},
        {"#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\n", "https://www.example.com/a%20b", nullptr},
    };
    // Stays alive through all cases: with it in place, openUrl reaches the xdg-open script found
    // on PATH.
    const DesktopOpener opener;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        QTemporaryDir bin;
        if (c.script)
            WriteFile(bin.filePath("xdg-open"), c.script,
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const ScopedEnvironment path("PATH", bin.path().toLocal8Bit());
        ScriptedUiHost &host = ScriptedUiHost::Instance();
        // Boxes add up over the cases, so each case counts from what was there before it.
        const size_t boxesBefore = host.Boxes().size();
        if (c.box)
            host.AnswerBox(IDOK);
        // Expected to be true even where nothing can open the address, since the handler did take
        // it. The box is what tells the user of the failure.
        ASSERT_TRUE(QDesktopServices::openUrl(QUrl(QString::fromLatin1(c.address))));
        // Without an xdg-open there may be no process to wait for. Otherwise the wait lets the
        // finish be handled, and with it the box shown.
        if (QProcess *process = QCoreApplication::instance()->findChild<QProcess *>()) {
            ASSERT_TRUE(process->waitForFinished(5000));
        }
        // Lets the finished process go, so the next case does not find it in place of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(host.Boxes().size(), boxesBefore + (c.box ? 1 : 0));
        if (c.box) {
            // Just the beginning is compared, so the text may go on with more detail.
            EXPECT_TRUE(host.Boxes().back().text.startsWith(QLatin1String(c.box)))
                << host.Boxes().back().text.toStdString();
            continue;
        }
        QFile opened(bin.filePath("opened"));
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
        // The address must arrive still encoded, with %20 and not a space.
        EXPECT_EQ(opened.readAll(), QByteArray(c.address));
    }
}

// Run as a child process by the test below: quits while a hand-off is still running.
TEST(MailClientAtExitChild, QuitsDuringAHandOff) {
    // Set by the parent test alone, so in an ordinary run of all tests this one is skipped.
    const QString bin = qEnvironmentVariable("ZARVO_MAIL_EXIT_CHILD_BIN");
    if (bin.isEmpty())
        GTEST_SKIP() << "only as the child of ARunningHandOffOutlivesTheProgramQuietly";
    // The folder goes in front of the old PATH and does not replace it, because the script needs
    // sleep and touch.
    const ScopedEnvironment path("PATH", (bin + u':').toLocal8Bit() + qgetenv("PATH"));
    // Returns without waiting, so the script is still asleep when the program quits. A call to the
    // callback would leave the file reported-failed for the parent to find.
    EXPECT_TRUE(StartMailClient({"a@example.com", "Invoice/Statement", "", ""},
                                [bin] { QFile(bin + "/reported-failed").open(QIODevice::WriteOnly); }));
}

// xdg-email may still be handing the message over when the program ends: it is neither waited for nor
// ended, and its end is no failed mail.
TEST(MailClientAtExit, ARunningHandOffOutlivesTheProgramQuietly) {
    QTemporaryDir bin;
    // Sleeps for two seconds and then creates handed-over beside itself; that delay is the time in
    // which the child has to be gone.
    WriteFile(bin.filePath("xdg-email"), "#!/bin/sh\nsleep 2\ntouch \"${0%/*}/handed-over\"\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZARVO_MAIL_EXIT_CHILD_BIN", bin.path());
    child.setProcessEnvironment(environment);
    // Starts this same test program with a filter that picks just the child test. The variable set
    // above keeps that test from skipping itself and tells it where the script is.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MailClientAtExitChild.*"});
    ASSERT_TRUE(child.waitForFinished(20000)) << "the program waited for the mail client";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Destroyed while process")) << output.toStdString();
    // Must be checked right after the child ends: the marker appears about two seconds after the
    // start, so finding it already would mean that the child had stayed for it.
    EXPECT_FALSE(QFile::exists(bin.filePath("handed-over"))) << "the program waited for the hand-off";
    // Ten seconds leave ample room for the script's two. The wait also keeps bin from being
    // deleted before the script has written its marker there.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(bin.filePath("handed-over")) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(bin.filePath("handed-over"))) << "the hand-off ended with the program";
    // Looked at after the hand-off has ended or the time is up, so a report made late would be
    // seen as well.
    EXPECT_FALSE(QFile::exists(bin.filePath("reported-failed"))) << "quitting is no failed mail";
}

} // namespace

#include "DesktopServicesTest.moc"
