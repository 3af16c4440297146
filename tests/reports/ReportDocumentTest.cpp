// Report files: saved and opened again as RTF or text, Word files never taken over, bad files opened as
// far as they go or refused, and nothing written when a file is only opened.
#include "ReportFixture.h"

#include "../common/ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CSelectWindowDlg.h"
#include "core/CommandIds.h"
#include "core/MdiWindowList.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportCommandIds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Drives reports through the main frame and the document's own methods, then compares window
// titles, document text and the bytes on disk. Answers to message boxes and file dialogs are
// queued on the scripted host before the call that asks for them, in the order the questions come.
// Most checks of a file read it back from disk, so they show what was really written and not what
// the document holds in memory. Reports opened in a loop are closed before the next case reuses
// the path.
class ReportDocumentTest : public ReportTest {};

} // namespace

// New reports are numbered as a desktop program numbers its untitled documents, so that the Window
// menu and Select Window tell their windows apart; a number is never given twice in a run.
TEST_F(ReportDocumentTest, NewReportsAreNumberedAndToldApartInTheWindowList) {
    QMdiArea &area = *m_frame->MdiArea();
    // Creation order keeps the expected lists stable, whichever window is active or on top.
    const auto titles = [&area] {
        QStringList shown;
        for (const QMdiSubWindow *window : area.subWindowList(QMdiArea::CreationOrder))
            shown << window->windowTitle();
        return shown;
    };
    const auto title = [](int number) {
        return QStringLiteral("Zarvo Orders Report%1 - RTF Document").arg(number);
    };
    for (int i = 0; i < 3; ++i)
        m_frame->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(titles(), (QStringList{title(1), title(2), title(3)}));
    // Closing the middle window tells two numbering schemes apart: counting the open windows or
    // filling the gap would give 3 or 2 to the next report, while a running counter gives 4.
    area.subWindowList(QMdiArea::CreationOrder).at(1)->close();
    // Lets the closed window's pending events run, so that it has left the area before the list is
    // read again.
    QApplication::processEvents();
    m_frame->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(titles(), (QStringList{title(1), title(3), title(4)}));

    QMenu menu;
    MdiWindowList::Fill(menu, area);
    QStringList entries;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            entries << action->text();
    // The digit in front is the position in the menu, not the report's number: after the close,
    // report 3 stands second and report 4 third.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&1 ") + title(1), QStringLiteral("&2 ") + title(3),
                                    QStringLiteral("&3 ") + title(4)}));
    // The script has to be set before DoModal, which does not return until the dialog is closed;
    // the Cancel at its end is what lets the test go on.
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &shown) {
        const QListWidget *list = static_cast<CSelectWindowDlg &>(shown).WindowList();
        QStringList listed;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        EXPECT_EQ(listed, (QStringList{title(1), title(3), title(4)}));
        ScriptedUiHost::PressButton(shown, QStringLiteral("Cancel"));
    });
    CSelectWindowDlg select(m_frame, area);
    select.DoModal();
    CloseReports();
}

TEST_F(ReportDocumentTest, SavesANewReportAsRtfWithoutAQuestionAndOpensItAgain) {
    CReportDoc *report = NewReport(0);
    EXPECT_EQ(WindowTitle(report), QStringLiteral("Zarvo Orders Report1 - RTF Document"));
    CReportView *view = report->GetView();
    view->AppendReportLine(QStringLiteral("SUPPLIERS :\r\n"), 0, 0);
    // The accented letter checks that a character outside ASCII survives being written as RTF and
    // read back.
    view->AppendReportLine(QStringLiteral("|Seq|Name Café|\r\n"), 1, 2);
    view->ApplyLineStyles();
    const QString path = Path(QStringLiteral("saved.trf"));
    ScriptedUiHost::Instance().AnswerFileDialog(path);
    m_frame->OnCommand(ID_FILE_SAVE);
    EXPECT_FALSE(report->IsModified());
    // Only the start is compared, as the rest of the header is free to change.
    EXPECT_TRUE(ReadFile(path).startsWith("{\\rtf1\\"));
    CloseReports();

    CReportDoc *opened = OpenReportFile(path);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->m_bRTF);
    EXPECT_EQ(WindowTitle(opened), QStringLiteral("saved.trf - RTF Document"));
    // The last appended line ends in a line break, so an empty third line follows it.
    EXPECT_EQ(Lines(opened), QStringList({"SUPPLIERS :", "|Seq|Name Café|", ""}));
    QTextCursor cursor(opened->Document());
    // A cursor's charFormat describes the character before it, so one step forward reads the
    // format of the "S".
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    // Loading the text and its formats must not count as an edit, or closing an untouched report
    // would ask to save it.
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(m_app->RecentFiles()[0], QFileInfo(path).absoluteFilePath());
}

TEST_F(ReportDocumentTest, AsksTwiceBeforeTurningATextReportIntoRtf) {
    struct Case {
        const char *name;
        std::vector<int> answers;
        bool rtf;
    };
    // The second question comes only after a Yes to the first, so the first case queues one answer
    // and the others two. A No to either keeps the file as text.
    const Case cases[] = {
        {"first No", {IDNO}, false},
        {"second No", {IDYES, IDNO}, false},
        {"both Yes", {IDYES, IDYES}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QStringLiteral("text.trf"), "plain line\r\nlast line without a break");
        CReportDoc *report = OpenReportFile(path);
        ASSERT_TRUE(report);
        EXPECT_FALSE(report->m_bRTF);
        EXPECT_EQ(WindowTitle(report), QStringLiteral("text.trf - Text Document"));
        for (const int answer : c.answers)
            ScriptedUiHost::Instance().AnswerBox(answer);
        // A No does not cancel the save: DoFileSave succeeds in all three cases and only the
        // format differs.
        EXPECT_TRUE(report->DoFileSave());
        EXPECT_EQ(ReadFile(path).startsWith("{\\rtf1"), c.rtf);
        EXPECT_TRUE(ReadFile(path).contains("last line without a break"));
        // With one answer the second question was not asked, so its caption is checked only where
        // two were given.
        if (c.answers.size() == 2) {
            EXPECT_EQ(ScriptedUiHost::Instance().Boxes().back().caption, QStringLiteral("WARNING !!"));
        }
        CloseReports();
    }
}

TEST_F(ReportDocumentTest, NeverSavesOverAWordFile) {
    // These eight bytes open an OLE compound file, the container of the older Word format. The
    // length is passed explicitly, so the array does not depend on a terminating NUL.
    QByteArray word("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    word += QByteArray(100, '\0');
    // Writes the stream name as UTF-16, low byte first: "Wo" becomes W, 0, o, 0.
    for (const char c : QByteArray("WordDocument")) {
        word += c;
        word += '\0';
    }
    const QString path = WriteFile(QStringLiteral("letter.doc"), word);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    CReportDoc *report = OpenReportFile(path);
    ASSERT_TRUE(report);
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes()[0].text.startsWith(
        QStringLiteral("This is a Microsoft Word document.")));
    EXPECT_EQ(WindowTitle(report), QStringLiteral("letter.doc - Inactive Word Document"));
    // Text put in by code reaches the document even so; what is tested is that the modified flag
    // stays off, so closing has nothing to ask.
    report->GetView()->insertPlainText(QStringLiteral("typed"));
    EXPECT_FALSE(report->IsModified()) << "an inactive Word document never becomes modified";
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SAVE));
    // Save As is pointed at the very file that was opened, the one way left to overwrite it once
    // Save is disabled. The box queued next is the refusal.
    ScriptedUiHost::Instance().AnswerFileDialog(path);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(report->DoFileSaveAs());
    EXPECT_TRUE(
        ScriptedUiHost::Instance().Boxes().back().text.contains(QStringLiteral("cannot be saved over")));
    // Compares the whole file, so even a partial write would show.
    EXPECT_EQ(ReadFile(path), word);
}

TEST_F(ReportDocumentTest, OpensBadFilesAsFarAsTheyGoAndWritesNothing) {
    struct Case {
        const char *name;
        QByteArray bytes;
        bool message;
        const char *text;
    };
    // Five thousand groups are opened and none is closed, far deeper than a real document nests.
    // The text before them has to survive when the reader gives up.
    QByteArray deep = "{\\rtf1\\ansi kept";
    deep += QByteArray(5000, '{');
    // The message column tells whether opening shows a box. Broken RTF does, yet keeps what was
    // read before the fault, while bytes without an RTF header open as text in silence. A null
    // text means the content is not compared. In the third case the bytes FE and FF come out as
    // the Latin-1 letters þ and ÿ.
    const Case cases[] = {
        {"cut short", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 first\\par sec", true, "first\nsec"},
        {"too deep", deep, true, "kept"},
        {"binary after the header", QByteArray("{\\rtf1\\a\x00\x01\x02\xfe\xff", 13), true, "þÿ"},
        {"binary text", QByteArray("\x01\x02\x00\x00text\xff\xfe", 10), false, nullptr},
        {"empty", "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QStringLiteral("bad.trf"), c.bytes);
        if (c.message)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        CReportDoc *report = OpenReportFile(path);
        ASSERT_TRUE(report);
        if (c.text) {
            EXPECT_EQ(report->Document()->toPlainText(), QString::fromUtf8(c.text));
        }
        EXPECT_FALSE(report->IsModified());
        CloseReports();
        // Read after the report is closed, so that a write made on closing would be caught as
        // well.
        EXPECT_EQ(ReadFile(path), c.bytes);
    }
}

TEST_F(ReportDocumentTest, RefusesAFileThatCannotBeRead) {
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    // The path is only built, no file is created there; opening must give no document and leave no
    // empty report window behind.
    EXPECT_FALSE(OpenReportFile(Path(QStringLiteral("missing.trf"))));
    EXPECT_TRUE(
        ScriptedUiHost::Instance().Boxes()[0].text.startsWith(QStringLiteral("Unable to open the file")));
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(ReportDocumentTest, AsksToSaveAChangedReportWhenItCloses) {
    CReportDoc *report = NewReport(0);
    // The insertion marks the report modified, without which closing would ask nothing.
    report->GetView()->insertPlainText(QStringLiteral("changed"));
    ScriptedUiHost::Instance().AnswerBox(IDCANCEL);
    m_frame->OnCommand(ID_FILE_CLOSE);
    EXPECT_EQ(Reports().size(), 1) << "Cancel keeps the report open";
    ScriptedUiHost::Instance().AnswerBox(IDNO);
    m_frame->OnCommand(ID_FILE_CLOSE);
    // The window goes away through posted events, so they are run before the reports are counted.
    QApplication::processEvents();
    EXPECT_TRUE(Reports().isEmpty());
}
