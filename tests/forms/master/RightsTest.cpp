// The master forms under access control: the blank record after a reset, and the rights a cascade or a
// carried change needs on the related tables it writes.
#include "MasterFormFixture.h"

#include "OtherUser.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/GridMessages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace {

struct Right {
    int slot;
    const char *rights;
};

// Access control on: every master table with all rights, then the rights given.
void Grant(MasterFormWorld &world, const std::vector<Right> &rights) {
    COrdersApp &app = *world.m_app;
    app.Security().SetAccessControl(true);
    for (int slot = 0; slot < kAppTableCount; ++slot)
        app.Security().SetRights(slot, QStringLiteral("RECD"));
    for (const Right &right : rights)
        app.Security().SetRights(right.slot, QString::fromLatin1(right.rights));
}

void ExpectRightsNotice() {
    Host().DriveDialog([](QDialog &notice) { ScriptedUiHost::PressButton(notice, "OK"); });
}

} // namespace

// The search result was the last row and went with the block delete: the reset finds the table empty
// and opens a blank record only for a user who may add.
TEST(Rights, TheResetAfterAnEmptiedSearchAddsABlankOnlyWithTheAddRight) {
    for (const char *rights : {"RECD", "RED"}) {
        SCOPED_TRACE(rights);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        world.Execute(QStringLiteral("DELETE FROM Shippers WHERE ShipperName <> 'Coastline Couriers'"));
        Grant(world, {{SLOT_SHIPPERS, rights}});
        CMasterView *view = world.Open(SLOT_SHIPPERS);
        ASSERT_NE(view, nullptr);
        MasterFormWorld::RunSearch(*view, QStringLiteral("Coast"), true);
        ASSERT_TRUE(view->m_shown.SearchActive());
        Host().AnswerBox(IDYES); // delete all the records displayed
        Host().AnswerBox(IDYES); // sure
        view->WindowProc(ID_DELETE_REC, 0, 0);
        EXPECT_EQ(world.Count(QStringLiteral("Shippers")), 0);
        EXPECT_FALSE(view->m_shown.SearchActive());
        EXPECT_EQ(view->m_pGrid->m_bAddMode, QByteArray(rights).contains('C'));
        EXPECT_TRUE(Host().Dialogs().size() == 1u) << "only the search dialog";
    }
}

// A changed linked cell whose value the related rows copy needs the edit right on each table found
// before the "Live Key Index" warning: without it the notice shows, no question is asked, the cell goes
// back and no row changes; with it the warning is asked and the change carried as before.
TEST(Rights, AChangedLinkedCellNeedsTheEditRightOnEveryTableItRewritesBeforeTheWarning) {
    struct Case {
        const char *what;
        int slot;
        int index; // in the grid, which shows the order of entry for a text key
        int column;
        std::vector<Right> rights;
        const char *table;
        const char *field;
        const char *oldValue;
        const char *newValue;
        bool carried;
    };
    const Case cases[] = {
        {"shipper, orders read only",
         SLOT_SHIPPERS,
         1,
         0,
         {{SLOT_ORDERS, "R"}},
         "OrdersReceived",
         "ShipperName",
         "Northern Haulage",
         "Northline Freight",
         false},
        {"customer with lines, lines without edit",
         SLOT_CUSTOMERS,
         0,
         0,
         {{SLOT_ORDER_DETAILS, "RC"}},
         "OrdersReceived",
         "CustomerID",
         "BAKER",
         "BAKRS",
         false},
        {"customer's name, orders read only",
         SLOT_CUSTOMERS,
         0,
         1,
         {{SLOT_ORDERS, "R"}},
         "OrderDetails",
         "CustomerName",
         "Baker Street Delicatessen",
         "Baker Street Deli",
         false},
        {"customer without lines, lines read only",
         SLOT_CUSTOMERS,
         3,
         0,
         {{SLOT_ORDER_DETAILS, "R"}},
         "OrdersReceived",
         "CustomerID",
         "CORNR",
         "CORNE",
         true},
        {"category, products without edit",
         SLOT_CATEGORIES,
         1,
         0,
         {{SLOT_PRODUCTS, "RCD"}},
         "Products",
         "CategoryName",
         "Bakery",
         "Bread Shelf",
         false},
        {"supplier's name, products read only",
         SLOT_SUPPLIERS,
         1,
         1,
         {{SLOT_PRODUCTS, "R"}},
         "Products",
         "SupplierName",
         "O''Hara Fine Foods Ltd",
         "O''Hara Foods",
         false},
        {"employee's name, orders read only",
         SLOT_EMPLOYEES,
         0,
         1,
         {{SLOT_ORDERS, "R"}},
         "OrdersReceived",
         "EmployeeName",
         "Anna Whitfield",
         "Anna Whitfield-Ross",
         false},
        {"employee's name, every right",
         SLOT_EMPLOYEES,
         1,
         1,
         {},
         "OrdersReceived",
         "EmployeeName",
         "David Okafor",
         "David Okafor-Reid",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        Grant(world, c.rights);
        const QString table = QString::fromLatin1(c.table);
        const QString oldRows =
            QStringLiteral("%1 = '%2'").arg(QLatin1String(c.field), QString::fromUtf8(c.oldValue));
        const int held = world.Count(table, oldRows);
        ASSERT_GT(held, 0);
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        const QString stored = grid.GetFieldText(c.column, false);
        grid.BeginEdit();
        if (c.carried)
            Host().AnswerBox(IDYES);
        else
            ExpectRightsNotice();
        grid.SetFieldTextAndCommit(
            QString::fromUtf8(c.newValue).replace(QLatin1String("''"), QLatin1String("'")), c.column);
        EXPECT_EQ(Host().Boxes().size(), c.carried ? 1u : 0u) << "the warning only when carried";
        EXPECT_EQ(Host().Dialogs().size(), c.carried ? 0u : 1u);
        EXPECT_EQ(grid.GetFieldText(c.column, false) == stored, !c.carried);
        EXPECT_TRUE(MasterFormWorld::Save(grid));
        EXPECT_EQ(world.Count(table, oldRows), c.carried ? 0 : held);
        EXPECT_TRUE(grid.EndEdit(true, 1));
    }
}

// A cascade delete needs the delete right on the tables it deletes from; keeping the orders needs none.
TEST(Rights, ACascadeDeleteNeedsTheDeleteRightOnItsTables) {
    struct Case {
        const char *what;
        int slot;
        int index; // in the grid, which shows the order of entry for a text key
        std::vector<Right> rights;
        std::vector<int> answers; // none when refused: the notice comes before any question
        bool refused;
        const char *table;
        const char *record;
        const char *relatedTable;
        const char *related;
    };
    const Case cases[] = {
        {"customer, lines without delete",
         SLOT_CUSTOMERS,
         0,
         {{SLOT_ORDER_DETAILS, "REC"}},
         {},
         true,
         "Customers",
         "CustomerID = 'BAKER'",
         "OrderDetails",
         "CustomerID = 'BAKER'"},
        {"category, products without delete",
         SLOT_CATEGORIES,
         1,
         {{SLOT_PRODUCTS, "REC"}},
         {},
         true,
         "Categories",
         "CategoryName = 'Bakery'",
         "Products",
         "CategoryName = 'Bakery'"},
        {"shipper, orders read only",
         SLOT_SHIPPERS,
         1,
         {{SLOT_ORDERS, "R"}},
         {IDOK, IDYES},
         false,
         "Shippers",
         "ShipperName = 'Northern Haulage'",
         "OrdersReceived",
         "ShipperName = 'Northern Haulage'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        Grant(world, c.rights);
        const auto related = [&] {
            return world.Count(QString::fromLatin1(c.relatedTable), QString::fromLatin1(c.related));
        };
        const int held = related();
        ASSERT_GT(held, 0);
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        for (const int answer : c.answers)
            Host().AnswerBox(answer);
        if (c.refused)
            ExpectRightsNotice();
        view->WindowProc(ID_DELETE_REC, 0, 0);
        EXPECT_TRUE(!c.refused || Host().Boxes().empty()) << "a question before the refusal";
        EXPECT_EQ(world.Count(QString::fromLatin1(c.table), QString::fromLatin1(c.record)),
                  c.refused ? 1 : 0);
        EXPECT_EQ(related(), held);
    }
}

// A save needs the edit right only on the rows it rewrites: a supplier saved with a new phone number
// writes nothing into its products, a stale copy of its name included. A changed name that another user
// gave a product to since the change was checked is refused on every way the record is saved: the
// notice shows, nothing is written and the edit stays for the clerk to correct or cancel.
TEST(Rights, OnlyARelatedRowThatWouldChangeNeedsTheEditRight) {
    enum class Path { Save, CancelEditsYes, NextRecord, CloseForm };
    struct Case {
        const char *what;
        int index;
        int supplierId;
        bool renamed; // the supplier's name is changed, else its phone
        std::vector<Right> rights;
        Path path;
        bool refused;
    };
    const std::vector<Right> noProductEdit{{SLOT_PRODUCTS, "RCD"}};
    const Case cases[] = {
        {"the phone, copies up to date", 2, 3, false, noProductEdit, Path::Save, false},
        {"the phone, a stale copy: it stays", 3, 4, false, noProductEdit, Path::Save, false},
        {"the name, a product linked since, saved", 3, 4, true, noProductEdit, Path::Save, true},
        {"the name, a product linked since, Cancel Edits answered Yes", 3, 4, true, noProductEdit,
         Path::CancelEditsYes, true},
        {"the name, a product linked since, the next record", 3, 4, true, noProductEdit, Path::NextRecord,
         true},
        {"the name, a product linked since, the form closed", 3, 4, true, noProductEdit, Path::CloseForm,
         true},
        {"the name, a product linked since, with every right: carried",
         3,
         4,
         true,
         {},
         Path::NextRecord,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        Grant(world, c.rights);
        const QString supplier = QStringLiteral("SupplierID = %1").arg(c.supplierId);
        // Product 9 the other user links; the name is checked at the cell while no product has it.
        if (c.renamed)
            world.Execute(QStringLiteral("UPDATE Products SET SupplierID = NULL WHERE ") + supplier);
        const int column = c.renamed ? 1 : 9;
        const QString typed =
            c.renamed ? QStringLiteral("Sunfield Growers Cooperative") : QStringLiteral("+44 151 496 9999");
        const QString stale = supplier +
                              QStringLiteral(" AND SupplierName <> (SELECT SupplierName FROM "
                                             "Suppliers WHERE ") +
                              supplier + QStringLiteral(")");
        const int staleBefore = world.Count(QStringLiteral("Products"), stale);
        CMasterView *view = world.OpenAt(SLOT_SUPPLIERS, c.index);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        grid.BeginEdit();
        grid.SetFieldTextAndCommit(typed, column);
        ASSERT_TRUE(Host().Boxes().empty()) << "no product had the supplier at the cell";
        if (c.renamed)
            OtherUserExecutes(
                world.m_app->Session().DbPath(),
                {QStringLiteral("UPDATE Products SET SupplierID = %1 WHERE ProdID = 9").arg(c.supplierId)});
        std::vector<QString> questions; // the boxes the path asks besides the notice
        if (c.path == Path::CancelEditsYes) {
            Host().AnswerBox(IDYES);
            questions.push_back(QStringLiteral("Save Edited Rec.No"));
        }
        if (c.refused)
            ExpectRightsNotice();
        switch (c.path) {
        case Path::Save:
            EXPECT_EQ(MasterFormWorld::Save(grid), !c.refused);
            break;
        case Path::CancelEditsYes:
            view->WindowProc(ID_CANCEL_EDITS, 0, 0);
            break;
        case Path::NextRecord:
            view->WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, view->m_spec.navBarId);
            EXPECT_EQ(grid.CurrentPosition(), c.refused ? c.index : c.index + 1);
            break;
        case Path::CloseForm:
            EXPECT_EQ(world.m_frame->MdiArea()->activeSubWindow()->close(), !c.refused);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        }
        EXPECT_EQ(Host().Boxes().size(), questions.size());
        for (size_t i = 0; i < std::min(Host().Boxes().size(), questions.size()); ++i)
            EXPECT_TRUE(Host().Boxes()[i].text.contains(questions[i]))
                << Host().Boxes()[i].text.toStdString();
        EXPECT_EQ(Host().Dialogs().size(), c.refused ? 1u : 0u);
        const QString saved = c.renamed ? QStringLiteral("SupplierName = '%1'").arg(typed)
                                        : QStringLiteral("Phone = '%1'").arg(typed);
        EXPECT_EQ(world.Count(QStringLiteral("Suppliers"), supplier + QStringLiteral(" AND ") + saved),
                  c.refused ? 0 : 1);
        const int carried = world.Count(QStringLiteral("Products"),
                                        QStringLiteral("ProdID = 9 AND SupplierName = '%1'").arg(typed));
        EXPECT_EQ(carried, c.renamed && !c.refused ? 1 : 0);
        if (!c.renamed) {
            EXPECT_EQ(world.Count(QStringLiteral("Products"), stale), staleBefore);
        }
        if (c.refused) {
            EXPECT_EQ(world.m_frame->MdiArea()->subWindowList().size(), 1) << "the form stays open";
            EXPECT_TRUE(grid.m_bEditMode) << "the edit stays";
            EXPECT_EQ(grid.GetFieldText(column, false), typed);
        }
        EXPECT_TRUE(grid.EndEdit(true, 1));
    }
}

// Every way into add mode asks for the add right: the grid's own blank record on an empty table (when the
// form opens, and after the last record is deleted) and the Add Rec. button. Without the right the grid
// browses, and a record typed there never reaches the table.
TEST(Rights, EveryWayIntoAddModeNeedsTheAddRight) {
    enum class Way { OpenEmpty, DeleteLast, AddButton };
    struct Case {
        const char *what;
        Way way;
        const char *rights;
    };
    const Case cases[] = {
        {"open on an empty table, with the right", Way::OpenEmpty, "REC"},
        {"open on an empty table, without", Way::OpenEmpty, "RE"},
        {"delete the last record, with the right", Way::DeleteLast, "RECD"},
        {"delete the last record, without", Way::DeleteLast, "RED"},
        {"the Add button, with the right", Way::AddButton, "REC"},
        {"the Add button, without", Way::AddButton, "RE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        const bool mayAdd = QByteArray(c.rights).contains('C');
        if (c.way == Way::OpenEmpty)
            world.Execute(QStringLiteral("DELETE FROM Shippers"));
        if (c.way == Way::DeleteLast) // the one left has no orders: no cascade question
            world.Execute(QStringLiteral("DELETE FROM Shippers WHERE ShipperName <> 'Coastline Couriers'"));
        Grant(world, {{SLOT_SHIPPERS, c.rights}});
        CMasterView *view = world.Open(SLOT_SHIPPERS);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        if (c.way == Way::DeleteLast) {
            Host().AnswerBox(IDOK);  // the record with the cursor on
            Host().AnswerBox(IDYES); // sure
            view->WindowProc(ID_DELETE_REC, 0, 0);
            ASSERT_EQ(world.Count(QStringLiteral("Shippers")), 0);
        }
        if (c.way == Way::AddButton) {
            if (!mayAdd)
                ExpectRightsNotice();
            view->WindowProc(ID_ADD_REC, 0, 0);
        }
        EXPECT_EQ(grid.m_bAddMode, mayAdd);
        EXPECT_FALSE(grid.m_bEditMode);
        const int before = world.Count(QStringLiteral("Shippers"));
        grid.SetFieldTextAndCommit(QStringLiteral("Typed Freight"), 0);
        EXPECT_TRUE(grid.EndEdit(true, 2));
        EXPECT_EQ(world.Count(QStringLiteral("Shippers"), QStringLiteral("ShipperName = 'Typed Freight'")),
                  mayAdd ? 1 : 0);
        EXPECT_EQ(world.Count(QStringLiteral("Shippers")), before + (mayAdd ? 1 : 0));
    }
}
