// "Setup Dependency Table Displays" from the main frame with the Products and Orders Received forms open
// over a sample copy: which row each choice sets up, Cancel in each dialog, and what the form shows after.
#include "SetupFormsFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/COrdersDoc.h"
#include "forms/orders/COrdersView.h"
#include "forms/orders/CProductsDoc.h"
#include "forms/orders/CProductsView.h"
#include "platform/ui/MessageBox.h"
#include "setups/CDependencyColumnsDlg.h"
#include "setups/CDependencyTableDlg.h"

#include <QCheckBox>
#include <QDialog>

#include <functional>
#include <vector>

namespace {

// The two view pointers are kept between calls, so a test can name a form as often as it likes
// without opening it twice. A test that closes a form must set its pointer back to null, or the
// next call hands out a view that is gone.
class DependencySetupFormsTest : public SetupFormsTest {
protected:
    DependencySetupFormsTest() { OpenSampleWithForms(); }

    // Opens the form on first use. The result is null when the form did not open or is of another
    // class, so tests assert it before they call ProductsDoc() or OrdersDoc(), which dereference
    // it unchecked.
    CProductsView *Products() {
        if (!m_pProducts)
            m_pProducts = dynamic_cast<CProductsView *>(OpenForm(SLOT_PRODUCTS));
        return m_pProducts;
    }
    COrdersView *Orders() {
        if (!m_pOrders)
            m_pOrders = dynamic_cast<COrdersView *>(OpenForm(SLOT_ORDERS));
        return m_pOrders;
    }
    CProductsDoc &ProductsDoc() { return *static_cast<CProductsDoc *>(Products()->GetDocument()); }
    COrdersDoc &OrdersDoc() { return *static_cast<COrdersDoc *>(Orders()->GetDocument()); }

    // Counts the leading entries up to the first empty name, or kColumnRefCount when the array is
    // full. Entries after a gap would not be counted.
    static int Offered(const ColumnRef *columns) {
        int count = 0;
        while (count < kColumnRefCount && !columns[count].strColumnName.isEmpty())
            ++count;
        return count;
    }
    // A copy, not a pointer into the scheme: the dialog writes to the scheme's own row, and the
    // tests compare with the values from before.
    std::vector<int> Row(int row) const {
        return {std::begin(m_app->Scheme().DependencyCols(row)),
                std::end(m_app->Scheme().DependencyCols(row))};
    }
    // The table dialog answered with a click on box clicked, or OK when clicked is -1.
    void ChooseTable(int clicked, int boxes) {
        // This puts the handler in the queue, and it runs when the command shows the dialog. Call
        // it before OnCommand and before the handler for the columns dialog. The captures are
        // copies because this function has returned by then.
        host().DriveDialog([this, clicked, boxes](QDialog &dialog) {
            EXPECT_EQ(dialog.parentWidget(), &Frame());
            EXPECT_EQ(VisibleBoxes(dialog), boxes);
            if (clicked < 0)
                ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
            else
                static_cast<CDependencyTableDlg &>(dialog).m_btnBoxes[clicked]->click();
        });
    }

    CProductsView *m_pProducts = nullptr;
    COrdersView *m_pOrders = nullptr;
};

} // namespace

TEST_F(DependencySetupFormsTest, EachChoiceOnTheActiveFormSetsUpItsRowAndCancelPutsTheRowBack) {
    struct Case {
        const char *what;
        bool products;
        int clicked; // -1: OK without a click
        int boxes;
        int row;
        const char *caption;
        // A function rather than a pointer, because the table of cases is built before the two
        // forms are asserted to be open.
        std::function<const ColumnRef *()> columns;
    };
    const Case cases[] = {
        {"Products, OK at once", true, -1, 2, DEP_SUPPLIERS, "Sel Suppliers Dependency Table Display Cols.",
         [this] { return ProductsDoc().m_SuppliersColumnRefs; }},
        {"Products, Categories", true, 1, 2, DEP_CATEGORIES, "Sel Categories Dependency Table Display Cols.",
         [this] { return ProductsDoc().m_CategoriesColumnRefs; }},
        {"Orders, OK at once", false, -1, 3, DEP_CUSTOMERS, "Sel Customers Dependency Table Display Cols.",
         [this] { return OrdersDoc().m_CustomersColumnRefs; }},
        {"Orders, Employees", false, 1, 3, DEP_EMPLOYEES, "Sel Employees Dependency Table Display Cols.",
         [this] { return OrdersDoc().m_EmployeesColumnRefs; }},
        {"Orders, Shippers", false, 2, 3, DEP_SHIPPERS, "Sel Shippers Dependency Table Display Cols.",
         [this] { return OrdersDoc().m_ShippersColumnRefs; }},
    };
    ASSERT_TRUE(Products());
    ASSERT_TRUE(Orders());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case with empty records, so the dialog and box counts below cover this case
        // alone.
        host().Reset();
        // Both forms are open throughout, so the active view decides which tables are offered. The
        // cast gives the two branches of the conditional a common type.
        Activate(c.products ? static_cast<CView *>(Products()) : Orders());
        EXPECT_TRUE(Frame().IsCommandEnabled(ID_SETUP_DEPENDENCY_DISPLAYS));
        const ColumnRef *columns = c.columns();
        const std::vector<int> before = Row(c.row);
        ChooseTable(c.clicked, c.boxes);
        host().DriveDialog([&](QDialog &dialog) {
            auto &columnsDialog = static_cast<CDependencyColumnsDlg &>(dialog);
            EXPECT_EQ(dialog.parentWidget(), &Frame());
            EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
            // Compares addresses: the dialog works on the scheme's own row and on the document's
            // own column list, not on copies.
            EXPECT_EQ(columnsDialog.m_pSelection, m_app->Scheme().DependencyCols(c.row));
            EXPECT_EQ(columnsDialog.m_pColumns, columns);
            // Box 0 is clicked below, so at least one column must be offered.
            ASSERT_GT(Offered(columns), 0);
            EXPECT_EQ(VisibleBoxes(dialog), Offered(columns));
            // Each click writes the row at once.
            const int field = columns[0].nFieldIndex;
            // The row is indexed by the column's field index, not by the box number: if
            // columns[0].nFieldIndex were 4, box 0 would change entry 4.
            columnsDialog.m_btnBoxes[0]->click();
            EXPECT_NE(m_app->Scheme().DependencyCols(c.row)[field], before[size_t(field)]);
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        });
        Frame().OnCommand(ID_SETUP_DEPENDENCY_DISPLAYS);
        // The table choice and the columns dialog. Cancel asks no question, hence no message box.
        EXPECT_EQ(host().Dialogs().size(), 2u);
        EXPECT_TRUE(host().Boxes().empty());
        // The click had changed an entry, so equality here means that Cancel wrote the old values
        // back.
        EXPECT_EQ(Row(c.row), before);
        EXPECT_EQ(Frame().m_strDepDlgCaption, QString::fromLatin1(c.caption));
    }
}

TEST_F(DependencySetupFormsTest, CancelInTheTableDialogEndsTheCommandButTheFormStaysRecorded) {
    ASSERT_TRUE(Products());
    EXPECT_EQ(m_app->Forms().ViewRecord(SLOT_PRODUCTS)->View(),
              Products()); // recorded when the view was made
    // The record is emptied first, so a view found in it afterwards can only have been put there
    // by the command.
    m_app->Forms().ViewRecord(SLOT_PRODUCTS)->Clear();
    const std::vector<int> before = Row(DEP_SUPPLIERS);
    host().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel")); });
    Frame().OnCommand(ID_SETUP_DEPENDENCY_DISPLAYS);
    // The columns dialog would be the second one; Cancel in the table choice stops before it.
    EXPECT_EQ(host().Dialogs().size(), 1u);
    EXPECT_TRUE(host().Boxes().empty());
    EXPECT_EQ(Row(DEP_SUPPLIERS), before);
    EXPECT_EQ(m_app->Forms().ViewRecord(SLOT_PRODUCTS)->View(), Products());
    // Both accessors must lead to the same form, Get() through its RemoteUpdateTarget base.
    EXPECT_EQ(m_app->Forms().ViewRecord(SLOT_PRODUCTS)->Get(), static_cast<RemoteUpdateTarget *>(Products()));
}

// The steps build on each other: the forms stay open, and the one opened last is the one the
// command judges.
TEST_F(DependencySetupFormsTest, TheCommandIsOfferedOnlyOverTheProductsAndOrdersReceivedForms) {
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_SETUP_DEPENDENCY_DISPLAYS)); // no form open
    CView *details = OpenForm(SLOT_ORDER_DETAILS);
    ASSERT_TRUE(details);
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_SETUP_DEPENDENCY_DISPLAYS));
    // The Order Details view is given back without a question, and the command goes no further.
    EXPECT_EQ(Frame().SelectDependencyTable(true), details);
    // Sent although the command is disabled, to show that the handler itself also stops without a
    // dialog over this form.
    Frame().OnCommand(ID_SETUP_DEPENDENCY_DISPLAYS);
    EXPECT_TRUE(host().Dialogs().empty());
    CView *shippers = OpenForm(SLOT_SHIPPERS);
    ASSERT_TRUE(shippers);
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_SETUP_DEPENDENCY_DISPLAYS));
    // Over Shippers the call yields null, unlike over Order Details, where it yields the view.
    EXPECT_EQ(Frame().SelectDependencyTable(false), nullptr);
    ASSERT_TRUE(Orders());
    EXPECT_TRUE(Frame().IsCommandEnabled(ID_SETUP_DEPENDENCY_DISPLAYS));
}

TEST_F(DependencySetupFormsTest, AChosenTableTheFormHasNoRowForIsAFatalError) {
    ASSERT_TRUE(Products());
    // The first offered name is the customers' table, which the Products form has no row for.
    ProductsDoc().m_strTableNames[4] = QLatin1Char(' ') + Table(SLOT_CUSTOMERS) + QLatin1Char(' ');
    // OK at once takes the first box, which now carries the customers' name.
    ChooseTable(-1, 2);
    host().AnswerBox(IDOK);
    Frame().OnCommand(ID_SETUP_DEPENDENCY_DISPLAYS);
    // The error comes after the table choice and in place of the columns dialog.
    EXPECT_EQ(host().Dialogs().size(), 1u);
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(host().Boxes()[0].text, QStringLiteral("Operation Cancelled !!"));
    EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("FATAL ERROR"));
    EXPECT_EQ(host().Boxes()[0].icon, UINT(MB_ICONEXCLAMATION));
}

TEST_F(DependencySetupFormsTest, TheFormShowsTheColumnsKeptByOkWhenItIsOpenedAgain) {
    // The order matters: the OK pass leaves one column switched off in the scheme, and the Cancel
    // pass starts from that state.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        host().Reset();
        ASSERT_TRUE(Products());
        const QStringList shown = FieldNamesOf(*Products()->SuppliersTable().set);
        const ColumnRef *columns = ProductsDoc().m_SuppliersColumnRefs;
        // The first offered column the grid shows now.
        int box = 0;
        // Entries are 1 for a shown column and 0 for a hidden one. If the first pass switched off
        // box 0, the second pass steps over it and takes the next box that is still 1.
        while (box < Offered(columns) &&
               !m_app->Scheme().DependencyCols(DEP_SUPPLIERS)[columns[box].nFieldIndex])
            ++box;
        ASSERT_LT(box, Offered(columns));
        // Copied out of the document's list, because the name is needed after the form has been
        // closed.
        const QString name = columns[box].strColumnName;
        ASSERT_TRUE(shown.contains(name));
        ChooseTable(-1, 2);
        host().DriveDialog([&](QDialog &dialog) {
            static_cast<CDependencyColumnsDlg &>(dialog).m_btnBoxes[box]->click();
            ScriptedUiHost::PressButton(dialog, ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        });
        // OK brings two boxes and Cancel none, so the answers are queued for the first pass alone.
        if (ok) {
            host().AnswerBox(IDYES); // OK to continue ?
            host().AnswerBox(IDOK);  // the restart note
        }
        Frame().OnCommand(ID_SETUP_DEPENDENCY_DISPLAYS);
        // The click turns 1 into 0; OK keeps the 0 and Cancel brings back the 1.
        EXPECT_EQ(m_app->Scheme().DependencyCols(DEP_SUPPLIERS)[columns[box].nFieldIndex], ok ? 0 : 1);
        // The open form keeps its columns until it is opened again, as the restart note says.
        EXPECT_EQ(FieldNamesOf(*Products()->SuppliersTable().set), shown);
        CloseForm(Products());
        // Forces Products() to open a new form in place of returning the closed view.
        m_pProducts = nullptr;
        EXPECT_EQ(m_app->Forms().ViewRecord(SLOT_PRODUCTS)->View(), nullptr);
        ASSERT_TRUE(Products());
        QStringList expected = shown;
        if (ok)
            expected.removeAll(name);
        EXPECT_EQ(FieldNamesOf(*Products()->SuppliersTable().set), expected);
        // Closed again so that the next pass reads its columns from a newly opened form.
        CloseForm(Products());
        m_pProducts = nullptr;
    }
}
