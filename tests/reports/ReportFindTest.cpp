// Find, Find Next and Replace of the report's Edit menu, with their dialogs driven through the UI host,
// and every report menu item's shortcut shown and answered by the main frame.
#include "ReportFixture.h"

#include "../common/ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportCommandIds.h"
#include "reports/ReportMenuResource.h"
#include "reports/ReportTextFinder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTextDocument>

namespace {

// Puts known text into a new report, runs the Edit menu commands and checks the selection or the
// text that results. The dialogs are modal, so each script is handed to the host first and plays
// while OnCommand is still running; what it sees is recorded or checked inside the lambda. The
// finder itself is tested on a bare document, apart from any window. The last test compares the
// menu resource with the actions the frame really holds.
class ReportFindTest : public ReportTest {
public:
    // The report just created is the last in the list. setPlainText also clears the undo history
    // and puts the cursor at the start, so searches begin at position 0.
    CReportView *ReportWith(const QString &text) {
        m_frame->OnCommand(ID_FILE_NEW);
        CReportView *view = Reports().last()->GetView();
        view->setPlainText(text);
        return view;
    }
    static ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    // Fields are addressed by their order among the dialog's line edits: 0 is the text to find, 1
    // the replacement. A failed assertion leaves only this helper, not the test that called it.
    static void Type(QDialog &dialog, int field, const QString &text) {
        const QList<QLineEdit *> edits = dialog.findChildren<QLineEdit *>();
        ASSERT_GT(edits.size(), field);
        edits[field]->setText(text);
    }
    // Compares without the mnemonic mark, so the caller writes the plain text. It clicks, which
    // toggles: a box already checked would be cleared. A text that matches no button does nothing.
    static void Check(QDialog &dialog, const QString &text) {
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->text().remove(u'&') == text)
                button->click();
    }
    static int Selected(const CReportView *view) { return view->textCursor().selectionStart(); }
};

} // namespace

TEST(ReportTextFinder, FindsByWordCaseAndDirectionGoingRoundOnce) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("Alpha beta alphabet\nBETA gamma beta"));
    struct Case {
        const char *what;
        ReportFindRequest request;
        int from;
        int found; // -1: none
    };
    const auto request = [](const char *what, bool whole, bool matchCase, bool down) {
        ReportFindRequest r;
        r.what = QString::fromLatin1(what);
        r.wholeWord = whole;
        r.matchCase = matchCase;
        r.down = down;
        return r;
    };
    // Offsets in the text: Alpha 0, beta 6, alphabet 11, BETA 20, gamma 25, beta 31, end 35. From
    // 1, whole word "alpha" passes over alphabet, reaches the end and goes round to 0. From 30,
    // "gamma" goes round to 25. Going up from 0 there is nothing before the cursor, so "Alpha" is
    // found from the end, again at 0.
    const Case cases[] = {
        {"any case, down", request("beta", false, false, true), 0, 6},
        {"past the first", request("beta", false, false, true), 7, 20},
        {"matching case skips BETA", request("beta", false, true, true), 7, 31},
        {"whole word skips alphabet", request("alpha", true, false, true), 1, 0},
        {"part of a word", request("alpha", false, false, true), 1, 11},
        {"up from the end", request("beta", false, false, false), 35, 31},
        {"round the end", request("gamma", false, false, true), 30, 25},
        {"round the start going up", request("Alpha", false, true, false), 0, 0},
        {"nowhere", request("delta", false, false, true), 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTextCursor from(&document);
        from.setPosition(c.from);
        const QTextCursor found = ReportTextFinder::FindNext(document, from, c.request);
        // A null cursor stands for no match, written as -1 because 0 is a valid position.
        EXPECT_EQ(found.isNull() ? -1 : found.selectionStart(), c.found);
    }
}

TEST_F(ReportFindTest, FindNextFromTheDialogAndFromF3) {
    CReportView *view = ReportWith(QStringLiteral("beta one\nBeta two\nbeta three"));
    std::vector<int> seen;
    Host().DriveDialog([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
        Type(dialog, 0, QStringLiteral("beta"));
        // With case matched, "Beta" at 9 is skipped, which is why the second search lands on 18
        // and not on 9.
        Check(dialog, QStringLiteral("Match case"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Find Next"));
        seen.push_back(Selected(view));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Find Next"));
        seen.push_back(Selected(view));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open while it searches";
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    m_frame->OnCommand(ID_EDIT_FIND);
    EXPECT_EQ(seen, std::vector<int>({0, 18}));
    // Repeats the last request without a dialog, its case setting included; from 18 there is no
    // further match, so it goes round to 0.
    m_frame->OnCommand(ID_EDIT_REPEAT);
    EXPECT_EQ(Selected(view), 0) << "Find Next goes round to the start";
    EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("beta"));

    Host().DriveDialog([&](QDialog &dialog) {
        EXPECT_EQ(dialog.findChildren<QLineEdit *>().first()->text(), QStringLiteral("beta"))
            << "the selection is offered";
        Type(dialog, 0, QStringLiteral("delta"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Find Next"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    // The box comes up while the Find dialog is still open, so its answer is queued along with the
    // script before the command runs.
    Host().AnswerBox(IDOK);
    m_frame->OnCommand(ID_EDIT_FIND);
    EXPECT_EQ(Host().Boxes().back().text, QStringLiteral("Cannot find \"delta\"."));
}

TEST_F(ReportFindTest, F3BeforeAnySearchOpensFind) {
    ReportWith(QStringLiteral("text"));
    Host().DriveDialog([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    // With no earlier request to repeat, the command falls back to the dialog; the script fails
    // the test if another one opens.
    m_frame->OnCommand(ID_EDIT_REPEAT);
}

TEST_F(ReportFindTest, ReplaceOneAtATimeOrAllAsOneUndo) {
    CReportView *view = ReportWith(QStringLiteral("cat dog cat\ncatalogue cat"));
    Host().DriveDialog([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Replace"));
        Type(dialog, 0, QStringLiteral("cat"));
        Type(dialog, 1, QStringLiteral("owl"));
        Check(dialog, QStringLiteral("Match whole word only"));
        // Nothing is selected yet, so this press changes no text. The next one replaces the match
        // at 0 and selects the one at 8, which stays as it is when the dialog is cancelled.
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Replace")); // finds the first
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Replace")); // replaces it, finds the next
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    view->moveCursor(QTextCursor::Start);
    m_frame->OnCommand(ID_EDIT_REPLACE);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("owl dog cat\ncatalogue cat"));

    // The text to find is not typed here: the "cat" still selected at 8 fills the field. Whole
    // word is not checked again either, yet "catalogue" is spared, so that setting carries over
    // from the first dialog.
    Host().DriveDialog([&](QDialog &dialog) {
        Type(dialog, 1, QStringLiteral("owl"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Replace All"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    m_frame->OnCommand(ID_EDIT_REPLACE);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("owl dog owl\ncatalogue owl"));
    EXPECT_TRUE(view->GetDocument()->IsModified());
    // One undo brings back both words Replace All changed, but not the single replacement made
    // before it.
    view->undo();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("owl dog cat\ncatalogue cat")) << "one undo step";
}

TEST_F(ReportFindTest, EveryReportMenuItemShowsItsShortcutAndTheFrameAnswersIt) {
    m_frame->OnCommand(ID_FILE_NEW);
    QApplication::processEvents();
    const QList<QAction *> all = m_frame->findChildren<QAction *>();
    int shortcuts = 0;
    QStringList editItems;
    for (const PopupResource &popup : ReportMenuResource())
        for (const MenuItemResource &item : popup.items) {
            // Entries with id 0 carry no command, so there is no action to look for.
            if (!item.id)
                continue;
            const QString text = QString::fromLatin1(item.text);
            if (popup.text == QStringLiteral("&Edit"))
                editItems << text;
            // The keys follow the tab in the item's text: "Find &Next\tF3" gives "F3", while
            // "&Find..." gives nothing and is skipped.
            const QString keys = text.section(u'\t', 1);
            if (keys.isEmpty())
                continue;
            SCOPED_TRACE(text.toStdString());
            ++shortcuts;
            bool shown = false;
            int answering = 0;
            for (const QAction *action : all) {
                // Actions carry their command id in decimal as object name, and several may share
                // one id, such as a menu item and another action of the frame.
                if (action->objectName() != QString::number(item.id))
                    continue;
                shown = shown || (action->text() == text && qobject_cast<QMenu *>(action->parent()));
                // Counted rather than merely found, because Qt treats keys held by two active
                // actions as ambiguous and triggers neither.
                answering += action->shortcuts().contains(QKeySequence::fromString(keys));
            }
            EXPECT_TRUE(shown) << "the menu item shows the shortcut text";
            EXPECT_EQ(answering, 1) << "exactly one action answers the keys";
        }
    // The fixed count catches a shortcut lost from the resource, which the loop would otherwise
    // skip in silence.
    EXPECT_EQ(shortcuts, 11);
    EXPECT_EQ(editItems.mid(5, 3), QStringList({"&Find...", "Find &Next\tF3", "&Replace..."}));
}
