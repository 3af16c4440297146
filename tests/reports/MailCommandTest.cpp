// The report menu's "Send e-mail" command through the main frame, with a recording stand-in for
// xdg-email or with none on the path.
#include "ReportFixture.h"
#include "StandInMailClient.h"

#include "../common/ScriptedUiHost.h"
#include "../platform/os/ScopedEnvironment.h"
#include "TextFit.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportMailer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The tests queue their dialog and box answers on ScriptedUiHost before they issue the command,
// because the dialogs run inside that command. Boxes() gives the record that is checked
// afterwards.
class MailCommandTest : public ReportTest {
protected:
    // Takes the last entry of Reports() as the one just created, so it can be called again while
    // an earlier report is still open.
    CReportDoc *ReportWith(const QString &line) {
        m_frame->OnCommand(ID_FILE_NEW);
        CReportDoc *report = Reports().last();
        report->GetView()->AppendReportLine(line, 0, 0);
        report->GetView()->ApplyLineStyles();
        return report;
    }
    static void ChooseAddressBook() {
        ScriptedUiHost::Instance().DriveDialog(
            [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Continue")); });
    }
    // Lets the hand-offs started run to their end and be let go, as the event loop would.
    static void RunHandOffsToTheirEnd() {
        const QDeadlineTimer deadline(5000);
        // The hand-off processes are children of the application object, so finding no QProcess
        // there means that each has ended and been deleted. The loop also stops at the deadline,
        // and the assertion after it tells the two outcomes apart.
        while (QCoreApplication::instance()->findChild<QProcess *>() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // A processEvents() call outside a running event loop leaves deferred deletes waiting,
            // so they are sent by hand. Without this an ended process would stay a child until the
            // deadline.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // A fatal assertion returns from this helper alone: the test is marked as failed but
        // carries on with its next line.
        ASSERT_EQ(QCoreApplication::instance()->findChild<QProcess *>(), nullptr) << "the client never ended";
    }
    // The report menu as it opens: the texts of the items shown, a separator as "-".
    QStringList ReportMenuAsShown() {
        // The bar changes its menus when a report becomes current, so pending events run before
        // the first menu is read.
        QApplication::processEvents();
        QMenu *menu = m_frame->menuBar()->actions().value(0)->menu();
        if (!menu)
            return {};
        // The menu must be laid out before item geometry means anything. Unlike exec(), popup()
        // returns at once, so the items can be read while it is open.
        menu->popup(QPoint(0, 0));
        QStringList shown;
        for (QAction *action : menu->actions())
            if (!menu->actionGeometry(action).isEmpty())
                shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->hide();
        return shown;
    }
};

} // namespace

TEST_F(MailCommandTest, AnUnsavedReportGoesAsAnAttachmentThatOutlivesTheCall) {
    // Created before the first check, so the command is disabled there for want of a report and
    // not for want of a mail client.
    StandInMailClient client;
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
    CReportDoc *report = ReportWith(QStringLiteral("Invoice for Alfreds Futterkiste\r\n"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
    EXPECT_TRUE(ReportMenuAsShown().contains(QStringLiteral("Send &e-mail....")));
    ASSERT_TRUE(report->IsModified());
    ChooseAddressBook();
    m_frame->OnCommand(ID_FILE_SEND_MAIL);

    const QList<QStringList> calls = client.Calls(1);
    ASSERT_EQ(calls.size(), 1);
    const QStringList &arguments = calls[0];
    // The switch, the subject with its text and the attachment with its path make five. Continue
    // names no customer and no address, so there is no body and no mailto argument.
    ASSERT_EQ(arguments.size(), 5) << arguments.join(u' ').toStdString();
    EXPECT_EQ(arguments.mid(0, 4), QStringList({"--utf8", "--subject", "Invoice/Statement", "--attach"}));
    const QString attachment = arguments[4];
    // A report without a path is named from the date and time of sending, so only the shape of the
    // name can be checked: two letters, ten digits and the extension.
    EXPECT_TRUE(QRegularExpression("^zv\\d{10}\\.rtf$").match(QFileInfo(attachment).fileName()).hasMatch())
        << attachment.toStdString();
    EXPECT_TRUE(QFile::exists(attachment)) << "the mail client reads it after the hand-off";
    EXPECT_TRUE(client.AttachmentSeen(1).startsWith("{\\rtf"));
    EXPECT_TRUE(client.AttachmentSeen(1).contains("Alfreds Futterkiste"));
    EXPECT_TRUE(report->IsModified()) << "the copy leaves the report as it was";
    EXPECT_TRUE(report->GetPathName().isEmpty());
}

TEST_F(MailCommandTest, ASavedReportIsAttachedUnderItsRtfName) {
    StandInMailClient client;
    CReportDoc *report = ReportWith(QStringLiteral("May statement\r\n"));
    const QString saved = Path(QStringLiteral("May.trf"));
    ScriptedUiHost::Instance().AnswerFileDialog(saved);
    ASSERT_TRUE(report->DoFileSaveAs());
    ChooseAddressBook();
    m_frame->OnCommand(ID_FILE_SEND_MAIL);
    const QList<QStringList> calls = client.Calls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(QFileInfo(calls[0].last()).fileName(), "May.rtf");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The save left the report unmodified, so the attachment must equal the file on disk byte for
    // byte; only the extension of its name differs.
    EXPECT_EQ(client.AttachmentSeen(1), file.readAll());
}

TEST_F(MailCommandTest, AMailClientThatFailsIsToldOfAndOneThatSucceedsIsNot) {
    struct Case {
        int exitCode;
        bool told;
    };
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.exitCode);
        // The record of boxes is not emptied between the two passes. After the failing pass it
        // holds one more box, so the succeeding pass must end with the same count it began with.
        const size_t boxesBefore = ScriptedUiHost::Instance().Boxes().size();
        StandInMailClient client(c.exitCode);
        ReportWith(QStringLiteral("Invoice for Alfreds Futterkiste\r\n"));
        ChooseAddressBook();
        if (c.told)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        m_frame->OnCommand(ID_FILE_SEND_MAIL);
        ASSERT_EQ(client.Calls(1).size(), 1);
        // The exit code is known only when the client has ended, so the failure box comes up while
        // events run here and not during the command.
        RunHandOffsToTheirEnd();
        const std::vector<ScriptedUiHost::Box> &boxes = ScriptedUiHost::Instance().Boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_EQ(boxes.back().text, ReportMailer::FailedText());
        }
        // An answer left over would mean that the expected box never asked for it.
        ASSERT_EQ(ScriptedUiHost::Instance().PendingAnswers(), 0u);
    }
}

TEST_F(MailCommandTest, WithoutAMailClientTheCommandIsNotOffered) {
    QTemporaryDir emptyBin;
    const ScopedEnvironment path("PATH", emptyBin.path().toLocal8Bit());
    ReportWith(QStringLiteral("a report\r\n"));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
    const QStringList shown = ReportMenuAsShown();
    // The checks for absent texts below would pass on an empty list, so an empty menu has to stop
    // the test first.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("Send &e-mail...."))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("-|-"))) << "one separator where the item was";
    // Looks at the two entries after the recent-file item. If that item were missing, indexOf()
    // would give -1 and the first two entries of the menu would be compared, which fails as well.
    EXPECT_EQ(shown.mid(shown.indexOf(QStringLiteral("&Recent File")) + 1, 2),
              QStringList({"-", "E&xit\tAlt+F4"}));

    // Reached all the same (a button pressed as the mail program went), it says why nothing is sent.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    m_frame->OnCommand(ID_FILE_SEND_MAIL);
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text, ReportMailer::NotAvailableText());
}

// There is no address book on this desktop: Continue leaves the address to the mail program.
TEST_F(MailCommandTest, TheAddressChoiceShowsItsTextsWholeAndOffersNoAddressBook) {
    QStringList faults;
    QStringList texts;
    // The labels can be read only while the dialog is open, so the driver copies the findings into
    // locals that outlive the call to RunAddressChoice().
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        faults = TextFit::Faults(dialog);
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Continue"));
    });
    EXPECT_TRUE(ReportMailer::RunAddressChoice(nullptr));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Press \"Continue\" to enter the address in the mail program.")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Press \"Customer Select\" to select from Customers tables.")));
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Address Book")));
}
