// The three forms over the sample: opening, button states, picking related rows into a new order and
// a new order line, and the stock after each kind of save, read back from the file.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"
#include "toolkit/GridMessages.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

namespace {

// Drives the three forms over the sample by calling their handlers and sending grid messages
// directly, then compares the grids with what the file holds. Boxes and dialogs block the call
// that opens them, so each test queues its answers with ScriptedUiHost beforehand, in the order in
// which they will be needed. An entry or edit runs through the same steps: enter the mode, go to a
// linked column, click a row of the related grid, save. Stock is set to a known number before a
// save, so the expected result is plain arithmetic.
class OrderFormsTest : public OrderFormFixture {};

} // namespace

TEST_F(OrderFormsTest, EachFormOpensWithItsOneRecordGrid) {
    OpenSample();
    // A braced list is evaluated from left to right, so the forms open in this order, and all
    // three stay open together on the one database.
    OrderView *views[] = {OpenOrderDetails(), OpenProducts(), OpenOrders()};
    for (OrderView *view : views) {
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(view->Grid()->ID());
        EXPECT_TRUE(view->HasAllGrids());
        EXPECT_TRUE(view->IsOneRecordShown());
        EXPECT_TRUE(view->OneRecordGrid()->isVisibleTo(view));
        // The one-record grid and the related lists exclude each other: while browsing, every list
        // is hidden.
        for (const OrderView::RelatedTable &table : view->RelatedTables())
            EXPECT_FALSE(table.grid->isVisibleTo(view));
        EXPECT_GE(view->Grid()->LastIndex(), 1);
        // The message is sent by hand so that the button faces are read after the view has handled
        // a state change.
        view->WindowProc(WM_GRID_STATECHANGED, view->Grid()->ID(), 0);
        EXPECT_TRUE(view->Button(ID_ADD_REC)->IsEnabledFace());
        EXPECT_TRUE(view->Button(ID_EDIT_REC)->IsEnabledFace());
        EXPECT_FALSE(view->Button(ID_CANCEL_EDITS)->IsEnabledFace());
        EXPECT_TRUE(view->Button(ID_DELETE_REC)->IsEnabledFace());
        // Sorting a related list is not offered while all of those lists are hidden.
        EXPECT_FALSE(view->Button(ID_SORT_DEPENDENCY)->IsEnabledFace());
    }
}

// What the user sees right after opening: every line of the table with its cells filled, all the
// buttons, and below the grid the related record of the current line, following it as it moves.
TEST_F(OrderFormsTest, EachFormShowsItsRowsAndTheRecordTheCurrentRowLinksTo) {
    OpenSample();
    struct Case {
        const char *table;
        OrderView *view;
        int mainNameColumn;     // the main column that repeats the related record's name
        int oneRecordNameField; // that name in the one-record grid
        bool completeRows;      // the sample leaves no cell of the first page empty
    };
    // Order Details repeats the product's name in column 3, Products the supplier's in column 2
    // and Orders the customer's in column 2; each related list has that name in column 1.
    const Case cases[] = {
        {"OrderDetails", OpenOrderDetails(), 3, 1, true},
        {"Products", OpenProducts(), 2, 1, false},
        {"OrdersReceived", OpenOrders(), 2, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_NE(c.view, nullptr);
        OrderView &view = *c.view;
        view.WindowProc(WM_GRID_STATECHANGED, view.Grid()->ID(), 0);
        ASSERT_TRUE(view.HasAllGrids());
        // LastIndex() counts from zero, so one is added to compare it with the number of rows in
        // the file.
        EXPECT_EQ(view.Grid()->LastIndex() + 1,
                  CountRows(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table)));
        for (CBitmapCmdButton *button :
             {view.Button(ID_ADD_REC), view.Button(ID_DELETE_REC), view.Button(ID_EDIT_REC),
              view.Button(ID_CANCEL_EDITS), view.Button(ID_PRINT_LISTING), view.Button(ID_SORT_RECS),
              view.Button(ID_SEARCH), view.Button(ID_GEN_HELP), view.Button(ID_SORT_DEPENDENCY),
              view.Button(ID_SEARCH_DEPENDENCY)}) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisibleTo(&view));
        }
        // Only the Order Details form has an invoice button; on the other two the lookup gives
        // null.
        EXPECT_EQ(view.Button(ID_PRINT_INVOICE) != nullptr, c.view == cases[0].view);
        // The flag stands in the loop condition, so the whole check is skipped for the tables
        // whose sample rows have empty cells.
        for (int row = 0; c.completeRows && row < view.GridRows(); ++row) {
            for (int col = 0; col <= view.Grid()->Layout().LastVisibleCol(); ++col)
                EXPECT_FALSE(view.Grid()->Cell(row, col).text.isEmpty()) << row << "," << col;
        }
        // The checks come before the move, so the first pass tests the record shown on opening and
        // the later ones test records 1 to 3.
        for (int record = 0; record < 4; ++record) {
            SCOPED_TRACE(record);
            EXPECT_EQ(view.Grid()->CurrentPosition(), record);
            const QString name = view.Grid()->GetFieldText(c.mainNameColumn, false);
            EXPECT_EQ(view.OneRecordGrid()->GetFieldText(c.oneRecordNameField, false).toStdString(),
                      name.toStdString());
            // An empty name means the row links to no record, and the grid below must then be
            // empty, with a last index of -1, and not keep the previous record.
            EXPECT_EQ(view.OneRecordGrid()->LastIndex(), name.isEmpty() ? -1 : 0);
            view.WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 0);
        }
    }
}

// Another program holding the file's write lock past the wait refuses the refresh of the one-record
// grid, and the one try again after it: the user is told each time that the database is locked, and
// the first move after the lock is gone shows the related record again.
TEST_F(OrderFormsTest, ARefreshRefusedByAnotherProgramsLockSaysSoAndTheNextMoveShowsTheRecordAgain) {
    OpenSample();
    CProductsView *view = OpenProducts();
    ASSERT_NE(view, nullptr);
    view->WindowProc(WM_GRID_STATECHANGED, view->Grid()->ID(), 0);
    // The products read ahead, so that only the refresh meets the lock.
    view->WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 0);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Path(QStringLiteral("Sampledb.mdb"))).constData(), &other),
              SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once and not at the first write. Outside WAL mode it shuts
    // out readers too, which the refresh has to run into, since it only reads.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Two answers are queued because the refresh is refused twice, the first time and when it is
    // tried again.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    view->WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 0);
    // The lock is released before the first assertion on the boxes, so a failure there cannot
    // leave the test with the file still locked.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto &box : boxes)
        EXPECT_EQ(box.text, "The database is locked by another user's change. Try again in a moment.");
    view->WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 0);
    // The count is still two: once the lock is gone the move shows no further box.
    EXPECT_EQ(boxes.size(), 2u);
    // Three moves were made, one before, one during and one after the lock, so position 3 shows
    // that the refused refresh did not hold back the main grid.
    EXPECT_EQ(view->Grid()->CurrentPosition(), 3);
    const QString supplier = view->Grid()->GetFieldText(2, false);
    EXPECT_EQ(view->OneRecordGrid()->GetFieldText(1, false).toStdString(), supplier.toStdString());
    EXPECT_EQ(view->OneRecordGrid()->LastIndex(), supplier.isEmpty() ? -1 : 0);
}

TEST_F(OrderFormsTest, AnOrderEnteredByPickingItsCustomerEmployeeAndShipper) {
    OpenSample();
    COrdersView *view = OpenOrders();
    ASSERT_NE(view, nullptr);
    // Counted before the entry begins, so that the save can be shown to add exactly one order.
    const int before = CountOrders(QString());
    view->OnAddRec();
    ASSERT_TRUE(view->Grid()->m_bAddMode);
    // In add mode, going to a linked column brings up the list it is filled from. Column 1 is
    // CustomerID, so the Customers list must appear.
    GoToColumn(*view, 1);
    ASSERT_TRUE(view->CustomersTable().columnFlag);
    EXPECT_TRUE(view->CustomersTable().grid->isVisibleTo(view));
    ClickRelatedRecord(*view, view->CustomersTable(), 1);
    const QString customer = view->CustomersTable().grid->GetFieldValueText(0, true, false);
    EXPECT_EQ(Cell(*view, 1), customer);
    // One click fills both linked columns, the customer's key and the name beside it.
    EXPECT_EQ(Cell(*view, 2), view->CustomersTable().grid->GetFieldValueText(1, true, false));
    GoToColumn(*view, 3);
    ASSERT_TRUE(view->EmployeesTable().columnFlag);
    ClickRelatedRecord(*view, view->EmployeesTable(), 0);
    // The name is column 1 of the Employees list, because EmployeeID comes first; in the Shippers
    // list below it is column 0.
    const QString employee = view->EmployeesTable().grid->GetFieldValueText(1, true, false);
    EXPECT_EQ(Cell(*view, 3), employee);
    GoToColumn(*view, 7);
    ASSERT_TRUE(view->ShippersTable().columnFlag);
    ClickRelatedRecord(*view, view->ShippersTable(), 1);
    const QString shipper = view->ShippersTable().grid->GetFieldValueText(0, true, false);
    EXPECT_EQ(Cell(*view, 7), shipper);
    const QString picked =
        QStringLiteral(" WHERE CustomerID = '%1' AND EmployeeName = '%2' AND ShipperName = '%3'")
            .arg(customer, employee, shipper);
    // The sample may already hold orders with the same customer, employee and shipper, so the test
    // looks for one more than before and not for exactly one.
    const int alike = CountOrders(picked);
    ASSERT_TRUE(Save(*view));
    EXPECT_EQ(CountOrders(QString()), before + 1);
    EXPECT_EQ(CountOrders(picked), alike + 1);
    // Once saved, the form is back to browsing, with the lists hidden and the related record
    // shown.
    EXPECT_TRUE(view->IsOneRecordShown());
}

TEST_F(OrderFormsTest, APickFromAnEmptyGridIsRefusedAndTheEditKept) {
    OpenSample();
    COrdersView *view = OpenOrders();
    ASSERT_NE(view, nullptr);
    view->OnAddRec();
    GoToColumn(*view, 7);
    // A search that matches nothing empties the list when slot 7, Shippers, is re-queried. The
    // assertion below makes sure of it before the click.
    view->ShippersTable().search.values[0] = QStringLiteral("no such shipper");
    view->RefreshTable(7, {.resetColumns = true});
    ASSERT_EQ(view->ShippersTable().grid->LastIndex(), -1);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    ClickRelatedRecord(*view, view->ShippersTable(), 0);
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text,
              "No Shippers available for selection !!\n\n OPERATION CANCELLED !!\n\n");
    // The refused pick must not end the entry: the order is still being added and can be
    // completed.
    EXPECT_TRUE(view->Grid()->m_bAddMode);
    // A click into a grid that has rows picks as usual while another related table is empty.
    GoToColumn(*view, 1);
    ClickRelatedRecord(*view, view->CustomersTable(), 0);
    EXPECT_FALSE(Cell(*view, 1).isEmpty());
}

TEST_F(OrderFormsTest, AnOrderLineEnteredByPickingBooksItsStockOnce) {
    OpenSample();
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    const int product = 3;
    // Ten in stock is the starting point for the arithmetic at the end of the test.
    SetStock(product, 10, 0);
    view->OnAddRec();
    ASSERT_TRUE(view->Grid()->m_bAddMode);
    GoToColumn(*view, 0);
    ASSERT_TRUE(view->OrdersTable().columnFlag);
    ClickRelatedRecord(*view, view->OrdersTable(), 1);
    const QString order = view->OrdersTable().grid->GetFieldValueText(0, true, false);
    EXPECT_EQ(Cell(*view, 0), order);
    // Column 1, CustomerID, comes from the picked order, so one click fills more than the order
    // number.
    EXPECT_FALSE(Cell(*view, 1).isEmpty());
    GoToColumn(*view, 3);
    ASSERT_TRUE(view->ProductsTable().columnFlag);
    // The row is found by its value in column 0, ProdID, and not by its position, so the test does
    // not depend on the order of the list.
    ClickRelatedRow(*view, view->ProductsTable(), 0, QString::number(product));
    // The view keeps the picked product's key until the save, which then clears it so that it
    // cannot carry over to the next line.
    EXPECT_EQ(view->PickedKey(), QString::number(product));
    GoToColumn(*view, 6);
    view->Grid()->SetFieldTextAndCommit(QStringLiteral("4"), 6);
    ASSERT_TRUE(Save(*view));
    EXPECT_TRUE(view->PickedKey().isEmpty());
    // The saved line must hold the product's key, although only its name was picked in a visible
    // column.
    EXPECT_EQ(
        CountLines(QStringLiteral("OrderID = %1 AND ProdID = %2 AND Quantity = 4").arg(order).arg(product)),
        1);
    // 10 less 4 leaves 6. Booking the same line twice would leave 2.
    EXPECT_EQ(Stock(product), 6);
}

TEST_F(OrderFormsTest, StockAfterEachKindOfLineSave) {
    OpenSample();
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    // The sample's line of order 2 for product 5, quantity 3.
    struct Case {
        const char *what;
        const char *quantity; // typed into the quantity cell; null leaves it
        bool otherProduct;    // product 6 in place of 5
        int stock5, stock6;
    };
    // The stock is reset for each case but the line is not, so the order of the cases matters.
    // From 3 to 5 takes 2 more, 20 to 18; from 5 to 1 gives 4 back, 20 to 24; 1 again changes
    // nothing. Moving the line of 1 to product 6 gives 1 back to product 5, 21, and takes 1 from
    // product 6, 19.
    const Case cases[] = {
        {"quantity raised", "5", false, 18, 20},
        {"quantity lowered", "1", false, 24, 20},
        {"unchanged", "1", false, 20, 20},
        {"other product", nullptr, true, 21, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetStock(5, 20, 0);
        SetStock(6, 20, 0);
        // Slot 4 is the form's own table, read again before the line is looked up.
        view->RefreshTable(4, {.resetColumns = true});
        // Both values are needed, since an order can have several lines. Column 8 is ProdID, the
        // trailing key column.
        ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "5"}}));
        view->OnEditRec();
        ASSERT_TRUE(view->Grid()->m_bEditMode);
        // The product is changed by a pick and not by typing, so that the key in column 8 changes
        // together with the name.
        if (c.otherProduct) {
            GoToColumn(*view, 3);
            ClickRelatedRow(*view, view->ProductsTable(), 0, QStringLiteral("6"));
        }
        if (c.quantity)
            view->Grid()->SetFieldTextAndCommit(QString::fromLatin1(c.quantity), 6);
        ASSERT_TRUE(Save(*view));
        EXPECT_EQ(Stock(5), c.stock5);
        EXPECT_EQ(Stock(6), c.stock6);
    }
    // The last case changed the product only, so the line keeps the quantity 1 that the second
    // case gave it.
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 6 AND Quantity = 1")), 1);
}

TEST_F(OrderFormsTest, ADeletedLineGivesItsQuantityBack) {
    OpenSample();
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    SetStock(5, 20, 0);
    ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "5"}}));
    // Deleting shows two boxes, and their answers are taken in this order: OK first, then Yes to
    // the deletion.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    ScriptedUiHost::Instance().AnswerBox(IDYES);
    view->OnDeleteRec();
    // 20 plus the 3 of the deleted line.
    EXPECT_EQ(Stock(5), 23);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 5")), 0);
}

TEST_F(OrderFormsTest, AFailedLineUpdateLeavesTheStock) {
    OpenSample();
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    SetStock(5, 20, 0);
    ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "5"}}));
    view->OnEditRec();
    // Past the cell's own check, the table's rule refuses the quantity at the update.
    view->Grid()->SetFieldText(QStringLiteral("0"), 6);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(Save(*view));
    // Checked first, because back() on an empty list is undefined.
    ASSERT_FALSE(ScriptedUiHost::Instance().Boxes().empty());
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().back().text.contains("Quantity must be 1 to 9999."));
    // A line and its stock are saved together or not at all: with the quantity refused, product 5
    // keeps its 20.
    EXPECT_EQ(Stock(5), 20);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 5 AND Quantity = 3")), 1);
    // The answer has to be set before OnCancelEdits(), which ends the edit with it.
    view->SetEndEditAnswer(1);
    view->OnCancelEdits();
    EXPECT_FALSE(view->Grid()->IsEditing());
}

// Every way into add mode asks for the add right: the grid's own blank line on an empty table (when the
// form opens, and after the last line is deleted) and the Add Rec. button. Without the right the grid
// browses, and a line typed there never reaches the table.
TEST_F(OrderFormsTest, EveryWayIntoAddModeNeedsTheAddRight) {
    // The ways in: opening on an empty table, deleting the only line left, and pressing the
    // button.
    enum class Way { OpenEmpty, DeleteLast, AddButton };
    struct Case {
        const char *what;
        Way way;
        const char *rights;
    };
    // Each way is tried with and without C, the add right. The two delete cases need D as well, or
    // the last line could not be removed to bring up the blank one.
    const Case cases[] = {
        {"open on an empty table, with the right", Way::OpenEmpty, "REC"},
        {"open on an empty table, without", Way::OpenEmpty, "RE"},
        {"delete the last line, with the right", Way::DeleteLast, "RECD"},
        {"delete the last line, without", Way::DeleteLast, "RED"},
        {"the Add button, with the right", Way::AddButton, "REC"},
        {"the Add button, without", Way::AddButton, "RE"},
    };
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    int copies = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on a new copy under its own number, because the cases empty the table
        // and must not see each other's changes.
        const QString copy = Path(QStringLiteral("rights%1.mdb").arg(++copies));
        ASSERT_TRUE(QFile::copy(SamplePath(), copy));
        OpenDatabase(copy);
        const bool mayAdd = QByteArray(c.rights).contains('C');
        if (c.way == Way::OpenEmpty)
            Execute(QStringLiteral("DELETE FROM OrderDetails"));
        // Leaves just the lines of order 2 for product 5, so that the delete below empties the
        // table.
        if (c.way == Way::DeleteLast)
            Execute(QStringLiteral("DELETE FROM OrderDetails WHERE NOT (OrderID = 2 AND ProdID = 5)"));
        // Every slot is first given full rights and the order details are narrowed afterwards, so
        // a refusal can come from that one table only.
        m_app->Security().SetAccessControl(true);
        for (int slot = 0; slot < kTableSlotCount; ++slot)
            m_app->Security().SetRights(slot, QStringLiteral("RECD"));
        m_app->Security().SetRights(SLOT_ORDER_DETAILS, QString::fromLatin1(c.rights));
        COrdDetailsView *view = OpenOrderDetails();
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->Grid();
        if (c.way == Way::DeleteLast) {
            host.AnswerBox(IDOK);
            host.AnswerBox(IDYES);
            view->OnDeleteRec();
            // Without an empty table the blank line would not be put to the test, so the case
            // stops here if the delete failed.
            ASSERT_EQ(CountLines(QStringLiteral("1 = 1")), 0);
        }
        if (c.way == Way::AddButton) {
            // The notice is a dialog and not a message box, so it gets a scripted button press. It
            // is queued only when a refusal is expected.
            if (!mayAdd)
                host.DriveDialog([](QDialog &notice) { ScriptedUiHost::PressButton(notice, "OK"); });
            view->OnAddRec();
        }
        EXPECT_EQ(grid.m_bAddMode, mayAdd);
        EXPECT_FALSE(grid.m_bEditMode);
        const int before = CountLines(QStringLiteral("1 = 1"));
        // Without the right, typed values must go nowhere: EndEdit() still succeeds, as there is
        // nothing to save, and the number of lines stays the same.
        if (!mayAdd) {
            grid.SetFieldTextAndCommit(QStringLiteral("2"), 0);
            grid.SetFieldTextAndCommit(QStringLiteral("1"), 6);
            EXPECT_TRUE(grid.EndEdit(true, 2));
            EXPECT_EQ(CountLines(QStringLiteral("1 = 1")), before);
        }
        // Ends an add mode that is still open, so that the view is not deleted in the middle of an
        // entry.
        EXPECT_TRUE(grid.EndEdit(true, 1));
        // The view is deleted before the next pass opens another database.
        delete view;
    }
}

// A form whose related table no table of the database stands for names the role it misses.
TEST_F(OrderFormsTest, AFormWithoutARelatedTableNamesTheMissingRole) {
    OpenSample();
    // The stored table number and the name held by the scheme are both changed, so the form finds
    // Shippers through neither.
    Execute(QStringLiteral("UPDATE MSysZarvoFields SET DefaultValue = '99' "
                           "WHERE TableName = 'Shippers' AND FieldName = 'TableID'"));
    m_app->Scheme().SetTableName(SLOT_SHIPPERS, QString());
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    host.AnswerBox(IDOK);
    // The form must not open at all, and the box must name the missing role, not merely say that
    // something failed.
    EXPECT_EQ(OpenOrders(), nullptr);
    ASSERT_EQ(host.Boxes().size(), 1u);
    const QString text = host.Boxes().at(0).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The Shippers table cannot be found"))) << text.toStdString();
}

// Stock that another program stored as text is no number to book from: the line's save is refused with
// the reason, and neither the line nor the product changes.
TEST_F(OrderFormsTest, StockStoredAsTextIsNeverBookedAsZero) {
    OpenSample();
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    // SQLite accepts text in a numeric column and keeps it as text when it cannot be converted, so
    // a product's stock can really hold such a value.
    Execute(QStringLiteral("UPDATE Products SET UnitsInStock = 'abc' WHERE ProdID = 5"));
    ASSERT_TRUE(MoveToRecord(*view, {{0, "2"}, {8, "5"}}));
    view->OnEditRec();
    // Raising the quantity from 3 to 4 makes the save book one unit, which forces it to read the
    // stock.
    view->Grid()->SetFieldTextAndCommit(QStringLiteral("4"), 6);
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(Save(*view));
    ASSERT_FALSE(ScriptedUiHost::Instance().Boxes().empty());
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().back().text.contains(QStringLiteral("is not a number")))
        << ScriptedUiHost::Instance().Boxes().back().text.toStdString();
    // Reading 'abc' as zero and booking from it would have replaced the text with a number.
    EXPECT_EQ(ReadValue(QStringLiteral("SELECT UnitsInStock FROM Products WHERE ProdID = 5")),
              QStringLiteral("abc"));
    // The line still has its old quantity, so the refusal of the stock undid the change of the
    // line too.
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 5 AND Quantity = 3")), 1);
    view->SetEndEditAnswer(1);
    view->OnCancelEdits();
}

// Cancel in Search Options and Sort Options keeps what was typed and ticked without a re-query; the
// next re-query, here a sort confirmed later, searches with the kept value.
TEST_F(OrderFormsTest, CancelledSearchAndSortChoicesStayForTheNextRequery) {
    OpenSample();
    OrderView *views[] = {OpenOrderDetails(), OpenProducts(), OpenOrders()};
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (OrderView *view : views) {
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(view->Grid()->ID());
        const int lastRecord = view->Grid()->LastIndex();
        // A search for the first record's key can only be seen to narrow the grid if there are
        // other records to leave out.
        ASSERT_GT(lastRecord, 1);
        const QString firstKey = Cell(*view, 0);
        // The steps are handed over before OnSearch() is called, because the dialog blocks that
        // call until a button is pressed.
        host.DriveDialog([&](QDialog &dialog) {
            QTest::keyClicks(static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(0), firstKey);
            ScriptedUiHost::PressButton(dialog, "Cancel");
        });
        view->OnSearch();
        // The typed value is kept although the dialog was cancelled, while the status and the
        // number of records stay as they were.
        EXPECT_EQ(view->MainSearch().values[0], firstKey);
        EXPECT_EQ(view->Status().main, QStringLiteral("Search+Sort Inactive."));
        EXPECT_EQ(view->Grid()->LastIndex(), lastRecord);
        host.DriveDialog([](QDialog &dialog) {
            static_cast<CSortOptionsDlg &>(dialog).GetTickBox(1)->click();
            dialog.findChild<QCheckBox *>(QString::number(CSortOptionsDlg::kDescendingId))->click();
            ScriptedUiHost::PressButton(dialog, "Cancel");
        });
        view->OnSortRecs();
        EXPECT_TRUE(view->MainSearch().sortChecked[1]);
        // The first box ticked gets sequence number 1. It belongs to field 1, as the boxes are
        // numbered like the fields, from zero.
        EXPECT_EQ(view->MainSearch().sortSequence[1], 1);
        EXPECT_FALSE(view->MainSearch().ascending);
        EXPECT_EQ(view->Grid()->LastIndex(), lastRecord);
        // Nothing is typed or ticked this time: OK alone confirms the sort choices kept from the
        // cancelled dialog.
        host.DriveDialog([](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, "OK"); });
        host.AnswerBox(IDYES); // the final check
        view->OnSortRecs();
        EXPECT_EQ(view->Status().main, QStringLiteral("Search+Sort Active."));
        // Fewer records than before, although only a sort was confirmed, show that the kept search
        // value went into the same re-query.
        EXPECT_LT(view->Grid()->LastIndex(), lastRecord);
        EXPECT_EQ(Cell(*view, 0), firstKey);
    }
}
