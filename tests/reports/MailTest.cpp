// Sending a report by e-mail through a recording stand-in for xdg-email.
#include "ScriptedUiHost.h"
#include "StandInMailClient.h"

#include "../platform/os/EntryTimes.h"
#include "../platform/os/ScopedEnvironment.h"
#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/MessageBox.h"
#include "platform/os/MailAttachmentFolder.h"
#include "reports/MailAttachment.h"
#include "reports/MailRecipient.h"
#include "reports/MailableReport.h"
#include "reports/ReportMailer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The fake report and the tests write these bytes and compare them with what the client read, so
// any change on the way to the attachment shows.
const QByteArray kReportText = "{\\rtf1\\ansi Invoice for Alfreds\\par}";

// By default this is a report that was never saved: no path, and modified. A test for a saved
// report sets both fields. The save counter shows whether the mailer asked for a fresh copy or
// used the file already on disk.
class FakeReport : public MailableReport {
public:
    QString MailPathName() const override { return m_strPath; }
    bool MailIsModified() const override { return m_bModified; }
    bool MailSaveCopy(const QString &path) override {
        // Counted before the outcome is decided, so a save that is set to fail is counted too.
        ++m_nSaves;
        if (!m_bSaveWorks)
            return false;
        QFile file(path);
        // A short write counts as a failure. The file is closed when it goes out of scope, so the
        // mailer finds the full text on return.
        return file.open(QIODevice::WriteOnly) && file.write(kReportText) == kReportText.size();
    }

    QString m_strPath;
    bool m_bModified = true;
    bool m_bSaveWorks = true;
    int m_nSaves = 0;
};

void Press(QDialog &dialog, const char *button) {
    ScriptedUiHost::PressButton(dialog, QString::fromLatin1(button));
}

// Dialog 132 with its three fields typed, then OK.
ScriptedUiHost::DialogDriver TypeCustomer(const char *name, const char *address, const char *contact) {
    // The driver runs after this function has returned, so it captures by value. Only the pointers
    // are copied: the texts must live until the dialog opens, as string literals do.
    return [=](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Name"))->setText(QString::fromUtf8(name));
        dialog.findChild<QLineEdit *>(QStringLiteral("Address"))->setText(QString::fromUtf8(address));
        dialog.findChild<QLineEdit *>(QStringLiteral("Contact"))->setText(QString::fromUtf8(contact));
        Press(dialog, "OK");
    };
}

// Each test gets its own application, client and temporary folder. Drivers are used in the order
// they were queued: first the choice of route, then the Customers dialog if that route was taken.
class MailTest : public ::testing::Test {
protected:
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    void ChooseAddressBook() {
        Host().DriveDialog([](QDialog &dialog) { Press(dialog, "Continue"); });
    }
    // This answers only the first dialog. The test must queue a second driver for the Customers
    // dialog that opens next.
    void ChooseCustomers() {
        Host().DriveDialog([](QDialog &dialog) { Press(dialog, "Customers Select"); });
    }

    // No database: the Customers dialog has nothing to open and types addresses only.
    MailTest() { m_app.Session().UseDatabase(nullptr); }

    // SendMail() takes no application argument, yet it changes the mail address and customer held
    // here, so this object must exist before a send.
    COrdersApp m_app;
    StandInMailClient m_client;
    QTemporaryDir m_dir;
};

TEST(MailAttachment, NamesOfTheAttachedFile) {
    struct Case {
        const char *path;
        const char *name;
    };
    // A final .trf in upper or lower case is replaced; any other ending is kept and .rtf is added,
    // so notes.txt becomes notes.txt.rtf. An empty path takes its name from the date and time:
    // 05/03/2007 and 09:41 give 050307 and 0941. Quotes, commas, backslashes, line breaks and the
    // like each become one underscore, while spaces, dots and letters such as ü stay.
    const Case cases[] = {
        {"/srv/reports/May.trf", "May.rtf"},
        {"/srv/reports/May.TRF", "May.rtf"},
        {"/srv/reports/May.Trf", "May.rtf"},
        {"/srv/reports/Monthly", "Monthly.rtf"},
        {"/srv/reports/notes.txt", "notes.txt.rtf"},
        {"/srv/reports/old.trf.bak", "old.trf.bak.rtf"},
        {"", "zv0503070941.rtf"},
        // What a mail client's command line could take for more than the name.
        {"/srv/reports/May', to='x@example.com.trf", "May__ to__x_example.com.rtf"},
        {"/srv/reports/a\\x41,b.trf", "a_x41_b.rtf"},
        {"/srv/reports/line\nbreak$(id).trf", "line_break__id_.rtf"},
        {"/srv/reports/Müller & Söhne.trf", "Müller _ Söhne.rtf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MailAttachment::AttachmentName(QString::fromUtf8(c.path), "05/03/2007", "09:41"),
                  QString::fromUtf8(c.name));
    }
    // The limit of 259 characters includes the extension: the 300 letters are cut to 255 and the
    // four characters of .rtf follow. Cutting after the extension was added would lose it.
    const QString longName = MailAttachment::AttachmentName("/r/" + QString(300, u'x') + ".trf", "", "");
    EXPECT_EQ(longName.size(), 259);
    EXPECT_TRUE(longName.endsWith(".rtf"));
}

TEST(MailRecipient, OnlyPlainAddressesAreTaken) {
    struct Case {
        const char *address;
        bool plain;
    };
    // An accepted address has exactly one @ with text on both sides. A leading hyphen could be
    // read as an option by the command that receives it, and a question mark would start header
    // fields once the address stands behind mailto:. Spaces, tabs, line breaks and control
    // characters are refused wherever they stand.
    const Case cases[] = {
        {"sales@example.com", true},
        {"ann.lee+orders@mail.example.co.za", true},
        {"-oProxyCommand=x@example.com", false},
        {"--help", false},
        {"a@example.com?attach=/etc/passwd", false},
        {"mailto:a@example.com", false},
        {"file:///etc/passwd", false},
        {"a b@example.com", false},
        {"a@example.com\nBcc: b@example.com", false},
        {"a@example.com\t", false},
        {"a\x01@example.com", false},
        {"no-at-sign", false},
        {"@example.com", false},
        {"a@", false},
        {"a@b@example.com", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(MailRecipient::IsPlainAddress(QString::fromLatin1(c.address)), c.plain);
    }
}

TEST_F(MailTest, TheNoteNamesTheCustomerAndTheContact) {
    m_app.Invoicing().SetMailAttachFor(QStringLiteral("Alfreds Futterkiste"));
    m_app.Invoicing().SetMailAttention(QStringLiteral("Maria Anders"));
    const MailMessage message = ReportMailer::BuildMessage(m_app.Invoicing(), "/tmp/a.rtf");
    EXPECT_EQ(message.subject, "Invoice/Statement");
    EXPECT_EQ(message.body,
              "File orders attachment for  : Alfreds Futterkiste.\n\nAttention : Maria Anders.\n\n");
    // Without a customer the whole first sentence goes, along with its blank line, rather than
    // leaving an empty name in it.
    m_app.Invoicing().SetMailAttachFor(QString());
    EXPECT_EQ(ReportMailer::BuildMessage(m_app.Invoicing(), "/tmp/a.rtf").body,
              "Attention : Maria Anders.\n\n");
    // The customer is still empty here, so the full note would be 12 characters of lead-in, 300
    // letters and 3 closing characters, 315 in all. The body is cut to 259.
    m_app.Invoicing().SetMailAttention(QString(300, u'x'));
    EXPECT_EQ(ReportMailer::BuildMessage(m_app.Invoicing(), "/tmp/a.rtf").body.size(), 259);
}

TEST_F(MailTest, AddressBookRouteHandsOverTheSavedFileWithoutRecipient) {
    const QString saved = m_dir.filePath("May.trf");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kReportText);
    // Closing writes out the buffered bytes; the mailer reads the file by its path and could
    // otherwise find it empty.
    file.close();
    FakeReport report;
    report.m_strPath = saved;
    report.m_bModified = false;
    // An address left from an earlier send. This route must clear it, or the mail would go to the
    // previous customer.
    m_app.Invoicing().SetMailAddress(QStringLiteral("old@example.com"));
    ChooseAddressBook();
    ASSERT_TRUE(ReportMailer::SendMail(report, nullptr));

    const QList<QStringList> calls = m_client.Calls(1);
    ASSERT_EQ(calls.size(), 1);
    const QStringList &arguments = calls[0];
    ASSERT_EQ(arguments.size(), 5);
    EXPECT_EQ(arguments.mid(0, 4), QStringList({"--utf8", "--subject", "Invoice/Statement", "--attach"}));
    const QString attachment = arguments[4];
    EXPECT_EQ(QFileInfo(attachment).fileName(), "May.rtf");
    EXPECT_EQ(m_client.AttachmentSeen(1), kReportText);
    EXPECT_TRUE(QFile::exists(attachment)) << "the client reads it after the hand-off";
    EXPECT_TRUE(QFile::exists(saved));
    // An unmodified report with a path is sent from its file on disk, so no copy is asked of the
    // report itself.
    EXPECT_EQ(report.m_nSaves, 0);
    EXPECT_TRUE(m_app.Invoicing().MailAddress().isEmpty());
}

TEST_F(MailTest, CustomersRouteSendsAnUnsavedReportToTheTypedAddress) {
    FakeReport report;
    ChooseCustomers();
    // The blanks around the name are there to be trimmed: the body and the stored customer below
    // both hold the name without them.
    Host().DriveDialog(TypeCustomer("  Alfreds Futterkiste ", "maria@alfreds.example.com", "Maria Anders"));
    ASSERT_TRUE(ReportMailer::SendMail(report, nullptr));

    const QList<QStringList> calls = m_client.Calls(1);
    ASSERT_EQ(calls.size(), 1);
    const QStringList &arguments = calls[0];
    // The typed customer adds three arguments to the five of the other route: the body switch, its
    // text, and the address, which comes last.
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments[3], "--body");
    EXPECT_EQ(arguments[4],
              "File orders attachment for  : Alfreds Futterkiste.\n\nAttention : Maria Anders.\n\n");
    EXPECT_EQ(arguments[5], "--attach");
    EXPECT_TRUE(QRegularExpression("^zv\\d{10}\\.rtf$").match(QFileInfo(arguments[6]).fileName()).hasMatch())
        << arguments[6].toStdString();
    EXPECT_EQ(arguments[7], "mailto:maria@alfreds.example.com");
    EXPECT_EQ(report.m_nSaves, 1);
    EXPECT_EQ(m_client.AttachmentSeen(1), kReportText);
    EXPECT_EQ(m_app.Invoicing().MailAttachFor(), "Alfreds Futterkiste");
}

TEST_F(MailTest, AnUnsafeTypedAddressIsRefusedAndNothingIsSent) {
    FakeReport report;
    ChooseCustomers();
    Host().DriveDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Address"))->setText("-oX@example.com");
        // OK brings up the refusal box and the dialog stays open, so the driver needs Cancel to
        // end it. Without that the dialog would never return to SendMail().
        Press(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        Press(dialog, "Cancel");
    });
    // Two boxes follow in this order: the refusal, raised inside the dialog, and then the notice
    // that sending was cancelled.
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDOK);
    EXPECT_FALSE(ReportMailer::SendMail(report, nullptr));
    ASSERT_EQ(Host().Boxes().size(), 2u);
    EXPECT_EQ(Host().Boxes()[0].text, MailRecipient::RefusalText());
    EXPECT_EQ(Host().Boxes()[1].text, "Send Mail Operation cancelled !!.");
    // The report is saved only once the address is settled, so a cancelled send leaves no
    // attachment behind.
    EXPECT_EQ(report.m_nSaves, 0);
    EXPECT_TRUE(m_client.Calls(0).isEmpty());
}

TEST_F(MailTest, AFailedSaveSendsNothing) {
    FakeReport report;
    report.m_bSaveWorks = false;
    ChooseAddressBook();
    // When the copy cannot be written the send ends there with false, before the client is
    // started.
    EXPECT_FALSE(ReportMailer::SendMail(report, nullptr));
    EXPECT_TRUE(m_client.Calls(0).isEmpty());
}

// Does without the MailTest fixture, whose client member would make a mail program available. No
// dialog is scripted either: the missing program has to be noticed before the address choice
// opens.
TEST(MailCommand, SaysSoWithoutAMailClient) {
    COrdersApp app;
    QTemporaryDir emptyBin;
    const ScopedEnvironment path("PATH", emptyBin.path().toLocal8Bit());
    FakeReport report;
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    ReportMailer::OnFileSendMail(report, nullptr);
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text, ReportMailer::NotAvailableText());
    EXPECT_EQ(report.m_nSaves, 0);
}

// Each send has a folder of its own among the user's attachments, which only the user can read, and
// which outlives the call.
TEST(MailAttachmentFolder, EachSendGetsAPrivateFolderOfItsOwn) {
    const QString folder = MailAttachmentFolder::NewSendFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QString second = MailAttachmentFolder::NewSendFolder();
    EXPECT_NE(second, folder) << "two sends of the same name never share a file";
    for (const QString &path : {MailAttachmentFolder::Path(), folder, second}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(QFileInfo(path).isDir());
        // Qt also reports the rights of the current user as separate User bits, which are masked
        // out. What remains must be exactly the owner's three rights, so one group or other bit
        // fails the check.
        EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(QFileInfo(folder).absolutePath(), MailAttachmentFolder::Path());
    // The folders are meant to outlive the send, so the test has to clear them away itself.
    QDir(MailAttachmentFolder::Path()).removeRecursively();
}

namespace {

// Uses EXPECT because the fatal ASSERT macros work only in functions that return void.
QString WriteAttachment(const QString &folder) {
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath("May.rtf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kReportText);
    return file.fileName();
}

} // namespace

// What any run left more than a day ago goes, at the next send as at the next start; what a mail client
// may still read stays, and a link is removed without what it points to.
TEST(MailAttachmentFolder, WhatIsOlderThanADayIsRemovedAtTheNextSend) {
    struct Case {
        const char *name;
        int minutesOld;
        bool removed;
    };
    // The limit is 24 * 60 = 1440 minutes: 1441 is removed and 1439 stays. Keeping a minute away
    // from the limit leaves room for the time the test itself takes.
    const Case cases[] = {
        {"yesterday morning", 30 * 60, true},
        {"a day and a minute", 24 * 60 + 1, true},
        {"a minute short of a day", 24 * 60 - 1, false},
        {"just now", 0, false},
    };
    QDir mail(MailAttachmentFolder::Path());
    for (const Case &c : cases) {
        WriteAttachment(mail.filePath(c.name));
        // The age is set after the file is written, since creating a file in a folder renews the
        // folder's modification time.
        MakeOlder(mail.filePath(c.name), c.minutesOld);
    }
    QTemporaryDir elsewhere;
    const QString kept = WriteAttachment(elsewhere.filePath("kept"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("kept"), mail.filePath("link")));
    // The link and the folder it points to are both made two days old, so the link counts as old
    // whichever of the two times is read.
    MakeOlder(mail.filePath("link"), 48 * 60);
    MakeOlder(elsewhere.filePath("kept"), 48 * 60);

    FakeReport report;
    // Preparing an attachment clears old folders as well as making the new one, so neither a
    // dialog nor a client is needed here.
    const QString attachment = ReportMailer::PrepareAttachment(report);
    ASSERT_FALSE(attachment.isEmpty());
    EXPECT_TRUE(QFile::exists(attachment)) << "the new attachment stays";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(mail.filePath(c.name)), !c.removed);
    }
    // Asks about the link itself, where exists() would follow it to its target.
    EXPECT_FALSE(QFileInfo(mail.filePath("link")).isSymLink());
    EXPECT_TRUE(QFile::exists(kept)) << "the removal went through a link";
    mail.removeRecursively();
}

// Run as a child process by the test below: sends a report, then ends, as Exit does after a send.
TEST(MailAtExitChild, SendsAReportAndEnds) {
    // Only the parent test sets this variable, so an ordinary run of the whole program skips this
    // test.
    const QString out = qEnvironmentVariable("ZARVO_MAIL_CHILD_OUT");
    if (out.isEmpty())
        GTEST_SKIP() << "only as the child of TheMailClientReadsTheAttachmentAfterTheProgramHasEnded";
    // The user's folders are the parent's, not the child's own temporary ones.
    const ScopedEnvironment cache("XDG_CACHE_HOME", qgetenv("ZARVO_MAIL_CHILD_CACHE"));
    COrdersApp app;
    app.Session().UseDatabase(nullptr);
    FakeReport report;
    ScriptedUiHost::Instance().DriveDialog([](QDialog &dialog) { Press(dialog, "Continue"); });
    ASSERT_TRUE(ReportMailer::SendMail(report, nullptr));
    // Written only after the send succeeded. The parent looks for the file and does not read its
    // content.
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sent");
}

// The mail client that xdg-email starts reads the file when it gets to it: the program that handed it
// over may have ended by then, and neither ends the hand-off nor takes the file away.
TEST(MailAtExit, TheMailClientReadsTheAttachmentAfterTheProgramHasEnded) {
    // This client waits to be let go before it reads, which guarantees that the reading happens
    // after the child has ended.
    StandInMailClient client(0, StandInMailClient::Reading::WhenLetGo);
    QTemporaryDir dir;
    const QString out = dir.filePath("child-done");
    QProcess child;
    // Copied after the client was set up, so the child inherits what the client changed in the
    // environment and finds the same mail program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZARVO_MAIL_CHILD_OUT", out);
    environment.insert("ZARVO_MAIL_CHILD_CACHE", qEnvironmentVariable("XDG_CACHE_HOME"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same test program again, with a filter that leaves only the child's test to run.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MailAtExitChild.*"});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    // A skipped test also ends with exit code 0, so only this file proves that the child really
    // sent the report.
    ASSERT_TRUE(QFile::exists(out)) << child.readAll().toStdString();

    client.LetRead();
    const QList<QStringList> calls = client.Calls(1);
    ASSERT_EQ(calls.size(), 1) << "the hand-off ended with the program";
    EXPECT_EQ(client.AttachmentSeen(1), kReportText) << "the attachment went with the program";
    QDir(MailAttachmentFolder::Path()).removeRecursively();
}

} // namespace
