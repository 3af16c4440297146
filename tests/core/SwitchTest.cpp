/*
 * Checks what a change of database does to an application that is already logged in: whether path,
 * open file, access control, rights, table links and title go over to the new database or stay
 * with the old one. The fixture logs in to A and keeps B ready with different values, so anything
 * carried over shows. The tests queue the answers in the scripted host, then go through the
 * frame's command, SwitchDatabase or OpenDatabase.
 */
#include "CoreFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

#include <optional>

namespace {

ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// A user logged in to database A (access control on, open rights only, Shippers table "Shippers") with
// database B beside it (access control off, all rights, Shippers table "Carriers").
class SwitchTest : public CoreTest {
public:
    SwitchTest() {
        m_frame = new CMainFrame(*m_app);
        m_frame->LoadFrame(300);
        m_app->m_pMainWnd = m_frame;
        m_app->Forms().CreateDocTemplates();
        m_a = MakeWorkingDatabase(QStringLiteral("A.mdb"), COleVariant::Null(), true, QStringLiteral("R"));
        m_b = MakeWorkingDatabase(QStringLiteral("B.mdb"), COleVariant::Null(), false, QStringLiteral("RECD"),
                                  QStringLiteral("Carriers"));
        SelectAndOpen(m_a);
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(m_app->LogInToDatabase());
    }
    ~SwitchTest() override {
        // This runs before the base fixture destroys m_app, so the frame's reference to the
        // application is still valid. The pointer is cleared first so that the application does
        // not hold a deleted window.
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
    }

    // Reads the link from orders to the shippers table, Shippers in A and Carriers in B, so it
    // tells which database the scheme was filled from.
    QString ShipperLink() const { return m_app->Scheme().Links(SLOT_ORDERS)[3].strLinkedTable; }

    void ExpectDatabaseA() {
        EXPECT_EQ(m_app->Session().DbPath(), m_a);
        EXPECT_TRUE(m_app->Session().Database()->IsOpen());
        EXPECT_TRUE(m_app->Security().AccessControl());
        EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QStringLiteral("R"));
        EXPECT_EQ(ShipperLink(), QStringLiteral("Shippers"));
        EXPECT_EQ(m_app->Session().TitleSuffix(), QStringLiteral(" - a.mdb"));
    }

    CMainFrame *m_frame = nullptr;
    QString m_a;
    QString m_b;
};

} // namespace

TEST_F(SwitchTest, SwitchLogsInToTheNewDatabaseAndNothingCarriesOver) {
    ExpectDatabaseA();
    Host().AnswerFileDialog(m_b);
    m_frame->OnCommand(32931);
    EXPECT_EQ(m_app->Session().DbPath(), m_b);
    EXPECT_TRUE(m_app->Session().Database()->IsOpen());
    EXPECT_FALSE(m_app->Security().AccessControl());
    EXPECT_EQ(m_app->Security().Rights(SLOT_ORDERS), QStringLiteral("RECD"));
    EXPECT_EQ(ShipperLink(), QStringLiteral("Carriers"));
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Zarvo Orders System - b.mdb"));
    EXPECT_TRUE(Host().Boxes().empty());
    // One entry: the switch opened the suppliers form, and the fixture's own login opened none.
    EXPECT_EQ(m_hooks.Opened(), std::vector<UINT>{IDR_SUPPLIERS_TEMPLATE});
    // The switch command empties the slot names, for the next scan to fill from the new database.
    EXPECT_EQ(m_app->Scheme().TableName(SLOT_SHIPPERS), QString());
    EXPECT_TRUE(m_frame->MapTableRoles());
    EXPECT_EQ(m_app->Scheme().TableName(SLOT_SHIPPERS), QStringLiteral("Carriers"));
}

TEST_F(SwitchTest, CancelledLoginReturnsToThePreviousDatabaseAsItWas) {
    // C has an application password, so its login stops at a prompt that can be cancelled. Its
    // access control, rights and shippers table differ from A's, so a partial return to A would
    // show.
    const QString c = MakeWorkingDatabase(QStringLiteral("C.mdb"),
                                          COleVariant(PasswordVerifier::Make(QStringLiteral("pw"))), false,
                                          QStringLiteral("RECD"), QStringLiteral("Carriers"));
    Host().AnswerFileDialog(c);
    Host().DriveDialog([](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("Cancel")); });
    EXPECT_FALSE(m_app->SwitchDatabase());
    ExpectDatabaseA();
}

TEST_F(SwitchTest, SwitchIsRefusedWhileATableFormIsOpen) {
    // Marks the form as open without creating one. The refusal must come before the file dialog,
    // so no file answer is queued.
    m_app->Forms().SetOpen(SLOT_CUSTOMERS, true);
    Host().AnswerBox(IDOK);
    m_frame->OnCommand(32931);
    EXPECT_EQ(
        Host().Boxes().at(0).text,
        QStringLiteral("Detected some forms to be open !!\nPlease Close all the forms before continuing !!"));
    EXPECT_TRUE(Host().FileDialogs().empty());
    ExpectDatabaseA();
}

TEST_F(SwitchTest, OpenRetryAfterLoginLogsInToTheDatabaseChosen) {
    m_app->CloseDatabase();
    // No file has this name, so the open fails, and OK in its box leads to the file dialog where B
    // is chosen.
    m_app->Session().SetDbPath(Path(QStringLiteral("gone.mdb")));
    Host().AnswerBox(IDOK);
    Host().AnswerFileDialog(m_b);
    EXPECT_TRUE(m_app->OpenDatabase());
    EXPECT_EQ(m_app->Session().DbPath(), m_b);
    EXPECT_FALSE(m_app->Security().AccessControl());
    EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QStringLiteral("RECD"));
    EXPECT_EQ(ShipperLink(), QStringLiteral("Carriers"));
}

TEST_F(SwitchTest, OpenRetryWhoseLoginFailsLeavesNoDatabaseOpen) {
    const QString c = MakeWorkingDatabase(QStringLiteral("C.mdb"),
                                          COleVariant(PasswordVerifier::Make(QStringLiteral("pw"))));
    m_app->CloseDatabase();
    m_app->Session().SetDbPath(Path(QStringLiteral("gone.mdb")));
    Host().AnswerBox(IDOK);
    Host().AnswerFileDialog(c);
    Host().DriveDialog([](QDialog &dialog) { PressInDialog(dialog, QStringLiteral("Cancel")); });
    EXPECT_FALSE(m_app->OpenDatabase());
    EXPECT_FALSE(m_app->Session().Database()->IsOpen());
    // Nothing of C is kept; the login in force is still the one of the database selected before.
    EXPECT_EQ(m_app->Session().DbPath(), Path(QStringLiteral("gone.mdb")));
    EXPECT_TRUE(m_app->Security().AccessControl());
    EXPECT_EQ(m_app->Security().Rights(SLOT_SUPPLIERS), QStringLiteral("R"));
}

// A retry given up must not leave the next open of the same database logged out into every right.
TEST_F(SwitchTest, OpenRetryGivenUpKeepsTheLoginOfItsDatabase) {
    const QString foreign = Path(QStringLiteral("notes.mdb"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text, no database");
    }
    struct Case {
        const char *what;
        std::optional<QString> chosen;
        int boxesAfterDialog;
    };
    const Case cases[] = {
        {"file dialog cancelled, no template to offer", std::nullopt, 1},
        {"a file that is no database", foreign, 1},
    };
    // Without a template there is nothing to create from, so the cancelled file dialog is followed
    // by a box instead of the new-database dialog.
    m_app->Session().SetTemplatePath(Path(QStringLiteral("no-template.mdb")));
    const QString aside = Path(QStringLiteral("A.aside"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Host().Reset();
        m_app->CloseDatabase();
        // Moving A away makes the open of the selected path fail, and moving it back lets the
        // second OpenDatabase find the same database. No answers are queued for that one, so it
        // has to succeed without asking.
        ASSERT_TRUE(QFile::rename(m_a, aside));
        Host().AnswerBox(IDOK);
        Host().AnswerFileDialog(c.chosen);
        for (int i = 0; i < c.boxesAfterDialog; ++i)
            Host().AnswerBox(IDOK);
        EXPECT_FALSE(m_app->OpenDatabase());
        // The refused file must not gain a security file beside it.
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("notes.sec"))));
        ASSERT_TRUE(QFile::rename(aside, m_a));
        EXPECT_TRUE(m_app->OpenDatabase());
        ExpectDatabaseA();
        EXPECT_TRUE(m_app->Security().IsLoggedIn());
        Host().CheckAllAnswersUsed();
    }
}
