#include "CoreFixture.h"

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

    QString StoredAppPassword() {
        CDaoRecordset recordset(m_app->Session().Database());
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PASSWORD"));
        return recordset.GetFieldValue(QStringLiteral("ApplPassword")).ToString();
    }
};

} // namespace

TEST_F(LoginTest, NoPasswordMeansNoPrompt) {
    const COleVariant stored[] = {COleVariant::Null(), COleVariant(QStringLiteral("   ")),
                                  COleVariant(QStringLiteral("NULL")), COleVariant(QString())};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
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
    AnswerPasswordPrompt({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("open sesame "),
                          QStringLiteral("open sesame")},
                         3);
    EXPECT_TRUE(Login());
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Invalid Password !!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(ScriptedUiHost::Instance().Dialogs().front(), QStringLiteral("Application Password Control"));
}

TEST_F(LoginTest, FourthWrongPasswordOrCancelFailsTheLogin) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("pw.mdb"),
                                      COleVariant(PasswordVerifier::Make(QStringLiteral("x")))));
    AnswerPasswordPrompt({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                         4);
    EXPECT_FALSE(Login());
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("Cancel")); });
    EXPECT_FALSE(Login());
}

TEST_F(LoginTest, PasswordKeptAsTextIsReplacedByItsVerifier) {
    SelectAndOpen(MakeWorkingDatabase(QStringLiteral("old.mdb"), COleVariant(QStringLiteral(" legacy "))));
    AnswerPasswordPrompt({QStringLiteral("legacy")}, 0);
    EXPECT_TRUE(Login());
    const QString stored = StoredAppPassword();
    EXPECT_TRUE(LoginRules::IsPasswordVerifier(stored));
    EXPECT_TRUE(PasswordVerifier::Matches(stored, QStringLiteral("legacy")));
    EXPECT_EQ(m_app->Security().AppPassword(), stored);
}

TEST_F(LoginTest, SwitchAndRightsComeFromTheTables) {
    SelectAndOpen(
        MakeWorkingDatabase(QStringLiteral("acl.mdb"), COleVariant::Null(), true, QStringLiteral(" re ")));
    EXPECT_TRUE(Login());
    EXPECT_TRUE(m_app->Security().AccessControl());
    LoginService::LoadUserAccessRights(*m_app);
    for (int slot = 0; slot < kAppTableCount; ++slot)
        EXPECT_EQ(m_app->Security().Rights(slot), QStringLiteral("RE"));
    EXPECT_TRUE(m_app->CheckAccess(m_app->Security().Rights(SLOT_SHIPPERS), AccessRight::Edit));
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("OK")); });
    EXPECT_FALSE(m_app->CheckAccess(m_app->Security().Rights(SLOT_SHIPPERS), AccessRight::Delete));
    EXPECT_EQ(ScriptedUiHost::Instance().Dialogs().back(), ApplicationTitle());
}

TEST_F(LoginTest, RightsOfNoneAndMissingTablesGiveNoRights) {
    SelectAndOpen(
        MakeWorkingDatabase(QStringLiteral("none.mdb"), COleVariant::Null(), true, QStringLiteral("none")));
    m_app->Security().SetRights(SLOT_SUPPLIERS, QStringLiteral("R"));
    LoginService::LoadUserAccessRights(*m_app);
    EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QString());

    m_app->CloseDatabase();
    const QString bare = Path(QStringLiteral("bare.mdb"));
    FixtureDatabase(bare).ApplicationTables();
    SelectAndOpen(bare);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(Login());
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    LoginService::LoadUserAccessRights(*m_app);
    EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QString());
}
