// The user access control dialog on a database written from the template: the administrator prompt,
// rows added, edited and deleted in the grid, what each way of closing does with a pending edit, and the
// restart notice that follows every close.
#include "SecurityDialogFixture.h"

#include "ScriptedUiHost.h"
#include "core/CUserAccessDlg.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"

#include <QLineEdit>

#include <functional>

namespace {

// Compared as a whole with the boxes' text, so the line break and the comma at its end count.
const char *const kRestartText =
    "You must restart the application before these changes\nwill come into effect,";

// Helpers that put rows into ACCESSCONTROL, run the dialog under a script and read the table back.
// Unlike the password dialog, this one shows a box after it closes, so a script must queue that
// answer before the press that closes the window.
class UserAccess : public SecurityDialogTest {
protected:
    // Writes the row by SQL, past the grid and its validation. Only the suppliers right varies;
    // the other seven are NONE.
    void AddUser(const QString &logon, const QString &suppliers) {
        m_app->Session().Database()->Execute(
            QStringLiteral(
                "INSERT INTO ACCESSCONTROL (LogonName, Suppliers, Customers, Categories, Employees, "
                "OrderDetails, Products, OrdersReceived, Shippers) VALUES ('%1', '%2', 'NONE', "
                "'NONE', 'NONE', 'NONE', 'NONE', 'NONE', 'NONE')")
                .arg(logon, suppliers));
    }
    // Opens the dialog; with an administrator password set, the prompt is answered with typed first.
    int Run(const std::function<void(CUserAccessDlg &)> &drive, const QStringList &typed = {}) {
        // Queues no box answers itself: a script that closes the dialog must queue OK for the
        // restart notice, and one with typed passwords must allow for refusals.
        host().DriveDialog([&](QDialog &dialog) {
            for (const QString &text : typed)
                AnswerAdministratorPrompt(dialog, text);
            drive(static_cast<CUserAccessDlg &>(dialog));
        });
        CUserAccessDlg dialog(nullptr);
        return dialog.DoModal();
    }
    QString Rights(const QString &logon, const QString &column) {
        CDaoRecordset row(m_app->Session().Database());
        row.Open(dbOpenDynaset,
                 QStringLiteral("SELECT * FROM ACCESSCONTROL WHERE LogonName = '%1'").arg(logon));
        return row.IsEOF() ? QStringLiteral("<none>") : row.GetFieldValue(column).ToString();
    }
    QStringList BoxTexts() {
        QStringList texts;
        for (const ScriptedUiHost::Box &box : host().Boxes())
            texts << box.text;
        return texts;
    }
};

TEST_F(UserAccess, AdministratorPromptOpensTheGridOrEndsAfterThreeFailures) {
    struct Case {
        QStringList typed;
        bool grid;
    };
    // "Secret" differs from the password only by its capital and is refused, so the first case
    // reaches the grid on its last try.
    const Case cases[] = {
        {{"Secret", "x", "secret"}, true},
        {{"a", "b", "c"}, false},
    };
    SetAdministratorPassword(QStringLiteral("secret"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.join(QLatin1Char('|')).toStdString());
        host().Reset();
        bool reachedGrid = false;
        int firstPhaseWidth = 0;
        // Run is not used here because the width of the prompt must be taken before the first
        // password is typed.
        host().DriveDialog([&](QDialog &shown) {
            auto &dialog = static_cast<CUserAccessDlg &>(shown);
            firstPhaseWidth = dialog.width();
            EXPECT_EQ(dialog.pos(), QPoint(2, 73));
            // The grid case has 2 refusals for now. The other has 3 refusals, the lost-password
            // notice and the restart notice, 5 in all, as its dialog closes by itself during the
            // last try.
            const int answers = c.grid ? 2 : 3 + 1 + 1; // refusals, then the lost notice and the restart
            for (int i = 0; i < answers; ++i)
                host().AnswerBox(IDOK);
            for (const QString &text : c.typed)
                if (dialog.isVisible())
                    AnswerAdministratorPrompt(dialog, text);
            reachedGrid = dialog.m_bGridPhase && GridOf(dialog).isVisible();
            if (dialog.isVisible()) {
                // The restart notice of the case that reached the grid is answered only now, just
                // before the Cancel that brings it up.
                host().AnswerBox(IDOK);
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
            }
        });
        CUserAccessDlg dialog(nullptr);
        // Taken before DoModal, while the dialog still has its full width. The prompt phase is
        // narrower by kWidthStep.
        const int templateWidth = dialog.width();
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(firstPhaseWidth, templateWidth - CUserAccessDlg::kWidthStep);
        EXPECT_EQ(reachedGrid, c.grid);
        const QStringList texts = BoxTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.count(QStringLiteral("Invalid Password !!")), c.grid ? 2 : 3);
        // The restart notice comes last even when the administrator prompt was failed and nothing
        // could have changed.
        EXPECT_EQ(texts.back(), QLatin1String(kRestartText));
        EXPECT_EQ(texts.filter(QStringLiteral("If you have LOST your password")).size(), c.grid ? 0 : 1);
        // An answer left over would mean that an expected box never came.
        host().CheckAllAnswersUsed();
    }
}

TEST_F(UserAccess, AddedRowKeepsTheLogonCaseAndStoresRightsInCapitals) {
    const int result = Run([](CUserAccessDlg &dialog) {
        CRecordGrid &grid = GridOf(dialog);
        EXPECT_EQ(dialog.pos(), QPoint(200, 85));
        EXPECT_EQ(grid.pos(), QPoint(11, 54));
        EXPECT_FALSE(dialog.findChild<QLineEdit *>(QStringLiteral("1146"))->isVisible());
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Add Record"));
        EXPECT_TRUE(grid.m_bAddMode);
        // Column 0 is the logon name, kept as typed, and column 1 the suppliers right, where "re"
        // is stored as RE.
        TypeIntoField(grid, 0, 0, QStringLiteral("jSmith"));
        TypeIntoField(grid, 0, 1, QStringLiteral("re"));
        host().AnswerBox(IDYES);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
        // Cancel Edits answered Yes saves the row and ends the add mode, so the Cancel after it
        // finds nothing pending and asks nothing.
        EXPECT_FALSE(grid.m_bAddMode);
        host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(BoxTexts(), (QStringList{"Save Added New Rec.No: 1 ?", kRestartText}));
    EXPECT_EQ(Rights(QStringLiteral("jSmith"), QStringLiteral("LogonName")), QStringLiteral("jSmith"));
    EXPECT_EQ(Rights(QStringLiteral("jSmith"), QStringLiteral("Suppliers")), QStringLiteral("RE"));
    // A right that was not typed is stored as NONE and not left empty.
    EXPECT_EQ(Rights(QStringLiteral("jSmith"), QStringLiteral("Customers")), QStringLiteral("NONE"));
    // The rights in force are read again only at the next start.
    EXPECT_EQ(m_app->Security().Rights(0), QString());
}

// OK and the close box ask about an edit still pending; Cancel leaves it to the grid, which saves it.
TEST_F(UserAccess, EachWayOfClosingDealsWithAPendingEdit) {
    enum Close { ByOK, ByCloseBox, ByCancel };
    struct Case {
        const char *name;
        Close close;
        int answer; // to the save question, 0 when none is asked
        const char *stored;
    };
    // Only No keeps the old R. Cancel asks nothing and still stores RE, so for this dialog it does
    // not mean that the edit is dropped.
    const Case cases[] = {
        {"OK, answered No", ByOK, IDNO, "R"},
        {"OK, answered Yes", ByOK, IDYES, "RE"},
        {"close box, answered Yes", ByCloseBox, IDYES, "RE"},
        {"Cancel", ByCancel, 0, "RE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host().Reset();
        // The case before may have left alice with RE. Emptying the table also makes her the only
        // row, so row 0 of the grid is hers.
        m_app->Session().Database()->Execute(QStringLiteral("DELETE FROM ACCESSCONTROL"));
        AddUser(QStringLiteral("alice"), QStringLiteral("R"));
        const int result = Run([&](CUserAccessDlg &dialog) {
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
            TypeIntoField(GridOf(dialog), 0, 1, QStringLiteral("re"));
            // The save question comes before the restart notice, so its answer must be queued
            // first. For Cancel no question is expected, and an extra answer would be taken by the
            // restart notice.
            if (c.answer)
                host().AnswerBox(c.answer);
            host().AnswerBox(IDOK);
            if (c.close == ByOK)
                ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
            else if (c.close == ByCancel)
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
            else
                dialog.close();
        });
        // The result tells how the window was closed, not whether the edit was saved: the close
        // box gives IDCANCEL although the row now holds RE.
        EXPECT_EQ(result, c.close == ByOK ? IDOK : IDCANCEL);
        QStringList expected{kRestartText};
        if (c.answer)
            expected.prepend(QStringLiteral("Save Edited Rec.No: 1 ?"));
        EXPECT_EQ(BoxTexts(), expected);
        EXPECT_EQ(Rights(QStringLiteral("alice"), QStringLiteral("Suppliers")), QLatin1String(c.stored));
        host().CheckAllAnswersUsed();
    }
}

// Rights the column's rule refuses are told at OK, and the dialog stays open on the edit as a form's grid
// does; put right, OK saves them and closes.
TEST_F(UserAccess, ARefusedValueKeepsTheDialogOpenOnTheEdit) {
    AddUser(QStringLiteral("alice"), QStringLiteral("R"));
    const int result = Run([](CUserAccessDlg &dialog) {
        CRecordGrid &grid = GridOf(dialog);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Record."));
        // The letters are those of the accepted "re", but their order counts for the column's
        // rule.
        TypeIntoField(grid, 0, 1, QStringLiteral("er"));
        // Yes to the save question and OK to the refusal. No answer is queued for the restart
        // notice, because the dialog must not close at this OK.
        host().AnswerBox(IDYES);
        host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_TRUE(grid.m_bEditMode);
        TypeIntoField(grid, 0, 1, QStringLiteral("re"));
        // This time the value is accepted, so after Yes the second answer goes to the restart
        // notice.
        host().AnswerBox(IDYES);
        host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    EXPECT_EQ(result, IDOK);
    // The save question is asked again at the second OK, and the restart notice appears just once,
    // after the real close.
    EXPECT_EQ(BoxTexts(), (QStringList{"Save Edited Rec.No: 1 ?",
                                       "Invalid Entry !!\nText not within the Validation Rule defaults.",
                                       "Save Edited Rec.No: 1 ?", kRestartText}));
    EXPECT_EQ(Rights(QStringLiteral("alice"), QStringLiteral("Suppliers")), QStringLiteral("RE"));
}

TEST_F(UserAccess, DeletedRowLeavesTheTable) {
    AddUser(QStringLiteral("alice"), QStringLiteral("R"));
    AddUser(QStringLiteral("bob"), QStringLiteral("RECD"));
    Run([](CUserAccessDlg &dialog) {
        host().AnswerBox(IDYES);
        // No row is selected first, so the deletion takes the row the grid starts on, which is
        // alice's.
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Delete Record"));
        host().AnswerBox(IDOK);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    // The deletion is confirmed and done at once. OK then finds no edit pending and asks no save
    // question.
    EXPECT_EQ(BoxTexts(), (QStringList{"Are You Sure ?", kRestartText}));
    EXPECT_EQ(Rights(QStringLiteral("alice"), QStringLiteral("Suppliers")), QStringLiteral("<none>"));
    EXPECT_EQ(Rights(QStringLiteral("bob"), QStringLiteral("Suppliers")), QStringLiteral("RECD"));
}

TEST_F(UserAccess, MissingTableEndsTheDialogWithItsMessagesAndTheRestartNotice) {
    m_app->Session().Database()->DeleteTableDef(QStringLiteral("ACCESSCONTROL"));
    // Two boxes report the failed opening and the third is the restart notice. They are queued
    // before DoModal because no window comes up in which a script could do it.
    for (int i = 0; i < 3; ++i)
        host().AnswerBox(IDOK);
    CUserAccessDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_bOpenFailed);
    // After a failed opening the dialog must keep no recordset, and m_bOpenFailed tells this end
    // from a plain cancel, as both return IDCANCEL.
    EXPECT_EQ(dialog.m_pRecordset, nullptr);
    const QStringList texts = BoxTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1], QStringLiteral("Unable to open database table !!"));
    EXPECT_EQ(texts[2], QLatin1String(kRestartText));
}

} // namespace
