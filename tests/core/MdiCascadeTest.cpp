#include "core/MdiCascade.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QMdiSubWindow *AddWindow(QMdiArea &area, const QString &text) {
    auto *window = area.addSubWindow(new QLabel(text));
    window->show();
    return window;
}

} // namespace

// Forms store their size whenever they are resized, so cascading must move them only; a window that
// was only ever maximized (a report) comes back at a usable size, not the title bar's.
TEST(MdiCascade, StaggersWindowsKeepingFormSizesAndTheActiveWindow) {
    QMdiArea area;
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area.resize(900, 600);
    area.show();
    QMdiSubWindow *report = AddWindow(area, QStringLiteral("report"));
    report->showMaximized();
    QMdiSubWindow *form = AddWindow(area, QStringLiteral("form"));
    form->setGeometry(300, 200, 493, 359);
    QMdiSubWindow *other = AddWindow(area, QStringLiteral("other"));
    other->setGeometry(50, 50, 400, 300);
    area.setActiveSubWindow(form);
    QApplication::processEvents();

    MdiCascade::Cascade(area);
    QApplication::processEvents();

    EXPECT_FALSE(report->isMaximized());
    EXPECT_GE(report->width(), 240);
    EXPECT_GE(report->height(), 160);
    EXPECT_EQ(form->size(), QSize(493, 359));
    EXPECT_EQ(other->size(), QSize(400, 300));
    // From the bottom of the stack up: the report, the other window, the active form on top.
    EXPECT_EQ(report->pos(), QPoint(0, 0));
    const int step = other->pos().x();
    EXPECT_GT(step, 0);
    EXPECT_EQ(other->pos(), QPoint(step, step));
    EXPECT_EQ(form->pos(), QPoint(2 * step, 2 * step));
    EXPECT_EQ(area.activeSubWindow(), form);
    EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).last(), form);
}
