#include "MasterFormFixture.h"
#include "forms/master/CMasterView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

// A report is shown maximized; a form opened over it (at start-up a ".trf" named on the command line
// is open before the Suppliers form) must neither be maximized and put back, which showed the resize
// note nobody asked for, nor leave the report restored to a size it never had.
TEST_F(MasterFormsTest, AFormOpenedOverAMaximizedReportLeavesItMaximizedAndShowsNoNote) {
    // As at start-up: the report is opened while the main window is still hidden.
    m_frame->resize(1000, 700);
    auto *report = new QMdiSubWindow;
    report->setWidget(new QLabel(QStringLiteral("report")));
    m_frame->MdiArea()->addSubWindow(report);
    report->showMaximized();
    m_frame->show();
    QApplication::processEvents();

    CMasterView *view = Open(SLOT_SUPPLIERS);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isMaximized());
    QMdiSubWindow *form = m_frame->MdiArea()->activeSubWindow();
    ASSERT_NE(form, report);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_FALSE(form->isMinimized());
    const TableSlot &slot = m_app->Scheme().Slot(SLOT_SUPPLIERS);
    EXPECT_EQ(form->size(), QSize(slot.nFormWidth, slot.nFormHeight));
}
