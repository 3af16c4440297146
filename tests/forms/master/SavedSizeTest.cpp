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
            m_app->m_TableSlots[slot].nFormWidth = saved;
            CMasterView *view = Open(slot);
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->m_pGrid, nullptr);
            const CRecordGrid &grid = *view->m_pGrid;
            const int right = grid.geometry().right() + 1;
            EXPECT_LE(right, view->width());
            // A column left out had no room: what stays empty is narrower than it and its edges.
            if (grid.m_nVisibleCols < grid.m_nFieldCount) {
                const int next = grid.FieldWidth(grid.m_nFirstField + grid.m_nVisibleCols);
                EXPECT_LE(view->width() - right, next + 5) << grid.m_nVisibleCols << " columns shown";
            }
            if (auto *employees = dynamic_cast<CEmployView *>(view)) {
                EXPECT_EQ(employees->m_rcMemoZoomed.right() + 1, view->width() - 10);
            }
            m_frame->MdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}
