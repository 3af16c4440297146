// What a save rewrites beyond its own table, and the edit right it needs there.
#include "CoreFixture.h"

#include "ScriptedUiHost.h"
#include "core/EditRights.h"
#include "core/TableSlotScheme.h"

#include <QDialog>

#include <set>
#include <vector>

namespace {

class EditRightsTest : public CoreTest {
protected:
    // Access control on: every table with all rights, but the edit right taken from the tables given.
    void GrantAllBut(const std::set<int> &readOnly) {
        m_app->Security().SetAccessControl(true);
        for (int slot = 0; slot < kTableSlotCount; ++slot)
            m_app->Security().SetRights(slot, readOnly.count(slot) ? QStringLiteral("RCD")
                                                                   : QStringLiteral("RECD"));
    }
};

} // namespace

// A record's linked values go to the tables that hold copies of them; an order line copies nothing.
TEST(EditRightsTables, EachSaveCarriesIntoTheTablesThatCopyItsValues) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {SLOT_SUPPLIERS, {SLOT_PRODUCTS}},   {SLOT_CUSTOMERS, {SLOT_ORDERS, SLOT_ORDER_DETAILS}},
        {SLOT_CATEGORIES, {SLOT_PRODUCTS}},  {SLOT_EMPLOYEES, {SLOT_ORDERS}},
        {SLOT_SHIPPERS, {SLOT_ORDERS}},      {SLOT_PRODUCTS, {SLOT_ORDER_DETAILS}},
        {SLOT_ORDERS, {SLOT_ORDER_DETAILS}}, {SLOT_ORDER_DETAILS, {}},
    };
    for (const auto &[slot, tables] : cases) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(EditRights::TablesCarriedInto(slot), tables);
    }
}

// Refused only for a table whose rows the save changes and which the user may not edit: one notice for
// all of them, before anything else. The rows of a table the user may edit are never looked up.
TEST_F(EditRightsTest, OnlyATableWhoseRowsChangeNeedsTheEditRight) {
    struct Case {
        const char *what;
        int slot;
        std::set<int> readOnly;
        std::set<int> changing;
        bool granted;
        std::vector<int> asked; // the tables whose rows were looked up
    };
    const Case cases[] = {
        {"product, lines change, lines read only",
         SLOT_PRODUCTS,
         {SLOT_ORDER_DETAILS},
         {SLOT_ORDER_DETAILS},
         false,
         {SLOT_ORDER_DETAILS}},
        {"product, lines hold the copies already",
         SLOT_PRODUCTS,
         {SLOT_ORDER_DETAILS},
         {},
         true,
         {SLOT_ORDER_DETAILS}},
        {"product, every right", SLOT_PRODUCTS, {}, {SLOT_ORDER_DETAILS}, true, {}},
        {"customer, orders and lines read only, both change",
         SLOT_CUSTOMERS,
         {SLOT_ORDERS, SLOT_ORDER_DETAILS},
         {SLOT_ORDERS, SLOT_ORDER_DETAILS},
         false,
         {SLOT_ORDERS, SLOT_ORDER_DETAILS}},
        {"customer, lines read only, only orders change",
         SLOT_CUSTOMERS,
         {SLOT_ORDER_DETAILS},
         {SLOT_ORDERS},
         true,
         {SLOT_ORDER_DETAILS}},
        {"supplier, lines read only", SLOT_SUPPLIERS, {SLOT_ORDER_DETAILS}, {SLOT_PRODUCTS}, true, {}},
        {"order line, products read only: the stock is the system's own",
         SLOT_ORDER_DETAILS,
         {SLOT_PRODUCTS},
         {SLOT_PRODUCTS},
         true,
         {}},
    };
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        GrantAllBut(c.readOnly);
        if (!c.granted)
            host.DriveDialog([](QDialog &notice) { PressInDialog(notice, QStringLiteral("OK")); });
        std::vector<int> asked;
        const bool granted = EditRights::Check(*m_app, c.slot, [&](int table) {
            asked.push_back(table);
            return c.changing.count(table) != 0;
        });
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(host.Dialogs().size(), c.granted ? 0u : 1u);
        EXPECT_EQ(host.PendingAnswers(), 0u);
    }
    host.Reset();
    m_app->Security().SetAccessControl(false);
    EXPECT_TRUE(EditRights::Check(*m_app, SLOT_CUSTOMERS, [](int) {
        ADD_FAILURE() << "no rows looked up without access control";
        return true;
    }));
}
