// Report settings kept in the settings store: page setup texts, the report fonts and the mirror
// state, and the report frame's show state.
#include "ReportFixture.h"

#include "../common/ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CoreHooks.h"
#include "reports/CPageSetupDlg.h"
#include "reports/CReportDoc.h"
#include "reports/CReportFrame.h"
#include "reports/CReportView.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportPrinterSetup.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

namespace {

class ReportSettingsTest : public ReportTest {
public:
    ProfileStore &Store() { return m_app->Profile(); }
    // Gives "absent" for an entry that was never written, which lets a test tell that apart from
    // an entry stored as empty text.
    QString Value(const char *section, const char *entry) {
        return Store().GetProfileString(QString::fromLatin1(section), QString::fromLatin1(entry),
                                        QStringLiteral("absent"));
    }
};

// Finds the field by its control number, which the dialog uses as object name. QLineEdit emits
// textEdited only for edits by the user and not for setText, so the signal is sent by hand to make
// the dialog treat the text as typed.
void Type(QDialog &dialog, int id, const QString &text) {
    auto *edit = dialog.findChild<QLineEdit *>(QString::number(id));
    ASSERT_TRUE(edit);
    edit->setText(text);
    emit edit->textEdited(text);
}

} // namespace

TEST_F(ReportSettingsTest, PageSetupFormatsHeaderAndFooter) {
    CPageSetupDlg setup;
    setup.LoadSettings();
    struct Case {
        const char *header;
        int pageSel;
        int offset;
        int page;
        const char *shownHeader;
        const char *shownFooter;
    };
    // &f becomes the title and &p the page plus the offset: page 3 with offset 10 gives 13. Only
    // the first &p in a text is replaced, as the third case shows. A pageSel of 1 leaves the
    // footer empty, and 0 prints it. The footer pattern is the one LoadSettings supplied.
    const Case cases[] = {
        {"File: &f", 1, 0, 1, "File: Zarvo Orders Report", ""},
        {"File: &f", 0, 0, 2, "File: Zarvo Orders Report", "Page: 2"},
        {"&p and &p", 0, 10, 3, "Page 13 and &p", "Page: 13"},
        {"", 0, 0, 1, "", "Page: 1"},
    };
    const QString title = QStringLiteral("Zarvo Orders Report");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        setup.m_strHeader = QString::fromLatin1(c.header);
        setup.m_nPageSel = c.pageSel;
        setup.m_nPageOffset = c.offset;
        QString header;
        QString company;
        QString footer;
        setup.FormatHeader(header, company, &title, c.page);
        setup.FormatFooter(footer, c.page);
        EXPECT_EQ(header, QString::fromLatin1(c.shownHeader));
        EXPECT_EQ(footer, QString::fromLatin1(c.shownFooter));
    }
}

TEST_F(ReportSettingsTest, PageSetupKeepsItsTextsInTheSettingsStore) {
    CPageSetupDlg setup;
    setup.LoadSettings();
    // The store holds no page setup yet, so these are the defaults LoadSettings falls back to.
    EXPECT_EQ(setup.m_strHeader, QStringLiteral("File: &f"));
    EXPECT_EQ(setup.m_strFooter, QStringLiteral("Page: &p"));
    EXPECT_EQ(setup.m_nPageSel, 1);
    setup.SaveSettings();
    EXPECT_EQ(Value("PageSetup", "Header"), QStringLiteral("absent")) << "nothing changed, nothing written";

    // The steps are handed over before DoModal, which does not return until the dialog has been
    // closed.
    ScriptedUiHost::Instance().DriveDialog([](QDialog &dialog) {
        Type(dialog, 1001, QStringLiteral("Zarvo Trading"));
        Type(dialog, 1003, QStringLiteral("7"));
        dialog.findChild<QRadioButton *>(QStringLiteral("1002"))->click();
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    EXPECT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(Value("PageSetup", "CompanyName"), QStringLiteral("Zarvo Trading"));
    EXPECT_EQ(Value("PageSetup", "PageSel"), QStringLiteral("0"));
    // The offset reaches the object on OK but not the store, which matters for the Cancel case
    // below.
    EXPECT_EQ(setup.m_nPageOffset, 7);

    ScriptedUiHost::Instance().DriveDialog([](QDialog &dialog) {
        Type(dialog, 1000, QStringLiteral("dropped"));
        Type(dialog, 1003, QStringLiteral("9"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    // Cancel undoes the two fields differently. The header is read back from the store, so
    // "dropped" is gone; the offset has no stored value to return to, so the typed 9 stays in
    // place of 7.
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    EXPECT_EQ(setup.m_strHeader, QStringLiteral("File: &f")) << "Cancel reads the stored texts again";
    EXPECT_EQ(setup.m_nPageOffset, 9) << "the page offset is not stored";

    ScriptedUiHost::Instance().DriveDialog([](QDialog &dialog) {
        Type(dialog, 1000, QStringLiteral("Closed with the box"));
        // Closing the box is not the same as Cancel: the header typed before it is stored.
        dialog.close();
    });
    setup.DoModal();
    EXPECT_EQ(Value("PageSetup", "Header"), QStringLiteral("Closed with the box"));

    ScriptedUiHost::Instance().DriveDialog([](QDialog &dialog) {
        // One above the upper limit of 100. The message appears although the dialog is left with
        // Cancel, so an answer for it is queued too.
        Type(dialog, 1003, QStringLiteral("101"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    setup.DoModal();
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes().back().text,
              QStringLiteral("Please enter an integer between 0 and 100."));
}

TEST_F(ReportSettingsTest, PageSetupAndPrinterBelongToTheirApplication) {
    CPageSetupDlg &first = AppPageSetup();
    // A value other than the default 0, so a page setup shared between the two applications would
    // show up in the check for 0 below.
    first.m_nPageOffset = 5;
    QPrinter &firstPrinter = ReportPrinterDevice();
    EXPECT_EQ(&AppPageSetup(), &first) << "one page setup for the run";
    // QPointer turns null when its object is destroyed, so the test can ask after the block
    // whether the second page setup is gone without touching freed memory.
    QPointer<CPageSetupDlg> second;
    {
        // While this second application lives, AppPageSetup() and ReportPrinterDevice() answer for
        // it. When the block ends they must return the first one's objects again, at the same
        // addresses.
        COrdersApp other;
        second = &AppPageSetup();
        EXPECT_NE(second.data(), &first);
        EXPECT_EQ(second->m_nPageOffset, 0) << "nothing of another application's run carries over";
        EXPECT_NE(&ReportPrinterDevice(), &firstPrinter);
    }
    EXPECT_TRUE(second.isNull()) << "it goes with its application";
    EXPECT_EQ(&AppPageSetup(), &first);
    EXPECT_EQ(&ReportPrinterDevice(), &firstPrinter);
}

TEST_F(ReportSettingsTest, FirstReportGivesTheFontsTheirDefaults) {
    // Creating a report is what fills in the fonts, so it has to come before they are read. The
    // mirror font has no face name yet, because nothing has switched mirroring on.
    NewReport(RK_SUPPLIERS);
    const ReportFontSettings &fonts = ReportFonts();
    EXPECT_EQ(fonts.textFont.current, BaseReportLogfont(-8));
    EXPECT_EQ(fonts.printFont.current, BaseReportLogfont(-25));
    EXPECT_EQ(fonts.headerFont.current, DefaultHeaderLogfont());
    EXPECT_TRUE(fonts.mirrorFont.current.lfFaceName.isEmpty());
}

TEST_F(ReportSettingsTest, ChoosesTheDisplayFontByReportKind) {
    struct Case {
        int kind;
        bool small;
        const char *face;
        int height;
    };
    // Only the suppliers report has a display font of its own, and the small print setting takes
    // even that away: the same kind goes from Courier New at -11 to Lucida Console at -8. A kind
    // of -1 gets the common font.
    const Case cases[] = {
        {RK_SUPPLIERS, false, "Courier New", -11},   {RK_ORDERS, false, "Lucida Console", -8},
        {RK_EMPLOYEES, false, "Lucida Console", -8}, {RK_COLUMN_CONFIG, false, "Lucida Console", -8},
        {-1, false, "Lucida Console", -8},           {RK_SUPPLIERS, true, "Lucida Console", -8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Set before the report is created, since the view's font is checked straight after
        // creation with no further call to refresh it.
        m_app->Printing().SetSmallPrintFonts(c.small);
        CReportDoc *report = NewReport(c.kind);
        EXPECT_EQ(report->GetView()->m_lfDisplay.lfFaceName, QString::fromLatin1(c.face));
        EXPECT_EQ(report->GetView()->m_lfDisplay.lfHeight, c.height);
        CloseReports();
    }
}

// The generator sets the text font for each print list's width; an RTF report stores none of it.
TEST_F(ReportSettingsTest, AnRtfReportClosesStoringOnlyTheHeaderFont) {
    CReportDoc *report = NewReport(RK_EMPLOYEES);
    // All four fonts and the mirror state are moved off their defaults, so an entry that stays
    // absent was left out on purpose and not because nothing had changed.
    LOGFONT narrow = BaseReportLogfont(-7);
    ReportFonts().textFont.current = narrow;
    ReportFonts().printFont.current = BaseReportLogfont(-30);
    report->GetView()->OnMirrorDisplayFont();
    ReportFonts().headerFont.current.lfHeight = -40;
    // Clears the flag so that closing does not stop to ask about saving; no answer is queued for
    // such a question.
    report->SetModifiedFlag(false);
    // The view's parent is the report frame, and closing it is the step that writes the settings.
    report->GetView()->parentWidget()->close();
    for (const char *section : {"Font", "PrintFont", "MirrorFont"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(Value(section, "Height"), QStringLiteral("absent"));
        EXPECT_EQ(Value(section, "FaceName"), QStringLiteral("absent"));
    }
    EXPECT_EQ(Value("Settings", "MirrorState"), QStringLiteral("absent"));
    EXPECT_EQ(Value("HeaderFont", "Height"), QStringLiteral("-40"));
}

TEST_F(ReportSettingsTest, AChangedPlainTextReportStoresItsFontsWhateverOtherReportsDid) {
    // The name ends in .trf but the content has no RTF header, so the report opens as plain text,
    // the kind that stores its fonts.
    const QString path = WriteFile(QStringLiteral("plain.trf"), "first line\r\nsecond line\r\n");
    CReportDoc *unchanged = OpenReportFile(path);
    ASSERT_TRUE(unchanged);
    // Changes the shared font settings without going through the report. That alone must not make
    // this report store anything when it closes.
    ReportFonts().textFont.current = BaseReportLogfont(-12);
    unchanged->GetView()->parentWidget()->close();
    EXPECT_EQ(Value("Font", "Height"), QStringLiteral("absent")) << "nothing changed in the report";

    CReportDoc *first = OpenReportFile(path);
    LOGFONT chosen = BaseReportLogfont(-13);
    chosen.lfFaceName = QStringLiteral("Courier New");
    ScriptedUiHost::Instance().AnswerFontDialog(chosen);
    first->GetView()->OnSelectTextFont();
    first->GetView()->OnMirrorDisplayFont();
    // Another report opens between the change and the close. The fonts are shared by all reports,
    // yet the first one must still store the font chosen in it.
    NewReport(RK_CUSTOMERS);
    first->SetModifiedFlag(false);
    first->GetView()->parentWidget()->close();
    EXPECT_EQ(Value("Font", "Height"), QStringLiteral("-13"));
    EXPECT_EQ(Value("Font", "FaceName"), QStringLiteral("Courier New"));
    // The mirror font is the screen font scaled up for the printer. A factor of 3.125 fits: 13
    // times 3.125 is 40.625, rounded to 41.
    EXPECT_EQ(Value("MirrorFont", "Height"), QStringLiteral("-41"));
    EXPECT_EQ(Value("Settings", "MirrorState"), QStringLiteral("1"));
    EXPECT_EQ(Value("HeaderFont", "FaceName"), QStringLiteral("Arial"));

    CReportDoc *second = OpenReportFile(path);
    // Mirroring is a toggle. The first report left it on and stored 1, so one more call turns it
    // off and 0 must replace the stored value.
    second->GetView()->OnMirrorDisplayFont();
    second->SetModifiedFlag(false);
    CloseReports();
    EXPECT_EQ(Value("Settings", "MirrorState"), QStringLiteral("0")) << "the stored copy follows each write";
}

TEST_F(ReportSettingsTest, ChoosingAPrinterFontEndsTheMirrorState) {
    CReportDoc *report = NewReport(-1);
    ReportFonts().mirrorState = true;
    LOGFONT chosen = BaseReportLogfont(-10);
    ScriptedUiHost::Instance().AnswerFontDialog(chosen);
    report->GetView()->OnSelectPrinterFont();
    EXPECT_FALSE(ReportFonts().mirrorState);
    // The height chosen on screen is scaled for the printer: 10 times 3.125 is 31.25, rounded to
    // 31.
    EXPECT_EQ(ReportFonts().printFont.current.lfHeight, -31) << "chosen on screen, kept for the printer";
}

TEST_F(ReportSettingsTest, StoresTheReportFrameShowStateWhenItChanged) {
    struct Step {
        const char *name;
        void (QWidget::*show)();
        const char *stored;
    };
    // The steps build on each other: the minimized one expects the 1 that the normal step stored
    // before it, so changing the order changes what it proves.
    const Step steps[] = {
        {"maximized", &QWidget::showMaximized, "3"},
        {"normal", &QWidget::showNormal, "1"},
        {"minimized leaves it", &QWidget::showMinimized, "1"},
    };
    Store().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ReportShowCmd"), 1);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        CReportDoc *report = NewReport(0);
        auto *frame = dynamic_cast<CReportFrame *>(report->GetView()->parentWidget());
        ASSERT_TRUE(frame);
        // Each step starts from a normal window, whatever state the report opened in after the
        // step before.
        frame->showNormal();
        (frame->*step.show)();
        frame->close();
        // Lets events posted by the close run before the store is read and the next report is
        // created.
        QApplication::processEvents();
        EXPECT_EQ(Value("Settings", "ReportShowCmd"), QString::fromLatin1(step.stored));
    }
    // Reads the state back from the store, so the value is checked on its way in as well as on its
    // way out.
    LoadReportShowCmd();
    EXPECT_EQ(ReportShowCmd(), 1);
}

TEST_F(ReportSettingsTest, AReportWindowRestoredFromMaximizedStandsAtTheTopLeft) {
    // An ordinary window is open first, so the report is not alone in the area and its place after
    // restoring has to hold with a neighbour there.
    auto *form = new QMdiSubWindow();
    form->setWidget(new QWidget());
    m_frame->MdiArea()->addSubWindow(form);
    form->setGeometry(0, 0, 480, 400);
    form->show();
    CReportDoc *report = NewReport(RK_SUPPLIERS);
    auto *window = dynamic_cast<CReportFrame *>(report->GetView()->parentWidget());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    // Guards against a window that restores to the right corner but has shrunk to almost nothing.
    EXPECT_GT(window->width(), 200);
    delete form;
}

TEST_F(ReportSettingsTest, TextTypedIntoANewReportIsInItsTextFont) {
    CReportDoc *report = NewReport(-1);
    CReportView *view = report->GetView();
    view->setFocus();
    // Real key events go the way a user's typing goes, which insertPlainText would bypass.
    QTest::keyClicks(view, QStringLiteral("Typed"));
    // Moving the cursor can make the editor pick its typing format anew, so the second run checks
    // that the font survives the move.
    view->moveCursor(QTextCursor::End);
    QTest::keyClicks(view, QStringLiteral(" more"));
    ASSERT_EQ(report->Document()->toPlainText(), QStringLiteral("Typed more"));
    // A fragment is a run of text in one format. If the second part had fallen back to another
    // font it would be a fragment of its own and fail here.
    for (QTextBlock::iterator it = report->Document()->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        SCOPED_TRACE(it.fragment().text().toStdString());
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Lucida Console")});
        // The font height is 8 pixels, turned into points by the screen's resolution: at 96 dots
        // per inch, 8 * 72 / 96 gives 6 points.
        EXPECT_DOUBLE_EQ(format.fontPointSize(), 8 * 72.0 / view->logicalDpiY());
    }
}
