// The password setup dialog on a database written from the template: the administrator prompt, the
// change of the administrator password (only through the database password, and put back when that
// fails), the application password and the access-control switch, all kept as verifiers.
#include "SecurityDialogFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMaskedRecordGrid.h"
#include "core/CPasswordSetupDlg.h"
#include "core/SecurityFile.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CGridCell.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>

namespace {

// PASSWORD columns of the template, in order.
constexpr int kSwitchField = 0;
// These indexes address the grid's cells and also the names in Stored, so the two must keep the
// same order.
constexpr int kAppField = 1;
constexpr int kAdminField = 2;
constexpr int kDateField = 3;

const char *const kWarningStart = "Never attempt to set the database password directly";
const char *const kExclusiveUse = "You must have exclusive use of the database";

// The date as the PwdChangeDate column holds it: month and day take at most 12 * 32 + 31 = 415,
// less than the 416 given to a year, so two dates never share a number and later dates are larger.
// For 5 March 2024 it is 2024 * 416 + 3 * 32 + 5 = 842085.
QString TodayPacked() {
    const QDate today = QDate::currentDate();
    return QString::number(today.year() * 416 + today.month() * 32 + today.day());
}

// Runs the dialog under scripted answers and then reads the outcome from the places a password is
// kept: the session's security settings, the security file, the PASSWORD row and the database
// itself.
class PasswordSetup : public SecurityDialogTest {
protected:
    // Opens the dialog and answers OK to the first boxes it shows (the refusals of the administrator
    // password, the warning of the second phase) as they come; drive runs after them.
    int Run(const std::function<void(CPasswordSetupDlg &)> &drive, const QStringList &typedAdmin = {},
            int boxes = 1) {
        // Without an administrator password the warning comes before the window is shown.
        const bool boxesFirst = m_app->Security().AdminPassword().isEmpty();
        // The answers are queued in the order the boxes are expected, so they go before the
        // dialog's script here and after it when an administrator prompt comes first. Exactly one
        // of the two loops runs.
        for (int i = 0; boxesFirst && i < boxes; ++i)
            host().AnswerBox(IDOK);
        // The script is only stored here and runs inside DoModal below. It holds references to
        // drive and typedAdmin, which is sound because both outlive that call.
        host().DriveDialog([&](QDialog &dialog) {
            for (const QString &typed : typedAdmin)
                AnswerAdministratorPrompt(dialog, typed);
            drive(static_cast<CPasswordSetupDlg &>(dialog));
        });
        for (int i = 0; !boxesFirst && i < boxes; ++i)
            host().AnswerBox(IDOK);
        CPasswordSetupDlg dialog(nullptr);
        return dialog.DoModal();
    }
    // Edit Record., typing into the fields given, then Cancel Edits answering the save question Yes and
    // OK to the boxes that follow it.
    static void EditAndSave(CPasswordSetupDlg &dialog, std::initializer_list<std::pair<int, QString>> typing,
                            int boxesAfterSave = 0) {
        // The answers are queued before the buttons are pressed because the boxes come up during
        // the press. Edit Record. asks nothing here, so Yes is kept for the save question at
        // Cancel Edits.
        host().AnswerBox(IDYES);
        for (int i = 0; i < boxesAfterSave; ++i)
            host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
        for (const auto &[field, text] : typing)
            TypeIntoField(GridOf(dialog), 0, field, text);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
    }
    // Reads the file afresh at each call, so a test sees what was written to disk and not what the
    // session remembers. A file that cannot be opened fails the test, but the function still goes
    // on and parses what it read.
    QString SecurityFilePassword() {
        QFile file(m_app->Session().SecPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return SecurityFile::ParseRecord(file.readAll());
    }
    // Reads the first row of PASSWORD from the table and not from the grid, so it shows what was
    // really saved. The field must be 0 to 3, as the array is indexed without a check.
    QString Stored(int field) {
        static const char *const names[] = {"ACLSwitch", "ApplPassword", "AdminPassword", "PwdChangeDate"};
        return FirstRowText(QStringLiteral("PASSWORD"), QString::fromLatin1(names[field]));
    }
    QStringList BoxCaptions() {
        QStringList captions;
        for (const ScriptedUiHost::Box &box : host().Boxes())
            captions << box.caption;
        return captions;
    }
};

TEST_F(PasswordSetup, AdministratorPromptAllowsThreeTries) {
    enum Outcome { Grid, StillAsking, Lost };
    struct Case {
        QStringList typed;
        int wrongBoxes;
        Outcome outcome;
    };
    // The password is compared exactly: another case or a trailing blank is refused. Two refusals
    // leave the prompt open, a right third try still reaches the grid, and a third refusal ends
    // the dialog.
    const Case cases[] = {
        {{"secret"}, 0, Grid},
        {{"Secret", "secret "}, 2, StillAsking},
        {{"SECRET", "x", "secret"}, 2, Grid},
        {{"a", "b", "c"}, 3, Lost},
    };
    SetAdministratorPassword(QStringLiteral("secret"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.join(QLatin1Char('|')).toStdString());
        // The scripted host is shared, so the boxes of the case before must be cleared or the
        // counts below would include them.
        host().Reset();
        // Each refusal, then the lost-password notice or the warning of the second phase.
        const int answers = c.wrongBoxes + (c.outcome == StillAsking ? 0 : 1);
        // Starts false so that the value comes from the script and not from a dialog that never
        // ran it.
        bool reachedGrid = false;
        const int result = Run(
            [&](CPasswordSetupDlg &dialog) {
                reachedGrid = dialog.m_bGridPhase && GridOf(dialog).isVisible();
                if (c.outcome == StillAsking) {
                    // The prompt's own position, which shows that the window has not moved on to
                    // the grid phase.
                    EXPECT_EQ(dialog.pos(), QPoint(2, 73));
                }
                // After the third refusal the dialog has already closed itself, so there is no
                // Cancel to press. The other two outcomes need it, or DoModal would not return.
                if (dialog.isVisible())
                    ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
            },
            c.typed, answers);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(reachedGrid, c.outcome == Grid);
        const std::vector<ScriptedUiHost::Box> &boxes = host().Boxes();
        // Two refusals with the prompt still open make 2 boxes, two refusals and the warning make
        // 3, and three refusals and the lost-password notice make 4.
        ASSERT_EQ(int(boxes.size()), answers);
        for (int i = 0; i < c.wrongBoxes; ++i) {
            EXPECT_EQ(boxes[i].text, QStringLiteral("Invalid Password !!"));
            EXPECT_EQ(boxes[i].caption, QStringLiteral("WARNING"));
            EXPECT_EQ(boxes[i].icon, MB_ICONEXCLAMATION);
        }
        if (c.outcome == Lost) {
            EXPECT_EQ(boxes.back().caption, QStringLiteral("FATAL ERROR !!"));
            EXPECT_TRUE(boxes.back().text.startsWith(QStringLiteral("If you have LOST your password")));
        } else if (c.outcome == Grid) {
            EXPECT_TRUE(boxes.back().text.startsWith(QLatin1String(kWarningStart)));
        }
        // Failed tries and a cancelled dialog leave the password in force untouched.
        EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("secret"));
        host().CheckAllAnswersUsed();
    }
}

TEST_F(PasswordSetup, WithoutAdministratorPasswordTheGridOpensAtOnceWithPasswordsMasked) {
    const int result = Run([](CPasswordSetupDlg &dialog) {
        CRecordGrid &grid = GridOf(dialog);
        EXPECT_TRUE(grid.isVisible());
        // The edit field of the administrator prompt stays hidden, since there is no password to
        // ask for.
        EXPECT_FALSE(dialog.findChild<QLineEdit *>(QStringLiteral("1146"))->isVisible());
        EXPECT_EQ(dialog.pos(), QPoint(200, 85));
        EXPECT_EQ(grid.pos(), QPoint(10, 45));
        for (const int field : {kSwitchField, kAppField, kAdminField}) {
            SCOPED_TRACE(field);
            const bool masked = field != kSwitchField;
            // The switch shows its text plainly, while both password cells hide theirs.
            EXPECT_EQ(grid.m_pCells[0][field]->echoMode() == QLineEdit::Password, masked);
        }
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("WARNING"));
    EXPECT_TRUE(host().Boxes()[0].text.startsWith(QLatin1String(kWarningStart)));
    // The database is an SQLite file: the warning names the tools that reach it, no other product.
    EXPECT_TRUE(host().Boxes()[0].text.contains(QLatin1String("within  an  SQLite  tool !!!")));
    EXPECT_FALSE(host().Boxes()[0].text.contains(QLatin1String("Access")));
}

// The administrator password reaches the database, the security file and the row (as a verifier) only
// through the database-password change; blanks mean no password.
TEST_F(PasswordSetup, ChangingTheAdministratorPasswordGoesThroughTheDatabasePassword) {
    struct Case {
        const char *typed;
        const char *expected;
        bool takeNote;
    };
    // The blank inside "n3w pass" is kept and the one at its end is dropped. Three blanks shrink
    // to nothing, which removes the password, and then there is no new password to be told to
    // note.
    const Case cases[] = {
        {"n3w pass ", "n3w pass", true},
        {"   ", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        host().Reset();
        // Set again for each case, because the case before has changed the password and the prompt
        // expects "secret".
        SetAdministratorPassword(QStringLiteral("secret"));
        Run(
            [&](CPasswordSetupDlg &dialog) {
                EditAndSave(dialog, {{kAdminField, QString::fromLatin1(c.typed)}});
                EXPECT_FALSE(dialog.m_bRolledBack);
                // The change closed and reopened the database; the grid works on the table again.
                EXPECT_TRUE(dialog.m_pRecordset->IsOpen());
                // The IMPORTANT notice comes at OK and not at the save, so its answer is queued
                // only now, and only where a password was set. An answer too many would stay in
                // the queue.
                if (c.takeNote)
                    host().AnswerBox(IDOK);
                ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
            },
            {QStringLiteral("secret")});
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(BoxCaptions().contains(QStringLiteral("IMPORTANT !!")), c.takeNote);
        // The same password must be found in the session, in the security file and on the
        // database. If one of them lagged behind, the next opening would use the wrong one.
        EXPECT_EQ(m_app->Security().AdminPassword(), expected);
        EXPECT_EQ(SecurityFilePassword(), expected);
        EXPECT_TRUE(OpensWith(expected));
        // A database without a password opens whatever is given.
        if (!expected.isEmpty()) {
            EXPECT_FALSE(OpensWith(QStringLiteral("secret")));
        }
        const QString stored = Stored(kAdminField);
        if (expected.isEmpty()) {
            // A removed password is stored as the word NULL, not as an empty text.
            EXPECT_EQ(stored, QStringLiteral("NULL"));
        } else {
            // The row holds a verifier, so it is tested by matching the password against it, never
            // by comparing texts, and the password itself must not appear in it.
            EXPECT_TRUE(PasswordVerifier::Matches(stored, expected)) << stored.toStdString();
            EXPECT_FALSE(stored.contains(expected));
        }
        EXPECT_EQ(Stored(kDateField), TodayPacked());
        // Changing the database password closes the database, so the application's own connection
        // must be back before the dialog ends.
        EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    }
}

TEST_F(PasswordSetup, ApplicationPasswordAndSwitchAreSavedWithoutADatabasePasswordChange) {
    SetAdministratorPassword(QStringLiteral("secret"));
    Run(
        [](CPasswordSetupDlg &dialog) {
            // The outer blanks of the application password are dropped before the verifier is
            // made, and "On" is stored as ON.
            EditAndSave(dialog,
                        {{kAppField, QStringLiteral(" open sesame ")}, {kSwitchField, QStringLiteral("On")}});
            EXPECT_TRUE(dialog.m_bAclValue);
            ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        },
        {QStringLiteral("secret")});
    // Just the opening warning and the save question appear. An IMPORTANT notice here would mean
    // the administrator password had been treated as changed.
    EXPECT_EQ(BoxCaptions(), (QStringList{"WARNING", ApplicationTitle()}));
    EXPECT_EQ(host().Boxes()[1].text, QStringLiteral("Save Edited Rec.No: 1 ?"));
    const QString stored = Stored(kAppField);
    EXPECT_TRUE(PasswordVerifier::Matches(stored, QStringLiteral("open sesame"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("sesame")));
    EXPECT_EQ(Stored(kSwitchField), QStringLiteral("ON"));
    EXPECT_TRUE(m_app->Security().AccessControl());
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("secret"));
    // Saving the other two fields must not disturb the administrator's verifier, though it stands
    // in the same row.
    EXPECT_TRUE(PasswordVerifier::Matches(Stored(kAdminField), QStringLiteral("secret")));
    EXPECT_TRUE(OpensWith(QStringLiteral("secret")));
}

TEST_F(PasswordSetup, FailedChangeWhileAnotherConnectionHoldsTheDatabasePutsTheRowBack) {
    SetAdministratorPassword(QStringLiteral("secret"));
    // Kept as text so that the check after the failure can demand the very same value and not just
    // one that matches the password.
    const QString verifierBefore = Stored(kAdminField);
    // The second connection stays open during the whole attempt, which denies the dialog the
    // exclusive use that a change of the database password needs.
    CDaoDatabase otherUser;
    otherUser.Open(m_path, false, false, QStringLiteral(";pwd=secret"));
    Run(
        [](CPasswordSetupDlg &dialog) {
            // The failure comes with its own description.
            EditAndSave(dialog, {{kAdminField, QStringLiteral("n3w")}}, 1);
            EXPECT_TRUE(dialog.m_bRolledBack);
            ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        },
        {QStringLiteral("secret")});
    // The warning, the save question and the failure, in that order. No IMPORTANT notice follows
    // at OK, as no new password came into force.
    ASSERT_EQ(host().Boxes().size(), 3u);
    EXPECT_TRUE(host().Boxes()[2].text.contains(QLatin1String(kExclusiveUse)));
    EXPECT_FALSE(BoxCaptions().contains(QStringLiteral("IMPORTANT !!")));
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("secret"));
    EXPECT_EQ(SecurityFilePassword(), QStringLiteral("secret"));
    EXPECT_EQ(Stored(kAdminField), verifierBefore);
    // The change date is put back too: it still has the 0 it had before the edit.
    EXPECT_EQ(Stored(kDateField), QStringLiteral("0"));
    otherUser.Close();
    // The old password still opens the database and the new one does not, so the change was not
    // half made.
    EXPECT_TRUE(OpensWith(QStringLiteral("secret")));
    EXPECT_FALSE(OpensWith(QStringLiteral("n3w")));
}

// 70 CJK characters are 210 bytes of UTF-8, more than the security file holds: the save is refused
// before the row or the database password changes.
TEST_F(PasswordSetup, APasswordTheSecurityFileCannotHoldIsRefusedBeforeAnythingChanges) {
    SetAdministratorPassword(QStringLiteral("secret"));
    const QString verifierBefore = Stored(kAdminField);
    Run(
        [](CPasswordSetupDlg &dialog) {
            // The key simulator types Latin text only: the characters go in as an input method puts them.
            host().AnswerBox(IDYES);
            // Yes goes to the save question and OK to the refusal that follows it.
            host().AnswerBox(IDOK);
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
            // One typed character starts the edit of the cell as a user would, before its text is
            // replaced below.
            TypeIntoField(GridOf(dialog), 0, kAdminField, QStringLiteral("x"));
            CGridCell *cell = GridOf(dialog).m_pCells[0][kAdminField];
            cell->setText(QString(70, QChar(0x5BC6)));
            // Qt does not report setText as typing by the user, so the cell is marked as modified
            // by hand. Otherwise the long password might not count as an edit.
            cell->m_bModified = true;
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
            // The refusal leaves the edit open so that the password can be shortened. Cancel then
            // drops it without another question, which the count of three boxes confirms.
            EXPECT_TRUE(GridOf(dialog).m_bEditMode);
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        },
        {QStringLiteral("secret")});
    ASSERT_EQ(host().Boxes().size(), 3u);
    EXPECT_TRUE(
        host().Boxes()[2].text.startsWith(QStringLiteral("The Administrator's password is too long")));
    EXPECT_EQ(Stored(kAdminField), verifierBefore);
    EXPECT_EQ(Stored(kDateField), QStringLiteral("0"));
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("secret"));
    EXPECT_EQ(SecurityFilePassword(), QStringLiteral("secret"));
    EXPECT_TRUE(OpensWith(QStringLiteral("secret")));
}

TEST_F(PasswordSetup, EmptyTableIsAddedToAndTheFirstPasswordSet) {
    // With no row to edit, Edit Record. must start a new row instead, which the add mode checked
    // below shows.
    m_app->Session().Database()->Execute(QStringLiteral("DELETE FROM PASSWORD"));
    Run([](CPasswordSetupDlg &dialog) {
        host().AnswerBox(IDYES);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
        EXPECT_TRUE(GridOf(dialog).m_bAddMode);
        TypeIntoField(GridOf(dialog), 0, kAdminField, QStringLiteral("first"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
        // This answers the IMPORTANT notice, which follows a first password just as it follows a
        // changed one.
        host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    // Box 0 is the opening warning, so the save question is box 1. Its wording tells an added row
    // from an edited one.
    EXPECT_EQ(host().Boxes()[1].text, QStringLiteral("Save Added New Rec.No: 1 ?"));
    EXPECT_EQ(host().Boxes().back().caption, QStringLiteral("IMPORTANT !!"));
    EXPECT_EQ(m_app->Security().AdminPassword(), QStringLiteral("first"));
    EXPECT_TRUE(PasswordVerifier::Matches(Stored(kAdminField), QStringLiteral("first")));
    EXPECT_TRUE(OpensWith(QStringLiteral("first")));
}

// A value the switch's rule refuses is told, and the dialog stays open on the edit as a form's grid does;
// put right, it is saved and the dialog closes.
TEST_F(PasswordSetup, ARefusedValueKeepsTheDialogOpenOnTheEdit) {
    const int result = Run([](CPasswordSetupDlg &dialog) {
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
        TypeIntoField(GridOf(dialog), 0, kAppField, QStringLiteral("open sesame"));
        // The rule accepts "On" as typed but refuses "ON", although ON is the form in which the
        // value is stored.
        TypeIntoField(GridOf(dialog), 0, kSwitchField, QStringLiteral("ON"));
        host().AnswerBox(IDYES);
        host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        // A failed ASSERT leaves only this lambda and not the test. It stops the script from
        // working on a dialog that has closed.
        ASSERT_TRUE(dialog.isVisible());
        CRecordGrid &grid = GridOf(dialog);
        EXPECT_TRUE(grid.m_bEditMode);
        EXPECT_EQ(grid.m_pCells[0][kSwitchField]->text(), QStringLiteral("ON"));
        // The refusal of one field must not lose the other: the password is still pending in plain
        // text, so only the switch has to be typed again.
        EXPECT_EQ(grid.Edits().PendingValue(kAppField), QStringLiteral("open sesame"));
        TypeIntoField(grid, 0, kSwitchField, QStringLiteral("On"));
        host().AnswerBox(IDYES);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<ScriptedUiHost::Box> &boxes = host().Boxes();
    // The warning, the save question, the refusal and the second save question. The refusal is
    // therefore box 2.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2].text,
              QStringLiteral("Invalid Entry !!\nText not within the Validation Rule defaults."));
    EXPECT_EQ(Stored(kSwitchField), QStringLiteral("ON"));
    EXPECT_TRUE(PasswordVerifier::Matches(Stored(kAppField), QStringLiteral("open sesame")));
    EXPECT_TRUE(m_app->Security().AccessControl());
}

TEST_F(PasswordSetup, CancelDropsAnEditStillPending) {
    const int result = Run([](CPasswordSetupDlg &dialog) {
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
        TypeIntoField(GridOf(dialog), 0, kAppField, QStringLiteral("never saved"));
        TypeIntoField(GridOf(dialog), 0, kSwitchField, QStringLiteral("On"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(result, IDCANCEL);
    // The one box is the opening warning: Cancel drops the edit without asking. The stored values
    // below are those the row had before.
    EXPECT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(Stored(kAppField), QString());
    EXPECT_EQ(Stored(kSwitchField), QStringLiteral("OFF"));
    EXPECT_FALSE(m_app->Security().AccessControl());
}

TEST_F(PasswordSetup, MissingTableEndsTheDialogWithItsMessages) {
    m_app->Session().Database()->DeleteTableDef(QStringLiteral("PASSWORD"));
    // One answer for the box that reports the failed opening and one for the message checked
    // below.
    host().AnswerBox(IDOK);
    host().AnswerBox(IDOK);
    CPasswordSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_bOpenFailed);
    ASSERT_EQ(host().Boxes().size(), 2u);
    EXPECT_EQ(host().Boxes()[1].text, QStringLiteral("Unable to open database table !!"));
    // The dialog gave up before its window was shown, so no script was queued for it.
    EXPECT_EQ(host().Dialogs().size(), 0u);
}

} // namespace
