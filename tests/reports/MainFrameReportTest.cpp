// The main frame's report commands with their update rules, and its menu while a report is current.
#include "ReportFixture.h"

#include "../common/ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/ReportCommandIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QTest>

#include <map>

namespace {

// The titles are read from the live bar at each call, so a test can compare the menus before,
// during and after a report is open.
class MainFrameReportTest : public ReportTest {
public:
    QStringList MenuTitles() {
        QStringList titles;
        for (QAction *action : m_frame->menuBar()->actions())
            titles.append(action->text());
        return titles;
    }
};

} // namespace

TEST_F(MainFrameReportTest, EnablesReportCommandsOnlyWhileAReportIsCurrent) {
    // Checked three times: with no report, with a new one, and with a form in front of it. What
    // counts is which window is current, not whether a report exists.
    const UINT reportOnly[] = {ID_FILE_SAVE,          ID_FILE_SAVE_AS,  ID_FILE_PRINT,
                               ID_FILE_PRINT_PREVIEW, ID_FILE_CLOSE,    ID_SELECT_TEXT_FONT,
                               ID_SELECT_HEADER_FONT, ID_FILE_SEND_MAIL};
    for (const UINT id : reportOnly)
        EXPECT_FALSE(m_frame->IsCommandEnabled(id)) << id;
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_PRINT_SETUP));
    m_frame->OnCommand(ID_FILE_NEW);
    ASSERT_EQ(Reports().size(), 1);
    for (const UINT id : reportOnly)
        EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << id;
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_SELECT_PRINTER_FONT)) << "an RTF report has no printer font";
    // Enabled and checked are answered separately: for a new report this command is greyed out and
    // still carries its tick.
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_SELECT_PRINTER_FONT));
    EXPECT_FALSE(m_frame->IsCommandChecked(ID_MIRROR_DISPLAY_FONT));

    // A form made current over the open report: the report's commands are off again.
    QMdiSubWindow *form = m_frame->MdiArea()->addSubWindow(new QLabel(QStringLiteral("form")));
    form->show();
    // Showing the form does not settle which window is current, so it is activated explicitly
    // before the commands are asked again.
    m_frame->MdiArea()->setActiveSubWindow(form);
    for (const UINT id : reportOnly)
        EXPECT_FALSE(m_frame->IsCommandEnabled(id)) << id;
}

// A clipboard no program owns holds no format at all: a paste into the report by its keys, by the main
// frame's Paste (the menu and the toolbar) or a drop of such data does nothing and the report stays.
TEST_F(MainFrameReportTest, APasteWithNothingOnTheClipboardDoesNothing) {
    m_frame->OnCommand(ID_FILE_NEW);
    ASSERT_EQ(Reports().size(), 1);
    CReportView *view = Reports().first()->GetView();
    // This text is the witness: a paste that replaced, cleared or added anything would change it.
    view->insertPlainText(QStringLiteral("unsaved work"));
    m_frame->activateWindow();
    (void)QTest::qWaitForWindowActive(m_frame);
    view->setFocus();
    // An empty QMimeData offers no formats, like a clipboard without an owner. The clipboard takes
    // ownership of the object.
    QApplication::clipboard()->setMimeData(new QMimeData);
    // Four ways in are tried one after another: both key combinations, the frame's command and the
    // view's own paste(). The text is compared once at the end, since none of them may alter it.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    m_frame->OnCommand(ID_EDIT_PASTE);
    view->paste();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("unsaved work"));
}

TEST_F(MainFrameReportTest, ShowsTheReportMenuWhileAReportIsCurrent) {
    EXPECT_FALSE(MenuTitles().contains(QStringLiteral("&Text Fonts")));
    m_frame->OnCommand(ID_FILE_NEW);
    // The bar is read only after pending events have run, since the report's menus come with the
    // activation of its window.
    QApplication::processEvents();
    const QStringList titles = MenuTitles();
    // The fonts menu stands fourth, between View and the database forms. Both bars begin with a
    // menu of the same title, so the fonts title is what tells them apart.
    EXPECT_EQ(titles.mid(0, 5), QStringList({"&Report", "&Edit", "&View", "&Text Fonts", "Data&base Forms"}));
    CloseReports();
    EXPECT_FALSE(MenuTitles().contains(QStringLiteral("&Text Fonts")));
    EXPECT_EQ(MenuTitles().first(), QStringLiteral("&Report"));
}

TEST_F(MainFrameReportTest, OpensReportFilesFromTheDialogAndTheRecentList) {
    const QString path = Path(QStringLiteral("kept.trf"));
    {
        // The inner scope closes the file, so its text is on disk before the frame opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a kept report\r\n");
    }
    ScriptedUiHost::Instance().AnswerFileDialog(path);
    m_frame->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(Reports().size(), 1);
    EXPECT_EQ(Lines(Reports().first()).first(), QStringLiteral("a kept report"));
    CloseReports();
    // Opening the file put it first in the recent list. After the report is closed the entry opens
    // it again; a second use while it is open must leave the count at one.
    m_frame->OnCommand(ID_FILE_MRU_FILE1);
    ASSERT_EQ(Reports().size(), 1);
    m_frame->OnCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Reports().size(), 1) << "an open report is brought to the front, not opened twice";
}

TEST_F(MainFrameReportTest, RunsPrintSetupAndPrintThroughTheHost) {
    bool setupShown = false;
    // The flag is set inside the callback, so it proves that the command reached the page setup
    // dialog.
    ScriptedUiHost::Instance().AnswerPageSetupDialog([&](QPrinter &) {
        setupShown = true;
        return true;
    });
    m_frame->OnCommand(ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(setupShown);
    m_frame->OnCommand(ID_FILE_NEW);
    Reports().first()->GetView()->AppendReportLine(QStringLiteral("printed line\r\n"), 0, 0);
    Reports().first()->GetView()->ApplyLineStyles();
    const QString pdf = Path(QStringLiteral("printed.pdf"));
    // The callback redirects the printer to a PDF in the test's folder before printing starts, so
    // no real printer is needed and the file shows that the job ran.
    ScriptedUiHost::Instance().AnswerPrintDialog([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    m_frame->OnCommand(ID_FILE_PRINT);
    EXPECT_TRUE(QFile::exists(pdf));
}

namespace {

// The items of the menus the bar shows, by command id.
std::map<UINT, QAction *> ShownMenuItems(QMenuBar &bar) {
    // The object name of an item holds its command id in decimal. A name that is not a number
    // converts to 0, so such items share that one entry and the last of them stays.
    std::map<UINT, QAction *> items;
    for (QAction *popup : bar.actions())
        if (popup->menu())
            for (QAction *item : popup->menu()->actions())
                if (!item->isSeparator())
                    items[item->objectName().toUInt()] = item;
    return items;
}

} // namespace

TEST_F(MainFrameReportTest, TheReportMenuHasItsOwnTextsAndTheFontCommandsTheirPrompts) {
    struct Case {
        UINT id;
        const char *mainText; // nullptr: not on the main menu
        const char *reportText;
        const char *prompt;
    };
    // Texts are compared exactly, so trailing blanks, double blanks and dots count. The form sizes
    // item, for example, ends with a blank on the main menu and without one on the report menu.
    const Case cases[] = {
        {32798, "&Order Details + Invoicing", "&Order Details",
         "Open the Order Details Form + Print Customer Invoice"},
        {32846, "Setup &Form Sizes ", "Setup &Form Sizes", "Setup Form Sizes"},
        {32853, "Setup Col.&Widths For PrintList..", "Setup Col.&Widths For PrintList.",
         "Set Column Widths For PrintLists."},
        {32848, "Print &All Dotted Lines For Table Grids.", "Print &All  Dotted Lines For Table Grids.",
         "Print All Dotted Table Grid Lines."},
        {32774, nullptr, "Select &Text Font...", "Select Text Display Font"},
        {32772, nullptr, "Select &Printer Font...", "Select font for printing"},
        {32776, nullptr, "Select &Header/Footer Font", "Select the Header/Footer Font"},
        {32773, nullptr, "&Mirror Display Font", "Set same font for printing and display"},
    };
    // The map keeps pointers that are read after the report's menus have taken over the bar, so
    // the main menu's actions must stay alive while they are not shown.
    const std::map<UINT, QAction *> mainItems = ShownMenuItems(*m_frame->menuBar());
    m_frame->OnCommand(ID_FILE_NEW);
    QApplication::processEvents();
    const std::map<UINT, QAction *> reportItems = ShownMenuItems(*m_frame->menuBar());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        if (c.mainText) {
            ASSERT_TRUE(mainItems.count(c.id));
            EXPECT_EQ(mainItems.at(c.id)->text(), QLatin1String(c.mainText));
        }
        // Checked first because at() throws for a missing key, which would hide which command was
        // absent.
        ASSERT_TRUE(reportItems.count(c.id));
        EXPECT_EQ(reportItems.at(c.id)->text(), QLatin1String(c.reportText));
        EXPECT_EQ(reportItems.at(c.id)->statusTip(), QLatin1String(c.prompt));
    }
}
