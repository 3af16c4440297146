// Each master form opened at a size the user saved lays its grid and memo box out for that size: the
// grid shows as many columns as fit beside the form's right edge, and the zoomed memo spans the form.
#include "MasterFormFixture.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CEmployView.h"
#include "forms/master/CMasterView.h"
#include "toolkit/CRecordGrid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

namespace {

const int kSlots[] = {SLOT_SUPPLIERS, SLOT_CUSTOMERS, SLOT_CATEGORIES, SLOT_EMPLOYEES, SLOT_SHIPPERS};
const int kSavedWidths[] = {640, 781, 801, 1000};

} // namespace

TEST_F(MasterFormsTest, AFormSavedWiderFillsItsWidthWithColumns) {
    for (const int slot : kSlots)
        for (const int saved : kSavedWidths) {
            SCOPED_TRACE(testing::Message() << SlotInfo(slot).roleName << " at " << saved);
            m_app->Scheme().SetFormSize(slot, saved, m_app->Scheme().Slot(slot).nFormHeight);
            CMasterView *view = Open(slot);
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->m_pGrid, nullptr);
            const CRecordGrid &grid = *view->m_pGrid;
            const int right = grid.geometry().right() + 1;
            EXPECT_LE(right, view->width());
            // A column left out had no room: what stays empty is narrower than it and its edges.
            if (grid.Layout().VisibleCols() < grid.Layout().FieldCount()) {
                const int next = grid.FieldWidth(grid.Layout().FirstField() + grid.Layout().VisibleCols());
                EXPECT_LE(view->width() - right, next + 5) << grid.Layout().VisibleCols() << " columns shown";
            }
            if (auto *employees = dynamic_cast<CEmployView *>(view)) {
                EXPECT_EQ(employees->m_rcMemoZoomed.right() + 1, view->width() - 10);
            }
            m_frame->MdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// The resize note comes once the resize is over, never from inside it: a box opened there stopped the
// frame and the windows it uncovered from being painted until the form was minimized and restored.
TEST_F(MasterFormsTest, TheResizeNoteComesAfterTheResizeHasEnded) {
    CMasterView *view = Open(SLOT_EMPLOYEES);
    ASSERT_NE(view, nullptr);
    QWidget *frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    // Resizes reach a form only while it is on screen.
    view->window()->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Host().Boxes().empty());
    Host().AnswerBox(IDOK);
    frame->resize(frame->width() + 60, frame->height());
    EXPECT_TRUE(Host().Boxes().empty()) << "shown inside the resize";
    for (int turn = 0; turn < 5 && Host().Boxes().empty(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_TRUE(Host().Boxes().front().text.startsWith(QLatin1String("Note: After resizing")));
    // One resize, one note: the next resize of the same armed spell says nothing more.
    frame->resize(frame->width() + 20, frame->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(Host().Boxes().size(), 1u);
}
