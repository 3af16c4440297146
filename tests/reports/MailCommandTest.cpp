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

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class MailCommandTest : public ReportTest {
protected:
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
};

} // namespace

TEST_F(MailCommandTest, AnUnsavedReportGoesAsAnAttachmentThatOutlivesTheCall) {
    StandInMailClient client;
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
    CReportDoc *report = ReportWith(QStringLiteral("Invoice for Alfreds Futterkiste\r\n"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
    ASSERT_TRUE(report->IsModified());
    ChooseAddressBook();
    m_frame->OnCommand(ID_FILE_SEND_MAIL);

    const QList<QStringList> calls = client.Calls(1);
    ASSERT_EQ(calls.size(), 1);
    const QStringList &arguments = calls[0];
    ASSERT_EQ(arguments.size(), 5) << arguments.join(u' ').toStdString();
    EXPECT_EQ(arguments.mid(0, 4), QStringList({"--utf8", "--subject", "Invoice/Statement", "--attach"}));
    const QString attachment = arguments[4];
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
    EXPECT_EQ(client.AttachmentSeen(1), file.readAll());
}

TEST_F(MailCommandTest, WithoutAMailClientTheCommandSaysSo) {
    QTemporaryDir emptyBin;
    const ScopedEnvironment path("PATH", emptyBin.path().toLocal8Bit());
    ReportWith(QStringLiteral("a report\r\n"));
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    m_frame->OnCommand(ID_FILE_SEND_MAIL);
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text, ReportMailer::NotAvailableText());
}

TEST_F(MailCommandTest, TheAddressChoiceShowsItsTextsWhole) {
    QStringList faults;
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        faults = TextFit::Faults(dialog);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Continue"));
    });
    EXPECT_TRUE(ReportMailer::RunAddressChoice(nullptr));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
