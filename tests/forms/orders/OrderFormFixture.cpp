/*
 * Drives the order forms as a user would and reads the results back through SQL. Clicks and moves
 * position a grid first and then send the view the grid's own notification, so the view's handlers
 * run as they do in the program. The stock and count helpers query the database, not the form, and
 * so show only what was really saved. The frame fixture adds a main window, opens forms through
 * their templates and runs the event loop for messages that are posted.
 */
#include "OrderFormFixture.h"

#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "forms/master/MasterForms.h"
#include "forms/orders/OrderForms.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/GridMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

// The views go before the base destructor detaches and closes the database they were opened on. A
// view already deleted elsewhere has left its QPointer null, and deleting null does nothing.
OrderFormFixture::~OrderFormFixture() {
    for (const QPointer<OrderView> &view : m_views)
        delete view.data();
}

namespace {

// Compares values as text, so a number is given as its digits, and every pair must match. On
// success the grid stays on the first match; on failure the walk has gone through all its records,
// and the starting position is not restored.
bool MoveGridTo(CRecordGrid &grid, std::initializer_list<std::pair<int, QString>> values) {
    grid.MoveFirst();
    for (int record = 0; record <= grid.LastIndex(); ++record) {
        // Fields are read from the recordset, not the grid, so it must be brought to the grid's
        // current record before each comparison.
        grid.Recordset()->SetAbsolutePosition(grid.CurrentPosition());
        bool found = true;
        for (const auto &[field, value] : values)
            found = found && grid.Recordset()->GetFieldValue(field).ToString() == value;
        if (found)
            return true;
        grid.MoveNext();
    }
    return false;
}

} // namespace

// When no row matches, the assertion returns from this helper alone: the view gets no notification
// and the calling test runs on.
void OrderFormFixture::ClickRelatedRow(OrderView &view, OrderView::RelatedTable &table, int column,
                                       const QString &value) {
    ASSERT_TRUE(MoveGridTo(*table.grid, {{column, value}})) << value.toStdString();
    view.WindowProc(WM_GRID_EDITNOTIFY, table.gridId, 0);
}

// The index counts from 0, so 0 stays on the first record and 2 moves on twice.
void OrderFormFixture::ClickRelatedRecord(OrderView &view, OrderView::RelatedTable &table, int index) {
    table.grid->MoveFirst();
    for (int i = 0; i < index; ++i)
        table.grid->MoveNext();
    view.WindowProc(WM_GRID_EDITNOTIFY, table.gridId, 0);
}

bool OrderFormFixture::MoveToRecord(OrderView &view, std::initializer_list<std::pair<int, QString>> values) {
    return MoveGridTo(*view.Grid(), values);
}

bool OrderFormFixture::MoveToRecord(CRecordGrid &grid,
                                    std::initializer_list<std::pair<int, QString>> values) {
    return MoveGridTo(grid, values);
}

// As when the user tabs into the cell: the grid moves there and tells the view.
void OrderFormFixture::GoToColumn(OrderView &view, int column) {
    view.Grid()->SetCurrentColumn(column);
    view.WindowProc(WM_GRID_EDITNOTIFY, view.Grid()->ID(), column);
}

bool OrderFormFixture::Save(OrderView &view) {
    return view.Grid()->EndEdit(true, 2);
}

QString OrderFormFixture::Cell(OrderView &view, int column) {
    return view.Grid()->GetFieldText(column, false);
}

int OrderFormFixture::Stock(int product) {
    return ReadValue(QStringLiteral("SELECT UnitsInStock FROM Products WHERE ProdID = %1").arg(product))
        .toInt();
}

int OrderFormFixture::OnOrder(int product) {
    return ReadValue(QStringLiteral("SELECT UnitsOnOrder FROM Products WHERE ProdID = %1").arg(product))
        .toInt();
}

// With 20 in stock, 5 on order and lines of 3 and 4, the balance is 20 - 5 + 7 = 22. A further
// line of 2 taken from stock gives 18 - 5 + 9, and one put on order gives 20 - 7 + 9: both are 22
// again.
int OrderFormFixture::StockBalance(int product) {
    CDaoRecordset lines(m_database.get());
    lines.Open(dbOpenDynaset,
               QStringLiteral("SELECT Quantity FROM OrderDetails WHERE ProdID = %1").arg(product));
    int quantities = 0;
    for (; !lines.IsEOF(); lines.MoveNext())
        quantities += lines.GetFieldValue(0).ToString().toInt();
    return Stock(product) - OnOrder(product) + quantities;
}

// Writes past the forms and shifts the balance itself, so a test must take its StockBalance after
// this call.
void OrderFormFixture::SetStock(int product, int inStock, int onOrder) {
    Execute(QStringLiteral("UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE ProdID = %3")
                .arg(inStock)
                .arg(onOrder)
                .arg(product));
}

int OrderFormFixture::CountLines(const QString &where) {
    return CountRows(QStringLiteral("SELECT * FROM OrderDetails WHERE ") + where);
}

// Unlike CountLines, this adds no WHERE: the caller passes the whole clause with a leading space,
// or an empty string to count every order.
int OrderFormFixture::CountOrders(const QString &where) {
    return CountRows(QStringLiteral("SELECT * FROM OrdersReceived") + where);
}

OrderFrameFixture::OrderFrameFixture() {
    m_frame = new CMainFrame(*m_app);
    EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
    m_app->m_pMainWnd = m_frame;
}

// Emptying the list leaves the base destructor no views to delete. The application lets go of the
// main window before the frame is deleted, so it never holds a pointer to a dead one.
OrderFrameFixture::~OrderFrameFixture() {
    for (const QPointer<OrderView> &view : m_views)
        delete view.data();
    m_views.clear();
    m_app->m_pMainWnd = nullptr;
    delete m_frame;
}

// Runs for the full time even when nothing is pending, so messages that a handler posts or a timer
// sends later are still handled.
void OrderFrameFixture::RunEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

CMasterView *OrderFrameFixture::OpenMasterForm(int slot) {
    RegisterMasterForms();
    return dynamic_cast<CMasterView *>(OpenInFrame(slot));
}

OrderView *OrderFrameFixture::OpenOrderFormInFrame(int slot) {
    OrderForms::RegisterFactories();
    return dynamic_cast<OrderView *>(OpenInFrame(slot));
}

// The template must be set for the slot before the frame is asked to open its form. The callers
// register their form factories before coming here.
QWidget *OrderFrameFixture::OpenInFrame(int slot) {
    const TableSlotInfo &info = SlotInfo(slot);
    m_app->Forms().SetTemplateOfSlot(
        slot, m_app->Forms().AddDocTemplate(UINT(info.templateId), QString::fromLatin1(info.roleName)));
    m_frame->OpenTableForm(slot);
    QMdiSubWindow *window = m_frame->MdiArea()->activeSubWindow();
    return window ? window->widget() : nullptr;
}

OrderFrameFixture::CascadingForms OrderFrameFixture::OpenCascadingForms() {
    OpenSample();
    CascadingForms forms;
    forms.orders = OpenOrders();
    forms.products = OpenProducts();
    forms.customers = OpenMasterForm(SLOT_CUSTOMERS);
    forms.categories = OpenMasterForm(SLOT_CATEGORIES);
    // OpenForm marked both forms open. The marks are taken back while the views stay alive, so the
    // forms can still be watched during a cascade.
    m_app->Forms().SetOpen(SLOT_ORDERS, false);
    m_app->Forms().SetOpen(SLOT_PRODUCTS, false);
    return forms;
}
