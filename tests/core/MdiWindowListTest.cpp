/*
 * Fills a menu from the windows of an MDI area, triggers the entries and reads the result from the
 * area's active window. The menu is a snapshot, so Fill runs again after windows close or the
 * current one changes. With more than nine windows the choice goes through the Select Window
 * dialog, whose driver must be queued on the scripted host before the entry is triggered.
 */
#include "core/MdiWindowList.h"

#include "ScriptedUiHost.h"
#include "core/CSelectWindowDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// Separators are left out, so the comparisons cover only the entries and their order.
QStringList EntryTexts(const QMenu &menu) {
    QStringList texts;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Matches the whole text, ampersands included; null when no entry has it.
QAction *Entry(const QMenu &menu, const QString &text) {
    for (QAction *action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// The Window menu ends with the open windows, the current one checked; an entry brings its window
// back, and opening the menu again lists the windows anew rather than adding to the old list.
TEST(MdiWindowList, ListsTheOpenWindowsAndBringsTheChosenOneBack) {
    QMdiArea area;
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area.resize(800, 600);
    area.show();
    QMdiSubWindow *form = area.addSubWindow(new QLabel(QStringLiteral("form")));
    form->setWindowTitle(QStringLiteral("Suppliers Form"));
    form->show();
    QMdiSubWindow *report = area.addSubWindow(new QLabel(QStringLiteral("report")));
    // An ampersand in a title has to be doubled in the menu, or it would mark a mnemonic:
    // "Q&A.trf" as the second entry becomes "&2 Q&&A.trf".
    report->setWindowTitle(QStringLiteral("Q&A.trf"));
    report->show();
    area.setActiveSubWindow(report);
    QMenu menu;
    // An entry of the menu's own, which Fill must keep ahead of the windows each time.
    menu.addAction(QStringLiteral("&Cascade"));

    MdiWindowList::Fill(menu, area);
    EXPECT_EQ(EntryTexts(menu), (QStringList{QStringLiteral("&Cascade"), QStringLiteral("&1 Suppliers Form"),
                                             QStringLiteral("&2 Q&&A.trf")}));
    EXPECT_FALSE(Entry(menu, QStringLiteral("&1 Suppliers Form"))->isChecked());
    EXPECT_TRUE(Entry(menu, QStringLiteral("&2 Q&&A.trf"))->isChecked());

    Entry(menu, QStringLiteral("&1 Suppliers Form"))->trigger();
    EXPECT_EQ(area.activeSubWindow(), form);

    // Deleting the window takes it out of the area; the same menu is then filled again and must
    // not keep its entry.
    delete report;
    QApplication::processEvents();
    MdiWindowList::Fill(menu, area);
    EXPECT_EQ(EntryTexts(menu),
              (QStringList{QStringLiteral("&Cascade"), QStringLiteral("&1 Suppliers Form")}));
    EXPECT_TRUE(Entry(menu, QStringLiteral("&1 Suppliers Form"))->isChecked());
}

// Past nine windows the menu numbers nine, the current one among them even when it was opened later,
// and "More Windows..." lists every window in the order they were opened, the current one chosen;
// OK makes the chosen window current, Cancel leaves it as it was.
TEST(MdiWindowList, PastNineWindowsMoreWindowsListsThemAll) {
    QMdiArea area;
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area.resize(800, 600);
    area.show();
    QList<QMdiSubWindow *> windows;
    // Titles count from 1 and the list from 0, so windows[13] is "Window 14".
    for (int i = 1; i <= 18; ++i) {
        QMdiSubWindow *window = area.addSubWindow(new QLabel(QStringLiteral("window")));
        window->setWindowTitle(QStringLiteral("Window %1").arg(i));
        window->show();
        windows.append(window);
    }
    area.setActiveSubWindow(windows[13]);
    QMenu menu;
    MdiWindowList::Fill(menu, area);
    QStringList expected;
    // Window 14 lies past the ninth place, so it takes that place and the first eight keep theirs.
    // Both %1 markers take the same number: 3 gives "&3 Window 3".
    for (int i = 1; i <= 8; ++i)
        expected << QStringLiteral("&%1 Window %1").arg(i);
    expected << QStringLiteral("&9 Window 14") << QStringLiteral("&More Windows...");
    EXPECT_EQ(EntryTexts(menu), expected);
    EXPECT_TRUE(Entry(menu, QStringLiteral("&9 Window 14"))->isChecked());

    ScriptedUiHost &host = ScriptedUiHost::Instance();
    // Runs while the dialog is open, inside the trigger() below. Row 13 is the current window on
    // entry; row 16 chooses "Window 17".
    host.DriveDialog([](QDialog &dialog) {
        QListWidget *list = static_cast<CSelectWindowDlg &>(dialog).WindowList();
        ASSERT_EQ(list->count(), 18);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Window 1"));
        EXPECT_EQ(list->item(17)->text(), QStringLiteral("Window 18"));
        EXPECT_EQ(list->currentRow(), 13);
        list->setCurrentRow(16);
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    Entry(menu, QStringLiteral("&More Windows..."))->trigger();
    ASSERT_EQ(host.Dialogs().size(), 1u);
    EXPECT_EQ(host.Dialogs()[0], QStringLiteral("Select Window"));
    EXPECT_EQ(area.activeSubWindow(), windows[16]);

    windows[2]->showMinimized();
    // Set again after the minimizing, so the Cancel case starts from a known current window.
    area.setActiveSubWindow(windows[16]);
    host.DriveDialog([](QDialog &dialog) {
        // Moves the selection before cancelling, to show that the selection alone activates
        // nothing.
        static_cast<CSelectWindowDlg &>(dialog).WindowList()->setCurrentRow(2);
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    MdiWindowList::Fill(menu, area);
    EXPECT_TRUE(Entry(menu, QStringLiteral("&9 Window 17"))->isChecked());
    Entry(menu, QStringLiteral("&More Windows..."))->trigger();
    EXPECT_EQ(area.activeSubWindow(), windows[16]);
    host.DriveDialog([](QDialog &dialog) {
        QListWidget *list = static_cast<CSelectWindowDlg &>(dialog).WindowList();
        // Activating a row, as a double click does, chooses the window and closes the dialog with
        // no button pressed.
        emit list->itemActivated(list->item(2));
    });
    Entry(menu, QStringLiteral("&More Windows..."))->trigger();
    EXPECT_EQ(area.activeSubWindow(), windows[2]);
    EXPECT_FALSE(windows[2]->isMinimized()) << "a window chosen from its icon comes back";
}
