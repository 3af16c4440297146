/*
 * Checks the path of a file filter written as label|patterns pairs: its conversion to Qt name
 * filters, the matching of names and patterns without regard to case, and its passage through
 * CFileDialog to the host. The dialog test runs against the shared scripted host, which must be
 * given each answer before DoModal asks for it and keeps the requests for checking afterwards.
 */
#include "platform/ui/FileFilter.h"
#include "ScriptedUiHost.h"
#include "platform/ui/CFileDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(FileFilter, ConvertsPairsUpToTheEmptyField) {
    struct Case {
        const char *filter;
        QStringList nameFilters;
    };
    // Each label keeps its own parentheses and gets the patterns in a further pair. Letters become
    // two-case sets, so *.trf turns into *.[tT][rR][fF]; semicolons become spaces, and *.* becomes
    // a plain *. The first empty field ends the list, whether it stands for a label or for
    // patterns.
    const Case cases[] = {
        {"Orders Report Files (*.trf)|*.trf|All Files (*.*)|*.*||",
         {"Orders Report Files (*.trf) (*.[tT][rR][fF])", "All Files (*.*) (*)"}},
        {"Zarvo Orders SQLite Files (ordersdb.mdb)|ordersdb.mdb|All Files (*.mdb)|*.mdb||",
         {"Zarvo Orders SQLite Files (ordersdb.mdb) ([oO][rR][dD][eE][rR][sS][dD][bB].[mM][dD][bB])",
          "All Files (*.mdb) (*.[mM][dD][bB])"}},
        {"Pictures|*.bmp;*.dib||ignored|*.x", {"Pictures (*.[bB][mM][pP] *.[dD][iI][bB])"}},
        {"Text|*.x|Empty patterns||", {"Text (*.[xX])"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtNameFilters(c.filter), c.nameFilters);
    }
}

TEST(FileFilter, PatternsMatchWithoutRegardToCase) {
    QTemporaryDir dir;
    for (const char *name : {"ORDERSDB.MDB", "sampledb.Mdb", "notes.txt", "mdb"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);

    // A case-sensitive listing still finds every case, since the patterns carry both.
    const QString pattern = QtNameFilters("Access|*.mdb||").front().section('(', -1).chopped(1);
    // The pattern here is *.[mM][dD][bB], cut out of the last parentheses. The file named mdb
    // stays out because it has no dot.
    const QStringList listed =
        QDir(dir.path()).entryList({pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    EXPECT_EQ(listed, (QStringList{"ORDERSDB.MDB", "sampledb.Mdb"}));

    const QString databases =
        "Zarvo Orders SQLite Files (ordersdb.mdb)|ordersdb.mdb|All Files (*.mdb)|*.mdb||";
    // The index counts pairs from 0 and compares the pattern text: *.MDB equals the patterns of
    // the second pair, hence 1. No match gives -1.
    EXPECT_EQ(FilterIndexForPattern(databases, "*.MDB"), 1);
    EXPECT_EQ(FilterIndexForPattern(databases, "*.trf"), -1);
    EXPECT_TRUE(MatchesFilePattern("OrdersDB.mdb", "ordersdb.mdb"));
    EXPECT_TRUE(MatchesFilePattern("PICTURE.BMP", "*.bmp"));
    // The pattern has to cover the whole name, not just a part of it.
    EXPECT_FALSE(MatchesFilePattern("picture.bmp.txt", "*.bmp"));
}

TEST(FileFilter, FileDialogAsksTheHostAndKeepsTheChosenPath) {
    auto &host = ScriptedUiHost::Instance();
    const QString filter = "Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";
    CFileDialog dialog(true, ".bmp", "*.bmp", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       filter);
    dialog.SetTitle("Get Location of Bitmap for Company Logo.");
    host.AnswerFileDialog(QString("/pictures/logo.bmp"));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), "/pictures/logo.bmp");

    // An empty answer stands for the user cancelling.
    host.AnswerFileDialog(std::nullopt);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // The cancelled run is recorded too, and the count holds only if the shared host had no
    // earlier requests. Entry 0 is the accepted run.
    ASSERT_EQ(host.FileDialogs().size(), 2u);
    const FileDialogRequest &asked = host.FileDialogs()[0];
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.title, "Get Location of Bitmap for Company Logo.");
    EXPECT_EQ(asked.filter, filter);
    EXPECT_EQ(asked.defaultExt, ".bmp");
    EXPECT_TRUE(asked.flags & OFN_FILEMUSTEXIST);
}
