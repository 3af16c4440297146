#include "core/MdiWindowList.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

QStringList EntryTexts(const QMenu &menu) {
    QStringList texts;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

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
    report->setWindowTitle(QStringLiteral("Q&A.trf"));
    report->show();
    area.setActiveSubWindow(report);
    QMenu menu;
    menu.addAction(QStringLiteral("&Cascade"));

    MdiWindowList::Fill(menu, area);
    EXPECT_EQ(EntryTexts(menu), (QStringList{QStringLiteral("&Cascade"), QStringLiteral("&1 Suppliers Form"),
                                             QStringLiteral("&2 Q&&A.trf")}));
    EXPECT_FALSE(Entry(menu, QStringLiteral("&1 Suppliers Form"))->isChecked());
    EXPECT_TRUE(Entry(menu, QStringLiteral("&2 Q&&A.trf"))->isChecked());

    Entry(menu, QStringLiteral("&1 Suppliers Form"))->trigger();
    EXPECT_EQ(area.activeSubWindow(), form);

    delete report;
    QApplication::processEvents();
    MdiWindowList::Fill(menu, area);
    EXPECT_EQ(EntryTexts(menu),
              (QStringList{QStringLiteral("&Cascade"), QStringLiteral("&1 Suppliers Form")}));
    EXPECT_TRUE(Entry(menu, QStringLiteral("&1 Suppliers Form"))->isChecked());
}
