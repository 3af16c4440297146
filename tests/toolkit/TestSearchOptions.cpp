// The Search Options dialog through the scripted UI host: the block after OK, Cancel and Reset All,
// dates shown as text while it runs and stored as packed numbers, and a field left invalid holding
// the user back; F1 opens the General Help where the note sends the user, and in Sort Options at its
// part on sorting.
#include "ScriptedUiHost.h"

#include "platform/dao/DaoConstants.h"
#include "platform/os/FixedLocaleService.h"
#include "platform/os/WindowHelp.h"
#include "platform/ui/ContextHelpMode.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Fills a block with five columns and runs the dialog on it. The dialog gets a pointer to the
// block, so tests prepare values before Run and read the outcome from the same block, even from
// inside the running dialog.
class SearchOptionsTest : public ::testing::Test {
protected:
    SearchOptionsTest() {
        const std::tuple<const char *, int, int> columns[] = {
            {"CompanyName", dbText, 40}, {"OrderDate", dbLong, 4}, {"Freight", dbCurrency, 8},
            {"Quantity", dbInteger, 2},  {"Ship_Via_", dbLong, 4},
        };
        int i = 0;
        for (const auto &[name, type, size] : columns) {
            block.names[i] = name;
            block.types[i] = type;
            // The increment sits in the last of the three assignments, so name, type and size of a
            // column share one index.
            block.sizes[i++] = size;
        }
    }

    // Runs the dialog; drive gets it with its edits, and the boxes it shows get the answers in turn.
    int Run(std::function<void(CSearchOptionsDlg &)> drive, std::vector<int> boxAnswers = {}) {
        CSearchOptionsDlg dialog(nullptr, &block, QStringLiteral(" Orders Search Options"), false);
        // DoModal does not return until the dialog ends, so the driver and the box answers must be
        // handed to the host before it is called.
        host.DriveDialog([&](QDialog &) { drive(dialog); });
        // Answers are used up in order, so a test has to list one for each box it expects.
        for (int answer : boxAnswers)
            host.AnswerBox(answer);
        return dialog.DoModal();
    }
    // Keys go to the end of what the box already shows: typing 01/04/2000 after 17/03/2000~
    // completes a range. To replace a text, select or clear it first.
    static void Type(CSearchOptionsDlg &dialog, int col, const QString &text) {
        QTest::keyClicks(dialog.GetValueEdit(col), text);
    }

    // Must stay above the scope that refers to it: members are destroyed in reverse order, so the
    // scope ends while this service still exists. The day-first order is what makes 17/03/2000 the
    // expected text.
    FixedLocaleService dayFirst{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    LocaleServiceScope locale{dayFirst};
    SearchSortBlock block;
    // One host serves all tests in the program, and the boxes it has recorded are read back
    // through it after Run.
    ScriptedUiHost &host = ScriptedUiHost::Instance();
};

// Takes the help pages handed to the desktop, so that no browser starts.
class HelpBrowser : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name, so the string must match the open slot below, and the
    // class needs its generated meta-object code, included at the end.
    HelpBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Qt would otherwise keep a handler pointing to a destroyed object.
    ~HelpBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// F1 as the program answers it in a dialog: each options dialog opens the General Help at its own part
// and stays open.
TEST_F(SearchOptionsTest, F1OpensTheGeneralHelpAtTheDialogsPart) {
    const QString help = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/help";
    ASSERT_TRUE(QDir().mkpath(help));
    QFile index(help + "/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The ids search and sort are the link targets; they equal the section names in the cases
    // below.
    index.write("<h2 id=\"search\">Range searches</h2><h2 id=\"sort\">Sorting</h2>");
    index.close();
    // Not used by name again, but it must live until the loop is done, since its callback is what
    // turns F1 into a call of ShowWindowHelp.
    const ContextHelpMode helpKeys(nullptr, [](QWidget *widget, QAction *) { ShowWindowHelp(widget); });
    struct Case {
        const char *section;
        // A factory rather than a dialog, so that each case builds its own dialog inside the loop
        // and destroys it before the next one.
        std::function<std::unique_ptr<CDialog>()> make;
        // Gives the widget that receives F1: the first value box in one dialog, the first tick box
        // in the other.
        std::function<QWidget *(CDialog &)> focus;
    };
    const Case cases[] = {
        {"search",
         [&] {
             return std::make_unique<CSearchOptionsDlg>(nullptr, &block, QStringLiteral("Search"), false);
         },
         [](CDialog &dialog) { return static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(0); }},
        {"sort",
         [&] { return std::make_unique<CSortOptionsDlg>(nullptr, &block, QStringLiteral("Sort"), false); },
         [](CDialog &dialog) { return static_cast<CSortOptionsDlg &>(dialog).GetTickBox(0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        // New in each pass, so opened holds the pages of one case only and its size can be
        // compared with 1.
        HelpBrowser browser;
        const std::unique_ptr<CDialog> dialog = c.make();
        host.DriveDialog([&](QDialog &) {
            QTest::keyClick(c.focus(*dialog), Qt::Key_F1);
            EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
            // F1 leaves the dialog open, so without this press DoModal would not return.
            ScriptedUiHost::PressButton(*dialog, "Cancel");
        });
        dialog->DoModal();
        ASSERT_EQ(browser.opened.size(), 1);
        QUrl expected = QUrl::fromLocalFile(help + "/index.html");
        // The section becomes the part after the #, as in index.html#search.
        expected.setFragment(QString::fromLatin1(c.section));
        EXPECT_EQ(browser.opened[0], expected);
    }
    QDir(help).removeRecursively();
}

TEST_F(SearchOptionsTest, OkStoresTrimmedValuesWithPackedDates) {
    // 2000 * 416 + 3 * 32 + 17 = 832113, so 17/03/2000; the ~ behind it leaves the range open at
    // its end.
    block.values[1] = "832113~";
    const int result = Run(
        [&](CSearchOptionsDlg &dialog) {
            EXPECT_EQ(dialog.windowTitle(), " Orders Search Options");
            EXPECT_EQ(dialog.GetValueEdit(1)->text(), "17/03/2000~");
            EXPECT_EQ(block.values[1], "17/03/2000~")
                << "the block holds the shown form while the dialog runs";
            Type(dialog, 0, "  Al ");
            Type(dialog, 1, "01/04/2000");
            // The block follows the typing at once, before OK is pressed.
            EXPECT_EQ(block.values[1], "17/03/2000~01/04/2000");
            ScriptedUiHost::PressButton(dialog, "OK");
        },
        {IDYES});
    EXPECT_EQ(result, IDOK);
    // The spaces typed around Al are gone once OK has stored the value.
    EXPECT_EQ(block.values[0], "Al");
    // On OK both ends of the range are packed again: 01/04/2000 becomes 832000 + 128 + 1 = 832129,
    // which gives 832113~832129.
    EXPECT_EQ(block.values[1], "832113~" + QString::number(2000 * 416 + 4 * 32 + 1));
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, "OK to continue ?");
    EXPECT_EQ(host.Boxes()[0].caption, "Final Check ");
    EXPECT_EQ(host.Boxes()[0].buttons, MB_YESNO);
}

TEST_F(SearchOptionsTest, NoToTheFinalCheckStaysAndCancelKeepsWhatWasTyped) {
    block.values[2] = "5";
    const int result = Run(
        [&](CSearchOptionsDlg &dialog) {
            Type(dialog, 1, "00/00/0000");
            Type(dialog, 3, "10~20");
            ScriptedUiHost::PressButton(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible());
            // After No the focus is in the box that was typed into last.
            EXPECT_EQ(dialog.focusWidget(), dialog.GetValueEdit(3));
            ScriptedUiHost::PressButton(dialog, "Cancel");
        },
        {IDNO});
    // Cancel changes the result but not the block: the values typed before it are still there,
    // with the date in its stored form.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(block.values[1], "0") << "no date is searched for as 0";
    EXPECT_EQ(block.values[2], "5");
    EXPECT_EQ(block.values[3], "10~20");
}

TEST_F(SearchOptionsTest, ResetAllThenCancelLeavesEveryValueEmpty) {
    block.values[0] = "Al";
    block.values[1] = "832113";
    const int result = Run([&](CSearchOptionsDlg &dialog) {
        ScriptedUiHost::PressButton(dialog, "Reset All");
        EXPECT_TRUE(dialog.GetValueEdit(0)->text().isEmpty());
        // Reset All also moves the focus back to the first box.
        EXPECT_EQ(dialog.focusWidget(), dialog.GetValueEdit(0));
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    EXPECT_EQ(result, IDCANCEL);
    // Covers the whole block, not just the two values set above. Cancel does not bring the old
    // values back.
    for (const QString &value : block.values)
        EXPECT_TRUE(value.isEmpty());
}

TEST_F(SearchOptionsTest, AFieldLeftInvalidHoldsTheUserBack) {
    const int result = Run(
        [&](CSearchOptionsDlg &dialog) {
            // Quantity is a dbInteger column with 32767 as its highest value, so the fifth digit
            // makes it invalid. No box appears until the user turns to something else.
            Type(dialog, 3, "40000");
            // Two keys, so two error boxes: they use up the first two IDOK answers.
            Type(dialog, 2, "12");
            EXPECT_TRUE(dialog.GetValueEdit(2)->text().isEmpty()) << "each key typed elsewhere is taken back";
            EXPECT_TRUE(block.values[2].isEmpty());
            EXPECT_EQ(dialog.focusWidget(), dialog.GetValueEdit(3));
            // Shows the third error box, answered by the third IDOK.
            ScriptedUiHost::PressButton(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible()) << "OK is refused while a value is invalid";
            EXPECT_EQ(dialog.focusWidget(), dialog.GetValueEdit(3));
            // Empties the box first, because Type would otherwise add the new digits to 40000.
            dialog.GetValueEdit(3)->clear();
            Type(dialog, 3, "400");
            ScriptedUiHost::PressButton(dialog, "OK");
        },
        {IDOK, IDOK, IDOK, IDYES});
    const QString integerMessage =
        "\"Quantity\" val is not a Number or out of bounds !!\n Valid range : -32768 to 32767";
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(host.Boxes().size(), 4u);
    // The two refused keys and the refused OK show the same message; the fourth box is the final
    // check.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(host.Boxes()[i].text, integerMessage);
        EXPECT_EQ(host.Boxes()[i].caption, "ERROR");
    }
    EXPECT_EQ(host.Boxes()[3].text, "OK to continue ?");
    EXPECT_EQ(block.values[3], "400");
}

// Cancel, Esc and the close box leave the dialog whatever a box holds, with no message: the values
// the rules take stay for the next search, and a refused one keeps what it held before, so that no
// later re-query runs on it.
TEST_F(SearchOptionsTest, CancelEscAndTheCloseBoxLeaveWhateverTheBoxesHold) {
    const std::pair<const char *, std::function<void(CSearchOptionsDlg &)>> ways[] = {
        {"Cancel", [](CSearchOptionsDlg &dialog) { ScriptedUiHost::PressButton(dialog, "Cancel"); }},
        {"Esc", [](CSearchOptionsDlg &dialog) { QTest::keyClick(dialog.GetValueEdit(1), Qt::Key_Escape); }},
        {"close box", [](CSearchOptionsDlg &dialog) { dialog.close(); }},
    };
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        host.Reset();
        // Needed in each pass: Al stays in the block after leaving, and the next pass would type
        // on to AlAl.
        block.values = {};
        block.values[1] = "832113";
        block.values[3] = "7";
        // A structured binding cannot be captured by reference directly in C++17, hence the
        // capture under a name of its own.
        const int result = Run([&, &leave = leave](CSearchOptionsDlg &dialog) {
            Type(dialog, 0, "Al");
            // Selects the shown 17/03/2000, so that the typing replaces it.
            dialog.GetValueEdit(1)->selectAll();
            // February has no day 31, so this box is invalid at the moment of leaving. Esc is even
            // sent to this very box.
            Type(dialog, 1, "31/02/2000");
            leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(result, IDCANCEL);
        // The text after << is evaluated only when the check fails, and then there is a first box
        // to read.
        EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text.toStdString();
        EXPECT_EQ(block.values[0], "Al");
        EXPECT_EQ(block.values[1], "832113") << "the refused date keeps the date it had";
        EXPECT_EQ(block.values[3], "7");
    }
}

TEST_F(SearchOptionsTest, RowsOfMissingColumnsAreHiddenAndTheDialogShrinks) {
    Run([&](CSearchOptionsDlg &dialog) {
        EXPECT_EQ(dialog.m_nColumns, 5);
        EXPECT_TRUE(dialog.GetValueEdit(4)->isVisible());
        for (int col = 5; col < 20; ++col)
            EXPECT_FALSE(dialog.GetValueEdit(col)->isVisible()) << col;
        // Twenty boxes stand two to a row, ten rows in all. Five columns need three rows, so seven
        // rows of 42 pixels go, and 2 pixels more: 296.
        EXPECT_EQ(dialog.height(), dialog.m_nCreateHeight - (7 * 42 + 2));
        EXPECT_EQ(dialog.pos(), QPoint(345, 96));
        // Valid columns are 0 to 19; beyond them the result is null.
        EXPECT_EQ(dialog.GetValueEdit(20), nullptr);
        // Labels are painted for the columns there are: row 0 on the left, none in row 2 on the right.
        const QImage painted = dialog.grab().toImage();
        // Returns at the first dark pixel in the area, which is enough to tell painted text from
        // background.
        const auto hasInk = [&painted](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (painted.pixelColor(x, y).lightness() < 80)
                        return true;
            return false;
        };
        EXPECT_TRUE(hasInk(QRect(12, 23, 90, 12)));
        // Row 2 begins at 23 + 84 = 107. Its left half holds the fifth column, its right half has
        // none.
        EXPECT_FALSE(hasInk(QRect(167, 23 + 2 * 42, 90, 12)));
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
}

// The user types at once: the focus starts in the first value box, and Tab runs through the boxes
// shown before it reaches the buttons.
TEST_F(SearchOptionsTest, TypingGoesIntoTheFirstValueBoxAndTabReachesTheButtonsLast) {
    Run([&](CSearchOptionsDlg &dialog) {
        dialog.activateWindow();
        // QApplication::focusWidget() is null until a window of the program is active, and the
        // lines below use it without a check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), dialog.GetValueEdit(0));
        QTest::keyClicks(QApplication::focusWidget(), "Al");
        EXPECT_EQ(block.values[0], "Al");
        QStringList order;
        // Eight steps make one full round: four more boxes, three buttons and back to the first
        // box, 1009. Buttons are listed by their text, boxes by their object name.
        for (int step = 0; step < 8; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QWidget *now = QApplication::focusWidget();
            const auto *button = qobject_cast<const QPushButton *>(now);
            order << (button ? button->text() : now->objectName());
        }
        EXPECT_EQ(order, QStringList({"1010", "1011", "1012", "1013", "OK", "Cancel", "Reset All", "1009"}));
        // Going backwards from the first box wraps round to the end of the same ring.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "1029");
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    EXPECT_TRUE(host.Boxes().empty()) << "no Final Check on the way";
}

// A date the dialog refuses sends the user to where this desktop sets its date format; the rest of
// the message is the system's own.
TEST_F(SearchOptionsTest, ADateRefusalNamesThisDesktopsFormatSetting) {
    Run(
        [&](CSearchOptionsDlg &dialog) {
            // A day that February lacks; the refusal comes when OK is pressed.
            Type(dialog, 1, "31/2/2000");
            ScriptedUiHost::PressButton(dialog, "OK");
            ASSERT_TRUE(dialog.isVisible());
            dialog.GetValueEdit(1)->clear();
            // clear() sends textChanged but not textEdited, which Qt keeps for changes by the
            // user, so the signal is sent by hand as if the user had deleted the text.
            emit dialog.GetValueEdit(1)->textEdited(QString());
            ScriptedUiHost::PressButton(dialog, "Cancel");
        },
        {IDOK});
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text,
              "Date of field \"OrderDate\" incorrect format or invalid !!\nIf Format not "
              "shown, check Region & Language (LC_TIME) format.\nFormat : dd/mm/yyyy");
}

#include "TestSearchOptions.moc"
