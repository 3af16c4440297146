// The texts the master forms paint, their top notes among them: whole and clear of the controls at each
// form's own size in the fonts installed here.
#include "MasterFormFixture.h"
#include "PaintedText.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"

#include <gtest/gtest.h>

TEST_F(MasterFormsTest, EachFormPaintsItsTextsWholeAndClearOfItsControlsAtItsOwnSize) {
    for (const int slot : {SLOT_SUPPLIERS, SLOT_CUSTOMERS, SLOT_CATEGORIES, SLOT_EMPLOYEES, SLOT_SHIPPERS}) {
        SCOPED_TRACE(SlotInfo(slot).roleName);
        m_app->Scheme().SetFormSize(slot, SlotInfo(slot).defaultFormWidth, SlotInfo(slot).defaultFormHeight);
        CMasterView *view = Open(slot);
        ASSERT_NE(view, nullptr);
        const QStringList faults = PaintedText::Faults(*view);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
