/*
 * Checks what TableForms and PrintSettings give for each table slot, without a database or an
 * application object. The tests build a fresh object, walk the slots from 0 to kAppTableCount - 1
 * or a list of slots outside the range, and compare what the accessors return. CreateDocTemplates
 * has to run before a template is looked up, while the open marks and view records are checked
 * without it.
 */
#include "core/CMultiDocTemplate.h"
#include "core/PrintSettings.h"
#include "core/TableForms.h"
#include "core/TableSlotScheme.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One below the range, the first past the application tables and the first past all table slots.
const int kNoFormSlots[] = {-1, kAppTableCount, kTableSlotCount};

bool HasViewRecord(int slot) {
    return slot == SLOT_ORDER_DETAILS || slot == SLOT_PRODUCTS || slot == SLOT_ORDERS;
}

} // namespace

// A slip in the slot tables would open one form through another's template.
TEST(TableForms, StartUpGivesEachSlotItsOwnTemplate) {
    TableForms forms;
    forms.CreateDocTemplates();
    EXPECT_EQ(forms.DocTemplates().size(), 9u);
    ASSERT_NE(forms.ReportTemplate(), nullptr);
    EXPECT_EQ(forms.ReportTemplate()->GetResourceId(), UINT(IDR_REPORT_TEMPLATE));
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        ASSERT_NE(forms.TemplateOfSlot(slot), nullptr) << slot;
        EXPECT_EQ(forms.TemplateOfSlot(slot)->GetResourceId(), UINT(SlotInfo(slot).templateId)) << slot;
    }
}

// The form that closes clears its own mark and no other.
TEST(TableForms, EachSlotHasAMarkOfItsOwn) {
    TableForms forms;
    // The mark is set through its pointer, read through IsOpen and cleared through SetOpen, so all
    // three must reach the same flag.
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        *forms.OpenMark(slot) = true;
        for (int other = 0; other < kAppTableCount; ++other)
            EXPECT_EQ(forms.IsOpen(other), other == slot) << slot << " " << other;
        EXPECT_TRUE(forms.AnyFormOpen());
        forms.SetOpen(slot, false);
    }
    EXPECT_FALSE(forms.AnyFormOpen());
}

TEST(TableForms, OnlyTheOrderFormsHaveViewRecords) {
    TableForms forms;
    // A set of addresses: two slots sharing one record would leave fewer than three entries.
    std::set<const RemoteUpdateTargetPtr *> records;
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        EXPECT_EQ(forms.ViewRecord(slot) != nullptr, HasViewRecord(slot)) << slot;
        if (HasViewRecord(slot))
            records.insert(forms.ViewRecord(slot));
    }
    EXPECT_EQ(records.size(), 3u);
}

TEST(TableForms, SlotsWithoutAFormHaveNothing) {
    TableForms forms;
    forms.CreateDocTemplates();
    for (const int slot : kNoFormSlots) {
        // The writes come first, so that the reads below show they were dropped and not stored
        // somewhere.
        forms.SetOpen(slot, true);
        forms.SetTemplateOfSlot(slot, forms.ReportTemplate());
        EXPECT_FALSE(forms.IsOpen(slot)) << slot;
        EXPECT_EQ(forms.OpenMark(slot), nullptr) << slot;
        EXPECT_EQ(forms.TemplateOfSlot(slot), nullptr) << slot;
        EXPECT_EQ(forms.ViewRecord(slot), nullptr) << slot;
    }
    EXPECT_FALSE(forms.AnyFormOpen());
}

// The column width dialog leaves the check of its slot to these rows.
TEST(PrintSettings, WidthRowsOnlyForTableSlots) {
    PrintSettings printing;
    for (const int slot : {-1, kTableSlotCount}) {
        EXPECT_EQ(printing.PrintColWidths(slot), nullptr) << slot;
        EXPECT_EQ(printing.GridColWidths(slot), nullptr) << slot;
    }
    EXPECT_NE(printing.PrintColWidths(kTableSlotCount - 1), nullptr);
    EXPECT_NE(printing.GridColWidths(0), nullptr);
}
