/*
 * Runs the login against real working databases while ScriptedUiHost answers the prompts and
 * message boxes. Each test opens a database prepared with a password, switch and rights, scripts
 * the user's answers, and then calls Login, which may also rewrite the stored password.
 * LoadUserAccessRights is a separate step that fills in the rights of each table slot. Answers
 * have to be scripted before the call that shows the dialog, because the call does not return
 * until the dialog is closed.
 */
#include "CoreFixture.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "core/LoginRules.h"
#include "core/LoginService.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/ui/MessageBox.h"

namespace {

class LoginTest : public CoreTest {
protected:
    bool Login() { return LoginService::CheckApplicationPassword(*m_app, nullptr); }

    // Reads the column from the table again, so a test compares what the login really wrote and
    // not what Security holds in memory.
    QString StoredAppPassword() {
        CDaoRecordset recordset(m_app->Session().Database());
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PASSWORD"));
        return recordset.GetFieldValue(QStringLiteral("ApplPassword")).ToString();
    }
};

} // namespace

TEST_F(LoginTest, NoPasswordMeansNoPrompt) {
    // Four ways of having no password: null, blanks, the word NULL and an empty string. Each has
    // to log in without a prompt and leave an empty password in Security.
    const COleVariant stored[] = {COleVariant::Null(), COleVariant(QStringLiteral("   ")),
                                  COleVariant(QStringLiteral("NULL")), COleVariant(QString())};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The database of the previous round is closed first, and each round gets a file of its
        // own, so no stored value carries over.
        m_app->CloseDatabase();
        SelectAndOpen(MakeWorkingDatabase(QStringLiteral("db%1.mdb").arg(i), stored[i]));
        EXPECT_TRUE(Login());
        EXPECT_EQ(m_app->Security().AppPassword(), QString());
    }
    EXPECT_TRUE(ScriptedUiHost::Instance().Dialogs().empty());
}

TEST_F(LoginTest, VerifierIsCheckedAndThreeWrongTriesKeepThePromptOpen) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("pw.mdb"),
                                      COleVariant(PasswordVerifier::Make(QStringLiteral("open sesame")))));
    // The third try differs from the password only by a trailing space and still counts as wrong,
    // so typed text is not trimmed. Three wrong tries give three warnings, and the fourth entry is
    // accepted by the same prompt.
    AnswerPasswordPrompt({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("open sesame "),
                          QStringLiteral("open sesame")},
                         3);
    EXPECT_TRUE(Login());
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    // An ASSERT, since the lines below index into the list and must not run on an empty one.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Invalid Password !!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(ScriptedUiHost::Instance().Dialogs().front(), QStringLiteral("Application Password Control"));
}

TEST_F(LoginTest, FourthWrongPasswordOrCancelFailsTheLogin) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("pw.mdb"),
                                      COleVariant(PasswordVerifier::Make(QStringLiteral("x")))));
    // One wrong try more than the test above allows: the fourth ends the login instead of asking
    // again.
    AnswerPasswordPrompt({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                         4);
    EXPECT_FALSE(Login());
    // The second login on the same open database gets a new prompt, and Cancel alone is enough to
    // fail it.
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("Cancel")); });
    EXPECT_FALSE(Login());
}

TEST_F(LoginTest, PasswordKeptAsTextIsReplacedByItsVerifier) {
    // The text is stored with blanks around it, but "legacy" is accepted and the verifier is made
    // from the trimmed word.
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("old.mdb"), COleVariant(QStringLiteral(" legacy "))));
    AnswerPasswordPrompt({QStringLiteral("legacy")}, 0);
    EXPECT_TRUE(Login());
    const QString stored = StoredAppPassword();
    EXPECT_TRUE(LoginRules::IsPasswordVerifier(stored));
    EXPECT_TRUE(PasswordVerifier::Matches(stored, QStringLiteral("legacy")));
    // Security has to hold the new verifier, not the old text, or it would disagree with the table
    // after the replacement.
    EXPECT_EQ(m_app->Security().AppPassword(), stored);
}

// Another user changes the row while this user's prompt waits: the text password is replaced by its
// verifier only while the row still holds the text the login read, compared byte for byte.
TEST_F(LoginTest, PasswordReplacementLeavesAnotherUsersChangeMadeWhileThePromptWaited) {
    const QString theirs = PasswordVerifier::Make(QStringLiteral("theirs"));
    struct Case {
        const char *name;
        QString statement;
        // Empty: the verifier of "legacy" replaces the text.
        QString stored;
    };
    // The capitals case would be overwritten if the row were compared without regard to case. The
    // switch case changes another column only, so the password text is still the one read and the
    // replacement goes ahead.
    const Case cases[] = {
        {"a new password", QStringLiteral("UPDATE PASSWORD SET ApplPassword = '%1'").arg(theirs), theirs},
        {"the same text in capitals", QStringLiteral("UPDATE PASSWORD SET ApplPassword = 'LEGACY'"),
         QStringLiteral("LEGACY")},
        {"only the switch", QStringLiteral("UPDATE PASSWORD SET ACLSwitch = 0"), QString()},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_app->CloseDatabase();
        const QString path = MakeWorkingDatabase(QStringLiteral("race%1.mdb").arg(run++),
                                                 COleVariant(QStringLiteral("legacy")));
        SelectAndOpen(path);
        // The other user's statement runs while the prompt is open, after the login has read the
        // row and before it can replace the text. Typing first would let the login finish before
        // the change.
        ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
            OtherUserExecutes(path, {c.statement});
            TypeAndPress(dialog, QStringLiteral("legacy"), QStringLiteral("OK"));
        });
        // The login succeeds in every case, because the typed word is checked against the text
        // read before the change.
        EXPECT_TRUE(Login());
        const QString stored = StoredAppPassword();
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(PasswordVerifier::Matches(stored, QStringLiteral("legacy"))) << stored.toStdString();
            EXPECT_EQ(m_app->Security().AppPassword(), stored);
        } else {
            EXPECT_EQ(stored, c.stored);
        }
    }
}

// A switch value that is neither on nor off (another program's, a damaged file's) keeps access control
// on, and the start says that the switch could not be read; the program's own words are taken as ever.
TEST_F(LoginTest, ASwitchValueThatIsNeitherOnNorOffCountsAsOn) {
    struct Case {
        const char *stored;
        bool on;
        bool told;
    };
    // The stored values are SQL literals, quotes included, as they are pasted into the UPDATE
    // below. NULL counts as off and gives no warning, unlike an unknown word.
    const Case cases[] = {
        {"'maybe'", true, true}, {"'Enabled'", true, true}, {"'Off'", false, false},
        {"'yes'", true, false},  {"0", false, false},       {"NULL", false, false},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Boxes are counted per case, so the host starts afresh; ForgetLogin likewise keeps the
        // previous case's login state out of this one.
        ScriptedUiHost::Instance().Reset();
        m_app->CloseDatabase();
        m_app->Security().ForgetLogin();
        SelectAndOpen(MakeWorkingDatabase(QStringLiteral("switch%1.mdb").arg(run++), COleVariant::Null(),
                                          false, QStringLiteral("R")));
        // The switch is overwritten after opening but before Login, which is what reads it.
        m_app->Session().Database()->Execute(QStringLiteral("UPDATE PASSWORD SET ACLSwitch = ") +
                                             QLatin1String(c.stored));
        if (c.told)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        EXPECT_TRUE(Login());
        LoginService::LoadUserAccessRights(*m_app);
        EXPECT_EQ(m_app->Security().AccessControl(), c.on);
        // The user holds only "R", so Add is refused exactly when access control is on. This
        // proves that the switch takes effect and is not just reported.
        EXPECT_EQ(m_app->Security().HasRight(SLOT_SUPPLIERS, AccessRight::Add), !c.on);
        const std::vector<ScriptedUiHost::Box> &boxes = ScriptedUiHost::Instance().Boxes();
        ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(boxes[0].text,
                      QStringLiteral("The Access Control switch of the PASSWORD table could not be read !!\n"
                                     "Access control is ON until the switch is set to On or Off\nwith "
                                     "\"Security:Setup Passwords\"."));
            EXPECT_EQ(boxes[0].caption, QStringLiteral("WARNING"));
        }
        // Fails the case if a scripted answer was left over.
        ScriptedUiHost::Instance().CheckAllAnswersUsed();
    }
}

TEST_F(LoginTest, SwitchAndRightsComeFromTheTables) {
    // The rights are stored as " re " and must arrive as "RE" in every slot, since the check for a
    // right looks for capital letters.
    SelectAndOpen(
        MakeWorkingDatabase(QStringLiteral("acl.mdb"), COleVariant::Null(), true, QStringLiteral(" re ")));
    EXPECT_TRUE(Login());
    EXPECT_TRUE(m_app->Security().AccessControl());
    LoginService::LoadUserAccessRights(*m_app);
    for (int slot = 0; slot < kAppTableCount; ++slot)
        EXPECT_EQ(m_app->Security().Rights(slot), QStringLiteral("RE"));
    EXPECT_TRUE(m_app->CheckAccess(m_app->Security().Rights(SLOT_SHIPPERS), AccessRight::Edit));
    // A refused right shows a dialog, so its OK is scripted first; the allowed Edit above needs no
    // answer.
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("OK")); });
    EXPECT_FALSE(m_app->CheckAccess(m_app->Security().Rights(SLOT_SHIPPERS), AccessRight::Delete));
    EXPECT_EQ(ScriptedUiHost::Instance().Dialogs().back(), ApplicationTitle());
}

TEST_F(LoginTest, RightsOfNoneAndMissingTablesGiveNoRights) {
    SelectAndOpen(
        MakeWorkingDatabase(QStringLiteral("none.mdb"), COleVariant::Null(), true, QStringLiteral("none")));
    // A right left from earlier is planted here, so the test shows that loading "none" clears it
    // and does not merely skip the slot.
    m_app->Security().SetRights(SLOT_SUPPLIERS, QStringLiteral("R"));
    LoginService::LoadUserAccessRights(*m_app);
    EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QString());

    m_app->CloseDatabase();
    const QString bare = Path(QStringLiteral("bare.mdb"));
    // The temporary is destroyed at the end of this statement, before SelectAndOpen opens the same
    // file.
    FixtureDatabase(bare).ApplicationTables();
    SelectAndOpen(bare);
    // Without the login's tables, both Login and the loading of rights show a message box, so each
    // needs an answer of its own. The login fails and no rights are given.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(Login());
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    LoginService::LoadUserAccessRights(*m_app);
    EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QString());
}
