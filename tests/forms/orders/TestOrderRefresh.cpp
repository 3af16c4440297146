// The refresh bus end to end through the main frame, refreshes that arrive in the middle of a save,
// what the three forms paint, and where the keyboard focus goes: a form refreshed from another one
// leaves the form the user works in active, and a pick hands the focus back to the edited record.
#include "OrderFormFixture.h"

#include "PaintedText.h"
#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/RemoteUpdateMessages.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"
#include "toolkit/GridMessages.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>

namespace {

class OrderRefreshTest : public OrderFrameFixture {};

// The main frame on the screen with the forms in its child windows, where the keyboard focus goes.
class OrderFocusTest : public OrderRefreshTest {
protected:
    OrderFocusTest() {
        m_frame->resize(1024, 768);
        m_frame->show();
        m_frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_frame));
    }
    // The form in a child window of the main frame, made the active one.
    QMdiSubWindow *Show(OrderView *view) {
        QMdiSubWindow *window = m_frame->MdiArea()->addSubWindow(view);
        window->resize(820, 640);
        window->show();
        Activate(window);
        return window;
    }
    void Activate(QMdiSubWindow *window) {
        m_frame->MdiArea()->setActiveSubWindow(window);
        QApplication::processEvents();
    }
    static QWidget *CurrentCell(CRecordGrid &grid) {
        int row, col;
        grid.GetCurrentCell(&row, &col);
        return grid.m_pCells[row][col];
    }
};

constexpr WPARAM kCustomersView = 143;
constexpr WPARAM kShippersView = 145;
constexpr WPARAM kOrderDetailsView = 148;

} // namespace

TEST_F(OrderRefreshTest, ACustomersKeyChangeReachesBothOpenForms) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    COrdersView *orders = OpenOrders();
    ASSERT_TRUE(details && orders);
    details->OnEditRec();
    details->Grid()->SetFieldTextAndCommit(QStringLiteral("7"), 6);
    ASSERT_TRUE(details->Grid()->m_bEditMode);
    // What the Customers form's cascade wrote, then its two refresh messages.
    Execute(QStringLiteral("UPDATE OrderDetails SET CustomerName = 'Renamed' WHERE OrderID = 1"));
    Execute(QStringLiteral("UPDATE OrdersReceived SET CustomerName = 'Renamed' WHERE OrderID = 1"));
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    PostMessage(m_frame, WM_REMOTEUPDATE_ORDDETAILS, kCustomersView, 0);
    PostMessage(m_frame, WM_REMOTEUPDATE_ORDERS, kCustomersView, 0);
    RunEventsFor(50);
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Order Details table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!");
    EXPECT_FALSE(details->Grid()->IsEditing());
    EXPECT_EQ(details->Grid()->GetFieldText(2, false), "Renamed");
    EXPECT_EQ(orders->Grid()->GetFieldText(2, false), "Renamed");
    EXPECT_EQ(CountLines(QStringLiteral("Quantity = 7")), 0);
}

TEST_F(OrderRefreshTest, AShippersRefreshLeavesTheLineEdit) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->OnEditRec();
    PostMessage(m_frame, WM_REMOTEUPDATE_ORDDETAILS, kShippersView, 0);
    RunEventsFor(50);
    EXPECT_TRUE(details->Grid()->m_bEditMode);
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().empty());
}

TEST_F(OrderRefreshTest, ARefreshInsideASaveWaitsForTheSave) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->Grid()->MoveNext();
    // The grid's save has put the record into edit when a refresh is delivered.
    details->MainSet()->Edit();
    details->MainSet()->SetFieldValue(QStringLiteral("Quantity"), COleVariant(QStringLiteral("9")));
    EXPECT_TRUE(details->RefreshTable(4, {.resetColumns = true}));
    EXPECT_EQ(details->MainSet()->GetEditMode(), dbEditInProgress);
    EXPECT_EQ(details->MainSet()->GetFieldValue(QStringLiteral("Quantity")).ToLong(), 9);
    EXPECT_EQ(details->Grid()->CurrentPosition(), 1);
    details->MainSet()->Update();
    RunEventsFor(80);
    EXPECT_EQ(details->Grid()->CurrentPosition(), 0);
}

TEST_F(OrderRefreshTest, EachFormPaintsItsStatusBoxes) {
    OpenSample();
    OrderView *views[] = {OpenOrderDetails(), OpenProducts(), OpenOrders()};
    const int statusLeft[] = {304, 270, 270};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(views[i], nullptr);
        SCOPED_TRACE(i);
        const QImage image = views[i]->grab().toImage();
        ASSERT_GE(image.width(), 600);
        // The sunken frame of the status box: gray at its top left, white at its bottom right.
        EXPECT_EQ(QColor(image.pixel(statusLeft[i] + 1, 8)), QColor(128, 128, 128));
        EXPECT_EQ(QColor(image.pixel(statusLeft[i] + 125, 29)), QColor(255, 255, 255));
    }
}

// Every text the forms paint stays whole inside its window and its box, the related status box with
// each table's search and sort among them: while an edit is on the column that shows a table, its
// search, then its search and sort; on a column of no table, the note that some are on.
TEST_F(OrderRefreshTest, EachFormPaintsItsStatusTextsWholeInTheirBoxes) {
    OpenSample();
    OrderView *views[] = {OpenOrderDetails(), OpenProducts(), OpenOrders()};
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    const auto runDialog = [&host](const std::function<void(QDialog &)> &choose) {
        host.DriveDialog([choose](QDialog &dialog) {
            choose(dialog);
            ScriptedUiHost::PressButton(dialog, "OK");
        });
        host.AnswerBox(IDYES); // the final check
    };
    for (OrderView *view : views) {
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(view->Grid()->ID());
        const auto expectWhole = [view](const char *state) {
            const QStringList faults = PaintedText::Faults(*view);
            EXPECT_TRUE(faults.isEmpty()) << state << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
        };
        expectWhole("browsing");
        view->OnEditRec();
        ASSERT_TRUE(view->Grid()->IsEditing());
        for (const OrderView::RelatedTable &table : view->RelatedTables()) {
            SCOPED_TRACE(table.slot);
            const int column = view->FirstLinkedColumn(table.slot, false);
            if (column < 0)
                continue;
            GoToColumn(*view, column);
            if (!table.columnFlag)
                continue; // the one-record table has no grid to search
            const QString first = table.grid->GetFieldText(0, false);
            runDialog([first](QDialog &dialog) {
                QTest::keyClicks(static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(0), first);
            });
            view->OnSearchDependency();
            ASSERT_TRUE(table.searchActive);
            expectWhole("search");
            runDialog([](QDialog &dialog) { static_cast<CSortOptionsDlg &>(dialog).GetTickBox(0)->click(); });
            view->OnSortDependency();
            ASSERT_TRUE(table.sortActive);
            expectWhole("search and sort");
        }
        for (int column = 0; column < view->Grid()->Layout().FieldCount(); ++column) {
            GoToColumn(*view, column);
            const auto &tables = view->RelatedTables();
            if (std::none_of(tables.begin(), tables.end(), [](const auto &t) { return t.columnFlag; })) {
                ASSERT_EQ(view->Status().dependencyKind, 2);
                expectWhole("some on");
                break;
            }
        }
        view->SetEndEditAnswer(1);
        view->OnCancelEdits();
    }
}

TEST_F(OrderFocusTest, ARefreshFromAnotherFormLeavesTheActiveFormActive) {
    OpenSample();
    CProductsView *products = OpenProducts();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_TRUE(products && details);
    QMdiSubWindow *productsWindow = Show(products);
    QMdiSubWindow *detailsWindow = Show(details);
    products->Grid()->MoveNext();
    products->OnEditRec();
    ASSERT_TRUE(products->Grid()->m_bEditMode);
    Activate(detailsWindow);
    ASSERT_EQ(QApplication::focusWidget(), CurrentCell(*details->Grid()));
    // What a saved order line sends: the product's edit ends with a notice, and the form is re-queried.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    SendMessage(m_frame, WM_REMOTEUPDATE_PRODUCTS, IDD_ORDER_DETAILS_FORM, 0);
    QApplication::processEvents();
    EXPECT_FALSE(products->Grid()->IsEditing());
    EXPECT_EQ(products->Grid()->CurrentPosition(), 0);
    EXPECT_EQ(m_frame->MdiArea()->activeSubWindow(), detailsWindow);
    EXPECT_EQ(QApplication::focusWidget(), CurrentCell(*details->Grid()));
    // Back in the refreshed form, the keys go to its current cell.
    Activate(productsWindow);
    EXPECT_EQ(QApplication::focusWidget(), CurrentCell(*products->Grid()));
}

// A master record saved with a change no related row copies: the order form beside it shows the stored
// values in its one-record grid at once, and the master form keeps the keys.
TEST_F(OrderFocusTest, AMasterSaveShowsInTheOneRecordGridAndLeavesTheFocus) {
    OpenSample();
    struct Case {
        const char *form;
        int masterSlot, slot;
        std::function<OrderView *()> open;
        const char *searched, *value; // the order form shows this record, after a refresh too
        const char *field;
    };
    const Case cases[] = {
        {"Products under Suppliers", SLOT_SUPPLIERS, SLOT_PRODUCTS, [this] { return OpenProducts(); },
         "ProductName", "Rye Crispbread", "ContactTitle"},
        {"Orders Received under Customers", SLOT_CUSTOMERS, SLOT_ORDERS, [this] { return OpenOrders(); },
         "OrderID", "2", "ContactName"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        OrderView *view = c.open();
        ASSERT_NE(view, nullptr);
        Show(view);
        view->MainSearch().values[size_t(view->FindFieldByName(QLatin1String(c.searched)))] =
            QString::fromLatin1(c.value);
        ASSERT_TRUE(view->RefreshTable(c.slot, {}));
        const int shownField = view->OneRecordTable().set->GetFieldIndex(QLatin1String(c.field));
        ASSERT_GE(shownField, 0);
        const QString key = view->OneRecordGrid()->GetFieldText(0, false);
        ASSERT_FALSE(key.isEmpty());
        const QString after =
            view->OneRecordGrid()->GetFieldText(shownField, false) + QStringLiteral(" (new)");

        CMasterView *master = OpenMasterForm(c.masterSlot);
        ASSERT_NE(master, nullptr);
        QMdiSubWindow *masterWindow = m_frame->MdiArea()->activeSubWindow();
        CRecordGrid &grid = *master->m_pGrid;
        ASSERT_TRUE(MoveToRecord(grid, {{0, key}}));
        master->WindowProc(ID_EDIT_REC, 0, 0);
        grid.SetFieldTextAndCommit(after, master->m_pSet->GetFieldIndex(QLatin1String(c.field)));
        int row = 0, col = 0;
        grid.GetCurrentCell(&row, &col);
        ASSERT_TRUE(grid.SaveRecord(row, false));
        RunEventsFor(50);
        EXPECT_EQ(view->OneRecordGrid()->GetFieldText(shownField, false), after);
        EXPECT_EQ(m_frame->MdiArea()->activeSubWindow(), masterWindow);
        EXPECT_EQ(QApplication::focusWidget(), CurrentCell(grid));
    }
}

// Cancel Edits after a search of the Products grid resets that search with the grid hidden again and
// asks it for the focus. The keys stay in a shown widget of the form, and when the main window has
// been left for a box and comes back, the form is still the active one, not Orders Received.
TEST_F(OrderFocusTest, AHiddenRelatedGridAskedForTheFocusLeavesTheKeysInItsForm) {
    OpenSample();
    COrdersView *orders = OpenOrders();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_TRUE(orders && details);
    Show(orders);
    QMdiSubWindow *detailsWindow = Show(details);
    ASSERT_TRUE(details->IsOneRecordShown());
    ASSERT_FALSE(details->ProductsTable().grid->isVisible());
    details->ResetSearch(details->ProductsTable().slot);
    QWidget *keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_TRUE(details->isAncestorOf(keys));
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.hide();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    QApplication::processEvents();
    EXPECT_EQ(m_frame->MdiArea()->activeSubWindow(), detailsWindow);
    EXPECT_TRUE(details->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(OrderFocusTest, AfterAPickTheNextDownSavesTheLine) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    Show(details);
    ASSERT_TRUE(MoveToRecord(*details, {{0, "2"}, {8, "5"}}));
    const int line = details->Grid()->CurrentPosition();
    details->OnEditRec();
    GoToColumn(*details, 3);
    CRecordGrid &productsGrid = *details->ProductsTable().grid;
    ASSERT_TRUE(productsGrid.isVisible());
    productsGrid.MoveFirst();
    // The user clicks the second product of the grid.
    QTest::mouseClick(productsGrid.m_pCells[1][0], Qt::LeftButton);
    const QString picked = details->PickedKey();
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), CurrentCell(*details->Grid()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(details->Grid()->CurrentPosition(), line + 1);
    EXPECT_EQ(details->PickedKey(), QString());
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = %1").arg(picked)), 1);
}

// After a re-query of a form's own table the grid stands on its first record, and the one-record grid
// shows the related record of that one, not of the record shown before.
TEST_F(OrderRefreshTest, AfterARequeryOfTheMainTableTheOneRecordGridFollowsTheFirstRecord) {
    OpenSample();
    struct Case {
        const char *form;
        OrderView *view;
        int mainNameColumn; // the main column that repeats the one-record grid's name field 1
        std::function<void()> requery;
    };
    COrdDetailsView *details = OpenOrderDetails();
    CProductsView *products = OpenProducts();
    COrdersView *orders = OpenOrders();
    ASSERT_TRUE(details && products && orders);
    const Case cases[] = {
        {"Products, a line saved in Order Details", products, 2,
         [this] { SendMessage(m_frame, WM_REMOTEUPDATE_PRODUCTS, kOrderDetailsView, 0); }},
        {"Orders Received, a shipper saved", orders, 2,
         [this] { PostMessage(m_frame, WM_REMOTEUPDATE_ORDERS, kShippersView, 0); }},
        {"Order Details, re-queried by the form", details, 3,
         [details] { details->RefreshTable(4, {.resetColumns = true}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        OrderView &view = *c.view;
        const QString first = view.Grid()->GetFieldText(c.mainNameColumn, false);
        bool moved = false;
        while (!moved && view.Grid()->CurrentPosition() < view.Grid()->LastIndex()) {
            view.WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 0);
            moved = view.Grid()->GetFieldText(c.mainNameColumn, false) != first;
        }
        ASSERT_TRUE(moved) << "no record links to another one than the first";
        ASSERT_NE(view.OneRecordGrid()->GetFieldText(1, false), first);
        c.requery();
        RunEventsFor(50);
        EXPECT_EQ(view.Grid()->CurrentPosition(), 0);
        EXPECT_EQ(view.OneRecordGrid()->GetFieldText(1, false).toStdString(), first.toStdString());
    }
}
