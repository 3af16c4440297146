#include "core/MdiArrangement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace {

QMdiSubWindow *AddWindow(QMdiArea &area, const QString &text) {
    auto *window = area.addSubWindow(new QLabel(text));
    window->show();
    return window;
}

// An area of three forms of their own sizes, as the Window menu finds them.
class MdiArrangementTest : public ::testing::Test {
protected:
    MdiArrangementTest() {
        m_area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        m_area.resize(900, 600);
        m_area.show();
        const QRect places[] = {{20, 30, 493, 359}, {300, 200, 400, 300}, {100, 90, 450, 320}};
        for (const QRect &place : places) {
            QMdiSubWindow *form = AddWindow(m_area, QStringLiteral("form"));
            form->setGeometry(place);
            m_forms.append(form);
        }
        QApplication::processEvents();
    }

    QMdiArea m_area;
    QList<QMdiSubWindow *> m_forms;
};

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

    MdiArrangement::Cascade(area);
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

// Whatever the forms were left as, each comes to rest a title bar below and right of the one beneath
// it, in its normal state, where it shows: tiled forms as tall as the area do not all go to its corner.
TEST_F(MdiArrangementTest, CascadeStaggersTheFormsFromAnyArrangement) {
    struct Case {
        const char *what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"tiled", [this] { m_area.tileSubWindows(); }},
        {"tiled as tall as the area",
         [this] {
             for (int i = 0; i < m_forms.size(); ++i)
                 m_forms[i]->setGeometry(i * 300, 0, 300, 600);
         }},
        {"one maximized", [this] { m_forms[1]->showMaximized(); }},
        {"all minimized",
         [this] {
             for (QMdiSubWindow *form : m_forms)
                 form->showMinimized();
         }},
        {"one minimized", [this] { m_forms[0]->showMinimized(); }},
        {"two minimized, the active one last",
         [this] {
             m_forms[0]->showMinimized();
             m_forms[2]->showMinimized();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        QApplication::processEvents();
        MdiArrangement::Cascade(m_area);
        QApplication::processEvents();
        const QList<QMdiSubWindow *> stack = m_area.subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(stack.size(), 3);
        const int step = stack[1]->x();
        EXPECT_GT(step, 0);
        for (int i = 0; i < stack.size(); ++i) {
            EXPECT_EQ(stack[i]->pos(), QPoint(i * step, i * step)) << "window " << i << " of the stack";
            EXPECT_FALSE(stack[i]->isMinimized() || stack[i]->isMaximized());
            EXPECT_TRUE(m_area.viewport()->rect().contains(stack[i]->geometry().topLeft()));
        }
    }
}

// A cascade never goes off the area: it starts again at the top left once the next window would show
// too little of itself, as many windows need.
TEST_F(MdiArrangementTest, ACascadeOfManyWindowsStartsAgainAtTheTopLeft) {
    m_area.resize(600, 300);
    for (int i = 0; i < 12; ++i)
        AddWindow(m_area, QStringLiteral("report"))->resize(300, 200);
    QApplication::processEvents();
    MdiArrangement::Cascade(m_area);
    QApplication::processEvents();
    int atCorner = 0;
    for (QMdiSubWindow *window : m_area.subWindowList(QMdiArea::StackingOrder)) {
        EXPECT_LE(window->y() + 160, m_area.viewport()->height()) << "a usable part of it shows";
        atCorner += window->pos() == QPoint(0, 0);
    }
    EXPECT_GT(atCorner, 1);
}

// Arrange Icons: the minimized forms, wherever they were dragged, line up side by side along the bottom
// of the area, and the form in its normal size stays where it stood; a row that is full goes on above.
TEST_F(MdiArrangementTest, ArrangeIconsLinesUpTheMinimizedFormsAtTheBottomAndMovesNoOtherWindow) {
    struct Case {
        const char *what;
        int areaWidth;
    };
    for (const Case &c : {Case{"in one row", 900}, Case{"a row each", 0}}) {
        SCOPED_TRACE(c.what);
        m_forms[0]->showMinimized();
        m_forms[2]->showMinimized();
        QApplication::processEvents();
        const int iconWidth = m_forms[0]->width();
        m_area.resize(c.areaWidth ? c.areaWidth : iconWidth + iconWidth / 2, 600);
        m_forms[0]->move(200, 100);
        m_forms[2]->move(40, 300);
        const QRect normal = m_forms[1]->geometry();
        QApplication::processEvents();

        MdiArrangement::ArrangeIcons(m_area);
        QApplication::processEvents();

        const int bottom = m_area.viewport()->height();
        EXPECT_EQ(m_forms[1]->geometry(), normal) << "the form in its normal size moved";
        EXPECT_FALSE(m_forms[1]->isMinimized());
        EXPECT_EQ(m_forms[0]->geometry().bottomLeft(), QPoint(0, bottom - 1));
        if (c.areaWidth)
            EXPECT_EQ(m_forms[2]->geometry().bottomLeft(), QPoint(iconWidth, bottom - 1));
        else
            EXPECT_EQ(m_forms[2]->geometry().bottomLeft(), QPoint(0, bottom - m_forms[0]->height() - 1));
        for (QMdiSubWindow *form : m_forms)
            form->showNormal();
        m_forms[1]->setGeometry(normal);
    }
}
