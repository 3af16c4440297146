// Every text of the core's dialogs fits its frame in the fonts installed here, each dialog measured as
// it is shown, the texts the start-up screen paints among them.
#include "PaintedText.h"
#include "ScriptedUiHost.h"
#include "SecurityDialogFixture.h"
#include "TextFit.h"
#include "core/CAboutDlg.h"
#include "core/CAccessNoticeDlg.h"
#include "core/CAppPasswordDlg.h"
#include "core/CCreateDatabaseDlg.h"
#include "core/CPasswordSetupDlg.h"
#include "core/CSplashDlg.h"
#include "core/CUserAccessDlg.h"
#include "core/DatabaseSelection.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>

TEST(DialogLayout, EveryTextFitsItsFrame) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<CDialog>()> make;
        // The button that ends the modal run: the access notice built with 0 is closed by IDOK,
        // the one built with 1 by IDCANCEL.
        const char *closeWith;
    };
    const Case cases[] = {
        {"access refused", [] { return std::make_unique<CAccessNoticeDlg>(nullptr, 0); }, "IDOK"},
        {"database not found", [] { return std::make_unique<CAccessNoticeDlg>(nullptr, 1); }, "IDCANCEL"},
        {"create database", [] { return std::make_unique<CCreateDatabaseDlg>(nullptr); }, "IDCANCEL"},
        {"about", [] { return std::make_unique<CAboutDlg>(nullptr); }, "IDOK"},
        {"application password", [] { return std::make_unique<CAppPasswordDlg>(nullptr, QString()); },
         "IDCANCEL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        const QStringList faults = TextFit::FaultsAsShown(*dialog, QString::fromLatin1(c.closeWith));
        // An empty list means that every text fits; otherwise each fault gets its own line in the
        // message.
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// Every label's text of the dialog as it is shown, closed with that button.
QString ShownTexts(CDialog &dialog, const QString &closeButton) {
    QStringList texts;
    // The script is handed over before DoModal, which blocks until the dialog closes. It runs
    // inside that call, so the captured references are still alive and texts is filled by the time
    // it is joined.
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &shown) {
        // findChildren also searches nested widgets and returns hidden labels, so a text need not
        // be visible to be collected.
        for (const QLabel *label : shown.findChildren<QLabel *>())
            texts << label->text();
        ScriptedUiHost::PressButton(shown, closeButton);
    });
    dialog.DoModal();
    return texts.join(QLatin1Char('\n'));
}

} // namespace

TEST(PlatformTexts, TheRefusalNoticeAndTheAboutBoxNameThisPlatformNotWindows) {
    CAccessNoticeDlg notice(nullptr, 0);
    CAboutDlg about(nullptr);
    // Both dialogs run to their end before the first check, since the list is built before the
    // loop starts.
    for (const QString &texts :
         {ShownTexts(notice, QStringLiteral("IDOK")), ShownTexts(about, QStringLiteral("IDOK"))}) {
        SCOPED_TRACE(texts.toStdString());
        for (const char *windowsWord : {"Windows", "Control Panel", "Start Menu", "Microsoft"})
            EXPECT_FALSE(texts.contains(QLatin1String(windowsWord))) << windowsWord;
        EXPECT_TRUE(texts.contains(QLatin1String("Linux")));
    }
}

TEST(PlatformTexts, TheDatabaseNoticeAndTheOpenFailureNameSQLiteNotAccess) {
    CAccessNoticeDlg notice(nullptr, CAccessNoticeDlg::kDatabaseNotFound);
    // OpenFailureText returns its text directly, so only the notice has to be shown and closed.
    for (const QString &texts :
         {ShownTexts(notice, QStringLiteral("IDCANCEL")), DatabaseSelection::OpenFailureText()}) {
        SCOPED_TRACE(texts.toStdString());
        // The search is case-sensitive: Access as a product name fails the test, while the plain
        // word access in lower case passes.
        for (const char *productWord : {"Access", "Microsoft"})
            EXPECT_FALSE(texts.contains(QLatin1String(productWord))) << productWord;
        EXPECT_TRUE(texts.contains(QLatin1String("SQLite database files !!")));
    }
}

TEST(DialogLayout, TheStartUpScreenPaintsItsNoteWhole) {
    CSplashDlg splash(nullptr);
    const QStringList faults = PaintedText::Faults(splash);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Both security dialogs in both their phases: the administrator prompt, then the grid.
TEST_F(SecurityDialogTest, EveryTextOfTheSecurityDialogsFitsItsFrameInBothPhases) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<CDialog>()> make;
    };
    const Case cases[] = {
        {"passwords", [] { return std::make_unique<CPasswordSetupDlg>(nullptr); }},
        {"user access", [] { return std::make_unique<CUserAccessDlg>(nullptr); }},
    };
    // Set before either dialog is made, and given again at the prompt below; the grid is measured
    // only after that answer.
    SetAdministratorPassword(QStringLiteral("secret"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left in the shared host, so that its script and answers
        // cannot serve this dialog.
        host().Reset();
        // Uses EXPECT, so a text that does not fit in the prompt is reported and the run still
        // goes on to the grid and the closing button.
        const auto expectWhole = [](QDialog &dialog, const char *phase) {
            const QStringList faults = TextFit::Faults(dialog);
            EXPECT_TRUE(faults.isEmpty()) << phase << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
        };
        host().DriveDialog([&](QDialog &dialog) {
            expectWhole(dialog, "prompt");
            AnswerAdministratorPrompt(dialog, QStringLiteral("secret"));
            expectWhole(dialog, "grid");
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        });
        host().AnswerBox(IDOK); // the warning of the grid phase, or the restart notice after it
        // The temporary dialog lives to the end of this statement, thus through the whole modal
        // run.
        c.make()->DoModal();
    }
}
