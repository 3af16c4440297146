// Saving reports: RTF files other programs wrote are never saved over without the user's yes, files
// this program wrote save as before, the caption follows Save As, and a write the disk refuses leaves
// the old file whole, tells the user and keeps the report modified (Save, Save As and the mail copy).
#include "ReportFixture.h"
#include "StandInMailClient.h"

#include "../common/ScriptedUiHost.h"
#include "../platform/os/FullDisk.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "platform/richedit/RtfWriter.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportCommandIds.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Host() hands out one shared instance, so queued answers and recorded boxes outlive a single
// save. Tests that loop over several cases therefore call Reset() at the end of each round.
class ReportSaveTest : public ReportTest {
public:
    static ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
};

// RTF as word processors write it: each keeps something a report cannot.
struct ForeignCase {
    const char *what;
    QByteArray rtf;
};

// Each entry goes to disk as it stands and is compared byte for byte after the refused save. The
// first entry also serves as letter.rtf in the test of Save As and replacing.
const ForeignCase kForeignFiles[] = {
    {"footnotes", "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\n"
                  "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\n\\pard\\sa200\\f0\\fs22 Text with "
                  "a note.{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} The note.}\\par\n}\n"},
    {"fields and links", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 See "
                         "{\\field{\\*\\fldinst{HYPERLINK \"https://example.com\"}}{\\fldrslt{\\ul "
                         "Example}}} and page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}.\\par}"},
    {"table", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\trowd\\trgaph108\\cellx2000\\cellx4000"
              "\\pard\\intbl Seq\\cell Name\\cell\\row\\pard\\par}"},
    {"picture", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}Logo {\\pict\\wmetafile8\\picw100\\pich100"
                "\\picwgoal1500\\pichgoal1500 010009000003}\\par}"},
    {"hidden text", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}Shown {\\v hidden} text.\\par}"},
    {"super- and subscript",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}H{\\sub 2}O and x{\\super 2}\\par}"},
    {"our header, a footnote added", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil "
                                     "Arial;}}\n{\\colortbl;}\n\\deftab720\n\\pard\\plain "
                                     "{\\plain\\f0\\fs24 Note}{\\footnote kept}}\n"},
};

} // namespace

TEST_F(ReportSaveTest, SaveNeverOverwritesAFileAnotherProgramWrote) {
    for (const ForeignCase &c : kForeignFiles) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile(QStringLiteral("other.trf"), c.rtf);
        CReportDoc *report = OpenReportFile(path);
        ASSERT_TRUE(report);
        // Typing makes the report modified, which gives the IsModified() check below something to
        // prove: a refused save must not clear the flag.
        report->GetView()->insertPlainText(QStringLiteral("typed "));
        // The answer has to be queued before the command, because the box opens and is answered
        // inside OnCommand.
        Host().AnswerBox(IDNO);
        m_frame->OnCommand(ID_FILE_SAVE);
        ASSERT_FALSE(Host().Boxes().empty());
        EXPECT_TRUE(Host().Boxes().back().text.startsWith(
            QStringLiteral("This file was written by another program")));
        EXPECT_EQ(ReadFile(path), c.rtf);
        EXPECT_TRUE(report->IsModified());
        CloseReports();
        // Clears the recorded boxes, so the check for a box in the next round cannot be met by the
        // one from this round.
        Host().Reset();
    }
}

TEST_F(ReportSaveTest, AFileAnotherProgramWroteIsSavedUnderANewNameOrReplacedOnlyOnYes) {
    const QByteArray original = kForeignFiles[0].rtf;
    const QString path = WriteFile(QStringLiteral("letter.rtf"), original);
    CReportDoc *report = OpenReportFile(path);
    ASSERT_TRUE(report);
    report->GetView()->insertPlainText(QStringLiteral("typed "));

    // Asked when the window closes: Save, then No to a new name keeps the window open.
    Host().AnswerBox(IDYES);
    // Answers are used up in the order they were queued: Yes goes to the question about saving
    // changes, No to the question about the foreign file.
    Host().AnswerBox(IDNO);
    m_frame->OnCommand(ID_FILE_CLOSE);
    // The report is still listed, so the refused save also stopped the close and the typed text is
    // not lost.
    EXPECT_EQ(Reports().size(), 1);
    EXPECT_EQ(ReadFile(path), original);

    // Save As onto the same file asks again; No leaves it whole.
    Host().AnswerFileDialog(path);
    Host().AnswerBox(IDNO);
    EXPECT_FALSE(report->DoFileSaveAs());
    EXPECT_EQ(Host().Boxes().back().defaultButton, 1) << "No is the default";
    EXPECT_EQ(ReadFile(path), original);

    // Yes to a new name: the copy is written, the original untouched, and the copy saves as ours.
    const QString copy = Path(QStringLiteral("letter copy.trf"));
    // Yes means different things on the two routes. From DoFileSave it agrees to choose a new
    // name, so a file dialog follows; from DoFileSaveAs onto the foreign file, further down, it
    // agrees to replace that file.
    Host().AnswerBox(IDYES);
    Host().AnswerFileDialog(copy);
    EXPECT_TRUE(report->DoFileSave());
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_TRUE(ReadFile(copy).contains("typed"));
    EXPECT_EQ(WindowTitle(report), QStringLiteral("letter copy.trf - RTF Document"));
    // The report now belongs to the copy. Both answers queued above are used up, so this save has
    // to succeed without asking for anything.
    report->GetView()->insertPlainText(QStringLiteral("more "));
    EXPECT_TRUE(report->DoFileSave()) << "no question for the file the program wrote";
    EXPECT_TRUE(ReadFile(copy).contains("more"));
    CloseReports();

    // Yes to replacing it writes over it.
    report = OpenReportFile(path);
    // The file is opened afresh because the earlier report moved to the copy's name when it was
    // saved there.
    ASSERT_TRUE(report);
    Host().AnswerFileDialog(path);
    Host().AnswerBox(IDYES);
    EXPECT_TRUE(report->DoFileSaveAs());
    EXPECT_NE(ReadFile(path), original);
}

TEST_F(ReportSaveTest, FilesTheProgramWroteSaveWithoutAQuestion) {
    QTextDocument written;
    // The text mixes letters from the Western code page, a tab, a euro sign, an emoji that takes
    // two UTF-16 units, and a second line, so the writer has to use its escapes as well as plain
    // characters.
    written.setPlainText(QStringLiteral("Müller & Søn\t12,50 € 😀\nsecond line"));
    const QByteArray marked = RtfWriter::Write(written);
    // As the writer wrote them before: no mark, and a plain question mark after each \u.
    static const QRegularExpression codePageByte(QStringLiteral("(\\\\u-?\\d+)\\\\'[0-9a-f]{2}"));
    // Latin-1 maps each byte to one character and back, so the trip through QString changes
    // nothing except what the pattern replaces.
    QByteArray earlier = QString::fromLatin1(marked).replace(codePageByte, QStringLiteral("\\1?")).toLatin1();
    earlier.replace("{\\*\\generator Zarvo Orders;}", "");
    // ü is code point 252. If the pattern ever stopped matching the writer's output, the second
    // case would no longer stand for the earlier form, and this check says so.
    ASSERT_TRUE(earlier.contains("\\u252?")) << earlier.toStdString();
    struct Case {
        const char *what;
        QByteArray rtf;
    };
    const Case cases[] = {{"written now", marked}, {"written before files were marked", earlier}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile(QStringLiteral("ours.trf"), c.rtf);
        CReportDoc *report = OpenReportFile(path);
        ASSERT_TRUE(report);
        // The cursor goes to the end so that the typed word follows "second line"; the search in
        // the saved file depends on that.
        report->GetView()->moveCursor(QTextCursor::End);
        report->GetView()->insertPlainText(QStringLiteral(" typed"));
        m_frame->OnCommand(ID_FILE_SAVE);
        EXPECT_TRUE(Host().Boxes().empty());
        EXPECT_FALSE(report->IsModified());
        EXPECT_TRUE(ReadFile(path).contains("second line typed"));
        CloseReports();
    }
}

TEST_F(ReportSaveTest, TheCaptionShowsTheNewNameAtOnceAfterSaveAs) {
    CReportDoc *report = NewReport(0);
    EXPECT_EQ(WindowTitle(report), QStringLiteral("Zarvo Orders Report1 - RTF Document"));
    Host().AnswerFileDialog(Path(QStringLiteral("March.trf")));
    m_frame->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(WindowTitle(report), QStringLiteral("March.trf - RTF Document"));

    // The first report was RTF before and after, so it could only show the name changing. Starting
    // from a text file makes the part after the dash change too.
    const QString text = WriteFile(QStringLiteral("notes.txt"), "plain notes\r\n");
    report = OpenReportFile(text);
    ASSERT_TRUE(report);
    EXPECT_EQ(WindowTitle(report), QStringLiteral("notes.txt - Text Document"));
    Host().AnswerFileDialog(Path(QStringLiteral("notes.trf")));
    Host().AnswerBox(IDYES);
    Host().AnswerBox(IDYES);
    EXPECT_TRUE(report->DoFileSaveAs());
    EXPECT_EQ(WindowTitle(report), QStringLiteral("notes.trf - RTF Document")) << "name and kind both follow";
}

namespace {

// A small tmpfs filled to the last byte; only where the test may mount one (root).
class FullFileSystem {
public:
    // The folder must exist before it can be a mount point. Without root the mount is not even
    // tried, and m_mounted stays false for the test to skip on.
    explicit FullFileSystem(const QString &folder) : m_folder(folder) {
        QDir().mkpath(folder);
        m_mounted =
            geteuid() == 0 && mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") == 0;
    }
    // Only a mount made here is undone. MNT_DETACH takes the folder out of the tree at once, even
    // if a file on it is still open.
    ~FullFileSystem() {
        if (m_mounted)
            umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool IsMounted() const { return m_mounted; }
    // Call this after whatever must still fit has been saved. The filler file stays behind when
    // the function returns, and that keeps the space taken.
    void Fill() const {
        QFile filler(m_folder + QStringLiteral("/filler"));
        // Unbuffered, so that each write reaches the file system and reports its failure there and
        // then; the loops end on that result.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        const QByteArray byte(1, 'x');
        // Blocks of 4096 bytes can stop short of the end, so single bytes take up what is left.
        while (filler.write(byte) > 0) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

namespace {

// The helpers share m_before and need a fixed order: SavedOnceThenGrown records the saved bytes,
// TrySaveAndSaveAs makes the two failing attempts, and ExpectNothingLost compares the file with
// the record.
class RefusedSaveTest : public ReportSaveTest {
public:
    // A report saved once in folder, then grown by size characters.
    CReportDoc *SavedOnceThenGrown(const QString &folder, int size) {
        CReportDoc *report = NewReport(0);
        report->GetView()->insertPlainText(QStringLiteral("saved once"));
        Host().AnswerFileDialog(folder + QStringLiteral("/kept.trf"));
        EXPECT_TRUE(report->DoFileSaveAs());
        // Read after the save and before the growth, so this is exactly what the file must still
        // hold once later saves have failed.
        m_before = ReadFile(report->GetPathName());
        report->GetView()->insertPlainText(QString(size, u'y'));
        return report;
    }
    // Save and Save As to a new name, each answered with OK to its message.
    static void TrySaveAndSaveAs(CReportDoc *report, const QString &folder) {
        Host().AnswerBox(IDOK);
        EXPECT_FALSE(report->DoFileSave());
        // Save As needs its file name before the message can appear, so the dialog answer is
        // queued ahead of the OK.
        Host().AnswerFileDialog(folder + QStringLiteral("/new.trf"));
        Host().AnswerBox(IDOK);
        EXPECT_FALSE(report->DoFileSaveAs());
    }
    // Both said so; the old file is whole and alone, and the report is still modified under its name.
    void ExpectNothingLost(CReportDoc *report, const QString &folder, const QString &reason) const {
        // One box for each attempt: a silent failure would give fewer than two, a repeated message
        // more.
        ASSERT_EQ(Host().Boxes().size(), 2u);
        for (const ScriptedUiHost::Box &box : Host().Boxes()) {
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("Unable to save the file")))
                << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(reason)) << box.text.toStdString();
        }
        EXPECT_EQ(ReadFile(report->GetPathName()), m_before);
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/new.trf")));
        // A leftover temporary file would carry the old name with something added, or be hidden,
        // so hidden files are listed and names containing "kept" picked out. The filter also
        // passes over the filler file of the full tmpfs.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")),
                  QStringList{QStringLiteral("kept.trf")})
            << "no half-written file is left";
        EXPECT_TRUE(report->IsModified());
        // The failed Save As must not move the report to new.trf, or the next Save would go to a
        // file that was never written.
        EXPECT_EQ(report->GetPathName(), folder + QStringLiteral("/kept.trf"));
        EXPECT_EQ(WindowTitle(report), QStringLiteral("kept.trf - RTF Document"));
    }

private:
    QByteArray m_before;
};

} // namespace

TEST_F(RefusedSaveTest, AWriteTheDiskRefusesLeavesTheOldFileWholeAndTheReportModified) {
    // Small enough for a buffered write to hold it back until the commit, and large enough to be
    // written at once.
    const int sizes[] = {3000, 200000};
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        const QString folder = Path(QStringLiteral("saves"));
        QDir().mkpath(folder);
        CReportDoc *report = SavedOnceThenGrown(folder, size);
        {
            // The limit is below both sizes and lives only in this block: the first save came
            // before it, and the checks and the cleanup run after it.
            const FullDisk full(1024);
            TrySaveAndSaveAs(report, folder);
        }
        ExpectNothingLost(report, folder, QStringLiteral("File too large"));
        CloseReports();
        // The next round starts without a kept.trf, so its first Save As again writes to a name
        // that is not taken.
        QDir(folder).removeRecursively();
        Host().Reset();
    }
}

TEST_F(RefusedSaveTest, OnAFullFileSystemSaveAndSaveAsFailAndSaySo) {
    const QString folder = Path(QStringLiteral("full"));
    const FullFileSystem disk(folder);
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    CReportDoc *report = SavedOnceThenGrown(folder, 3000);
    // Filled only now, because the first save had to fit on the disk.
    disk.Fill();
    TrySaveAndSaveAs(report, folder);
    ExpectNothingLost(report, folder, QStringLiteral("No space left on device"));
    // Reports are closed while the file system is still mounted; disk unmounts it when the test
    // returns.
    CloseReports();
}

TEST_F(ReportSaveTest, ARefusedWriteSendsNoMail) {
    StandInMailClient client;
    m_frame->OnCommand(ID_FILE_NEW);
    CReportDoc *report = Reports().last();
    // 3000 characters do not fit under the limit of 1024 set below, so the copy meant for the mail
    // cannot be written in full.
    report->GetView()->insertPlainText(QString(3000, u'y'));
    Host().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Continue")); });
    Host().AnswerBox(IDOK);
    {
        // Covers the whole command, since the copy is written while it runs. The mail client must
        // then see no call, as there is no complete file to attach.
        const FullDisk full(1024);
        m_frame->OnCommand(ID_FILE_SEND_MAIL);
    }
    ASSERT_FALSE(Host().Boxes().empty()) << "the failed save says so";
    EXPECT_TRUE(Host().Boxes().back().text.startsWith(QStringLiteral("Unable to save the file")));
    EXPECT_TRUE(client.Calls(0).isEmpty());
    EXPECT_TRUE(report->IsModified());
}
