// Random sequences of what users do to order lines, with the Products form open, and of another user
// changing the stock figures: after every step the stock in the file must be what the test's own model
// books, never more than is physically there, and what the Products form shows. The sample's lines were
// booked before anything was remembered; the lines the sequence adds remember their bookings. The seed is
// printed on failure; ZARVO_STOCK_SEED sets another.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "TestSeed.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

constexpr int kQuantityColumn = 6;
constexpr int kProductColumn = 3;
constexpr int kSteps = 200;

struct Line {
    int order = 0;
    int product = 0;
    int quantity = 0;
    QString customer;
};

// What a remembered booking moved: out of stock, and on order.
struct Parts {
    long long stock = 0;
    long long onOrder = 0;
};

// The test's own booking: out of stock first, the shortfall on order; a line without a remembered
// booking gives back off what is on order first (never below 0), the rest into stock; a remembered
// booking goes back part by part, neither figure below 0 by it.
struct Levels {
    long long stock = 0;
    long long onOrder = 0;
    Parts Take(long long quantity) {
        const Levels before = *this;
        Book(quantity);
        return {before.stock - stock, onOrder - before.onOrder};
    }
    void Return(const Parts &parts) {
        onOrder -= std::min(parts.onOrder, std::max(onOrder, 0LL));
        stock += parts.stock;
    }
    void Book(long long quantity) {
        if (quantity >= 0) {
            const long long fromStock = std::min(quantity, std::max(stock, 0LL));
            onOrder += quantity - fromStock;
            stock -= fromStock;
            return;
        }
        const long long back = -quantity;
        const long long offOrder = std::min(back, std::max(onOrder, 0LL));
        onOrder -= offOrder;
        stock += back - offOrder;
    }
};

struct ProductModel {
    Levels levels;
    long long lineTotal = 0;
    // The start stock with the start lines' quantities still there, a bound of the older rule alone:
    // none once a line remembered what it took out of stock (it gives back exactly that, checked on its
    // own) or another user set the figures.
    std::optional<long long> physicalAtStart;
};

// A line by its order and product, which the sequences keep unique.
using LineKey = std::pair<int, int>;

class StockInvariantTest : public OrderFrameFixture {
protected:
    void SetUp() override {
        m_seed = TestSeed("ZARVO_STOCK_SEED", 20261215ULL);
        m_random.seed(m_seed);
        OpenSample();
        m_products = OpenProducts();
        m_details = OpenOrderDetails();
        m_orders = OpenOrders();
        ASSERT_TRUE(m_products && m_details && m_orders);
        m_other.Open(m_app->Session().DbPath());
        for (int product : ProductKeys()) {
            ProductModel &model = m_model[product];
            model.levels = {Pick(0, 40), Pick(0, 6)};
            SetStock(product, int(model.levels.stock), int(model.levels.onOrder));
        }
        for (const Line &line : Lines())
            m_model[line.product].lineTotal += line.quantity;
        for (auto &[product, model] : m_model)
            model.physicalAtStart = model.levels.stock + model.lineTotal;
        // The start levels were written behind the Products form's back.
        m_products->RefreshTable(5, {.resetColumns = true});
        Refresh();
    }
    void TearDown() override {
        m_frame->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_other.Close();
    }

    long long Pick(long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(m_random);
    }
    template <class T> const T &PickOf(const std::vector<T> &items) {
        return items[size_t(Pick(0, long(items.size()) - 1))];
    }

    std::vector<int> ProductKeys() {
        std::vector<int> keys;
        CDaoRecordset set(m_database.get());
        set.Open(dbOpenDynaset, QStringLiteral("SELECT ProdID FROM Products"));
        for (; !set.IsEOF(); set.MoveNext())
            keys.push_back(set.GetFieldValue(0).ToLong());
        return keys;
    }
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        CDaoRecordset set(m_database.get());
        set.Open(dbOpenDynaset,
                 QStringLiteral("SELECT OrderID, ProdID, Quantity, CustomerID FROM OrderDetails"));
        for (; !set.IsEOF(); set.MoveNext())
            lines.push_back({int(set.GetFieldValue(0).ToLong()), int(set.GetFieldValue(1).ToLong()),
                             int(set.GetFieldValue(2).ToLong()), set.GetFieldValue(3).ToString()});
        return lines;
    }
    bool HasLine(int order, int product) {
        const std::vector<Line> lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const Line &l) { return l.order == order && l.product == product; });
    }
    // A line with no booking remembered: the older rule.
    void Book(int product, long long quantity) {
        m_model[product].levels.Book(quantity);
        m_model[product].lineTotal += quantity;
    }
    void TakeFor(const LineKey &line, long long quantity) {
        ProductModel &model = m_model[line.second];
        model.physicalAtStart.reset();
        const Parts parts = model.levels.Take(quantity);
        m_remembered[line].stock += parts.stock;
        m_remembered[line].onOrder += parts.onOrder;
        model.lineTotal += quantity;
    }
    // A quantity of the line given back, a remembered booking's part on order first.
    void GiveBackOf(const LineKey &line, long long quantity) {
        const auto remembered = m_remembered.find(line);
        if (remembered == m_remembered.end())
            return Book(line.second, -quantity);
        Parts &parts = remembered->second;
        const long long offOrder = std::min(quantity, std::max(parts.onOrder, 0LL));
        const Parts share{quantity - offOrder, offOrder};
        m_model[line.second].levels.Return(share);
        m_model[line.second].lineTotal -= quantity;
        parts.stock -= share.stock;
        parts.onOrder -= share.onOrder;
    }
    void Forget(const LineKey &line) { m_remembered.erase(line); }

    void ChangeQuantityOf(const LineKey &line, long long from, long long to) {
        if (!m_remembered.count(line))
            return Book(line.second, to - from);
        if (to > from)
            TakeFor(line, to - from);
        else
            GiveBackOf(line, from - to);
    }
    // Lines removed together: per product the remembered parts first, then the older lines' quantities.
    void GiveBackLines(const std::vector<Line> &lines) {
        std::map<int, Parts> parts;
        std::map<int, long long> older;
        for (const Line &line : lines) {
            const LineKey key{line.order, line.product};
            if (const auto remembered = m_remembered.find(key); remembered != m_remembered.end()) {
                parts[line.product].stock += remembered->second.stock;
                parts[line.product].onOrder += remembered->second.onOrder;
                m_remembered.erase(remembered);
            } else {
                older[line.product] += line.quantity;
            }
            m_model[line.product].lineTotal -= line.quantity;
        }
        for (const auto &[product, part] : parts)
            m_model[product].levels.Return(part);
        for (const auto &[product, quantity] : older)
            m_model[product].levels.Book(-quantity);
    }
    void Refresh() {
        m_details->RefreshTable(4, {.resetColumns = true});
        m_details->RefreshTable(6, {.resetColumns = true});
        m_orders->RefreshTable(6, {.resetColumns = true});
    }
    void Answer(std::initializer_list<int> answers) {
        for (int answer : answers)
            ScriptedUiHost::Instance().AnswerBox(answer);
    }
    void Cancel() {
        m_details->SetEndEditAnswer(1);
        m_details->OnCancelEdits();
    }
    bool EditLine(const Line &line) {
        if (!MoveToRecord(*m_details, {{0, QString::number(line.order)}, {8, QString::number(line.product)}}))
            return false;
        m_details->OnEditRec();
        return m_details->Grid()->m_bEditMode;
    }
    void TypeQuantity(long long quantity) {
        GoToColumn(*m_details, kQuantityColumn);
        m_details->Grid()->SetFieldTextAndCommit(QString::number(quantity), kQuantityColumn);
    }
    void PickProduct(int product) {
        GoToColumn(*m_details, kProductColumn);
        ClickRelatedRow(*m_details, m_details->ProductsTable(), 0, QString::number(product));
    }
    // The Customers form in the main frame, opened the first time a customer is deleted.
    CMasterView *Customers() {
        if (!m_customers)
            m_customers = OpenMasterForm(SLOT_CUSTOMERS);
        return m_customers;
    }
    // A product that the order has no line of yet, or 0.
    int FreeProductOf(int order) {
        std::vector<int> free;
        for (int product : ProductKeys())
            if (!HasLine(order, product))
                free.push_back(product);
        return free.empty() ? 0 : PickOf(free);
    }

public:
    // The steps a sequence is made of.
    void AddLine();
    void ChangeQuantity();
    void ChangeProduct();
    void DeleteLine();
    void BlockDeleteOrderLines();
    void DeleteOrder();
    void DeleteCustomer();
    void FailAtTheStockWrite();
    void FailAtTheInsert();
    void SaveAfterAnotherWriter();
    void AnotherUserChangesStock();

protected:
    void Check();

    unsigned long long m_seed = 0;
    std::mt19937_64 m_random;
    std::vector<Line> m_linesBefore;
    std::map<int, ProductModel> m_model;
    std::map<LineKey, Parts> m_remembered;
    CProductsView *m_products = nullptr;
    COrdDetailsView *m_details = nullptr;
    COrdersView *m_orders = nullptr;
    CMasterView *m_customers = nullptr;
    CDaoDatabase m_other;
};

void StockInvariantTest::AddLine() {
    m_details->OnAddRec();
    GoToColumn(*m_details, 0);
    ClickRelatedRecord(*m_details, m_details->OrdersTable(),
                       int(Pick(0, m_details->OrdersTable().grid->LastIndex())));
    const int order = m_details->OrdersTable().grid->GetFieldValueText(0, true, false).toInt();
    const int product = FreeProductOf(order);
    if (product == 0)
        return Cancel();
    PickProduct(product);
    const long long quantity = Pick(1, 120);
    TypeQuantity(quantity);
    ASSERT_TRUE(Save(*m_details));
    TakeFor({order, product}, quantity);
}

void StockInvariantTest::ChangeQuantity() {
    const Line line = PickOf(Lines());
    ASSERT_TRUE(EditLine(line));
    // Up, down or well past the stock.
    const long long quantity = Pick(0, 3) == 0 ? line.quantity + 100 : Pick(1, 60);
    TypeQuantity(quantity);
    ASSERT_TRUE(Save(*m_details));
    ChangeQuantityOf({line.order, line.product}, line.quantity, quantity);
}

void StockInvariantTest::ChangeProduct() {
    const Line line = PickOf(Lines());
    const int product = FreeProductOf(line.order);
    if (product == 0)
        return;
    ASSERT_TRUE(EditLine(line));
    PickProduct(product);
    ASSERT_TRUE(Save(*m_details));
    GiveBackOf({line.order, line.product}, line.quantity);
    Forget({line.order, line.product});
    TakeFor({line.order, product}, line.quantity);
}

void StockInvariantTest::DeleteLine() {
    const Line line = PickOf(Lines());
    ASSERT_TRUE(
        MoveToRecord(*m_details, {{0, QString::number(line.order)}, {8, QString::number(line.product)}}));
    Answer({IDOK, IDYES});
    m_details->OnDeleteRec();
    GiveBackLines({line});
}

void StockInvariantTest::BlockDeleteOrderLines() {
    const Line chosen = PickOf(Lines());
    m_details->MainSearch().values[0] = QString::number(chosen.order);
    ASSERT_TRUE(m_details->RefreshTable(4, {.resetColumns = true}));
    Answer({IDYES, IDYES});
    m_details->OnDeleteRec();
    m_details->MainSearch().values[0].clear();
    std::vector<Line> removed;
    std::copy_if(m_linesBefore.begin(), m_linesBefore.end(), std::back_inserter(removed),
                 [&](const Line &line) { return line.order == chosen.order; });
    GiveBackLines(removed);
}

void StockInvariantTest::DeleteOrder() {
    if (CountOrders(QString()) < 5)
        return;
    const Line chosen = PickOf(Lines());
    // The Orders Received form deletes an order's lines only while the Order Details form is closed.
    m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, false);
    ASSERT_TRUE(MoveToRecord(*m_orders, {{0, QString::number(chosen.order)}}));
    Answer({IDOK, IDYES, IDYES});
    m_orders->OnDeleteRec();
    m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, true);
    std::vector<Line> removed;
    std::copy_if(m_linesBefore.begin(), m_linesBefore.end(), std::back_inserter(removed),
                 [&](const Line &line) { return line.order == chosen.order; });
    GiveBackLines(removed);
    Refresh();
}

void StockInvariantTest::DeleteCustomer() {
    if (CountOrders(QString()) < 5)
        return;
    const Line chosen = PickOf(Lines());
    if (chosen.customer.isEmpty())
        return;
    CMasterView *customers = Customers();
    ASSERT_NE(customers, nullptr);
    ASSERT_TRUE(MoveToRecord(*customers->m_pGrid, {{0, chosen.customer}}));
    // The Customers form deletes a customer's orders and lines only while both order forms are closed.
    m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, false);
    m_app->Forms().SetOpen(SLOT_ORDERS, false);
    Answer({IDOK, IDYES, IDYES});
    customers->WindowProc(ID_DELETE_REC, 0, 0);
    m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, true);
    m_app->Forms().SetOpen(SLOT_ORDERS, true);
    std::vector<Line> removed;
    std::copy_if(
        m_linesBefore.begin(), m_linesBefore.end(), std::back_inserter(removed),
        [&](const Line &line) { return line.customer.compare(chosen.customer, Qt::CaseInsensitive) == 0; });
    GiveBackLines(removed);
    Refresh();
}

void StockInvariantTest::FailAtTheStockWrite() {
    const Line line = PickOf(Lines());
    Execute(QStringLiteral("CREATE TRIGGER StockLocked BEFORE UPDATE OF UnitsInStock ON Products "
                           "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END"));
    ASSERT_TRUE(EditLine(line));
    TypeQuantity(line.quantity + Pick(1, 50));
    Answer({IDOK});
    EXPECT_FALSE(Save(*m_details));
    Cancel();
    Execute(QStringLiteral("DROP TRIGGER StockLocked"));
}

void StockInvariantTest::FailAtTheInsert() {
    Execute(QStringLiteral("CREATE TRIGGER NoLines BEFORE INSERT ON OrderDetails "
                           "BEGIN SELECT RAISE(ABORT, 'no new lines'); END"));
    m_details->OnAddRec();
    GoToColumn(*m_details, 0);
    ClickRelatedRecord(*m_details, m_details->OrdersTable(), 0);
    const int order = m_details->OrdersTable().grid->GetFieldValueText(0, true, false).toInt();
    if (const int product = FreeProductOf(order)) {
        PickProduct(product);
        TypeQuantity(Pick(1, 80));
        Answer({IDOK});
        EXPECT_FALSE(Save(*m_details));
    }
    Cancel();
    Execute(QStringLiteral("DROP TRIGGER NoLines"));
}

// Another program saves the line between this form's read and its save, booking its own change.
void StockInvariantTest::SaveAfterAnotherWriter() {
    const Line line = PickOf(Lines());
    ASSERT_TRUE(EditLine(line));
    const long long theirs = line.quantity + Pick(1, 40);
    const QString where =
        QStringLiteral(" WHERE OrderID = %1 AND ProdID = %2").arg(line.order).arg(line.product);
    m_other.Execute(QStringLiteral("UPDATE OrderDetails SET Quantity = %1").arg(theirs) + where);
    // Their program keeps no ledger: the line's booking is no longer what was remembered for it.
    Forget({line.order, line.product});
    Book(line.product, theirs - line.quantity);
    const Levels levels = m_model[line.product].levels;
    m_other.Execute(
        QStringLiteral("UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE ProdID = %3")
            .arg(levels.stock)
            .arg(levels.onOrder)
            .arg(line.product));
    long long mine = std::max(1LL, theirs + Pick(1, 20) * (Pick(0, 1) ? 1 : -1));
    // Typing the quantity the form shows changes nothing, so there would be nothing to save.
    if (mine == line.quantity)
        mine = theirs + 1;
    TypeQuantity(mine);
    Answer({IDOK});
    EXPECT_FALSE(Save(*m_details)) << "saved over another writer's change";
    ASSERT_TRUE(Save(*m_details));
    Book(line.product, mine - theirs);
}

// Another user corrects a product's figures (a delivery counted in, a stock count), from a connection of
// their own; the units they add to stock are physically there.
void StockInvariantTest::AnotherUserChangesStock() {
    const int product = PickOf(ProductKeys());
    ProductModel &model = m_model[product];
    const Levels theirs{Pick(0, 60), Pick(0, 20)};
    m_other.Execute(
        QStringLiteral("UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE ProdID = %3")
            .arg(theirs.stock)
            .arg(theirs.onOrder)
            .arg(product));
    model.physicalAtStart.reset();
    model.levels = theirs;
    m_products->RefreshTable(5, {.resetColumns = true});
    Refresh();
}

void StockInvariantTest::Check() {
    RunEventsFor(45);
    std::map<int, long long> lineTotals;
    for (const Line &line : Lines()) {
        lineTotals[line.product] += line.quantity;
        // A remembered booking never holds more or less than the line's quantity, nor a negative part.
        if (const auto parts = m_remembered.find({line.order, line.product}); parts != m_remembered.end()) {
            ASSERT_GE(parts->second.stock, 0) << line.order << "/" << line.product;
            ASSERT_GE(parts->second.onOrder, 0) << line.order << "/" << line.product;
            ASSERT_EQ(parts->second.stock + parts->second.onOrder, line.quantity)
                << line.order << "/" << line.product;
        }
    }
    for (const auto &[product, model] : m_model) {
        SCOPED_TRACE(product);
        ASSERT_EQ(Stock(product), model.levels.stock);
        ASSERT_EQ(OnOrder(product), model.levels.onOrder);
        ASSERT_EQ(lineTotals[product], model.lineTotal);
        if (model.physicalAtStart) {
            ASSERT_LE(Stock(product), std::max(0LL, *model.physicalAtStart - model.lineTotal));
        }
    }
    CRecordGrid &grid = *m_products->Grid();
    const int stockColumn =
        m_products->FindFieldByName(QStringLiteral("UnitsInStock")) - grid.Layout().FirstField();
    for (int row = 0; row <= std::min(grid.Cursor().LastRow(), grid.LastIndex()); ++row) {
        const int product = grid.Cell(row, 0).text.toInt();
        ASSERT_EQ(grid.Cell(row, stockColumn).text, QString::number(Stock(product))) << "product " << product;
    }
    ASSERT_TRUE(ScriptedUiHost::Instance().PendingAnswers() == 0);
}

} // namespace

TEST_F(StockInvariantTest, StockStaysRightAcrossRandomEditsDeletesAndFailures) {
    SCOPED_TRACE("seed " + std::to_string(m_seed) + " (ZARVO_STOCK_SEED=" + std::to_string(m_seed) +
                 " reruns it)");
    using Step = void (StockInvariantTest::*)();
    const std::vector<std::pair<int, Step>> steps = {
        {6, &StockInvariantTest::AddLine},
        {8, &StockInvariantTest::ChangeQuantity},
        {3, &StockInvariantTest::ChangeProduct},
        {3, &StockInvariantTest::DeleteLine},
        {1, &StockInvariantTest::BlockDeleteOrderLines},
        {1, &StockInvariantTest::DeleteOrder},
        {1, &StockInvariantTest::DeleteCustomer},
        {2, &StockInvariantTest::FailAtTheStockWrite},
        {2, &StockInvariantTest::FailAtTheInsert},
        {2, &StockInvariantTest::SaveAfterAnotherWriter},
        {2, &StockInvariantTest::AnotherUserChangesStock},
    };
    std::vector<int> weights;
    for (const auto &step : steps)
        weights.push_back(step.first);
    std::discrete_distribution<int> choose(weights.begin(), weights.end());
    for (int i = 0; i < kSteps; ++i) {
        const int which = choose(m_random);
        SCOPED_TRACE("step " + std::to_string(i) + ", kind " + std::to_string(which));
        m_linesBefore = Lines();
        if (m_linesBefore.size() < 6 && steps[size_t(which)].second != &StockInvariantTest::AddLine)
            continue;
        (this->*steps[size_t(which)].second)();
        Check();
        if (HasFatalFailure() || HasFailure())
            return;
    }
}
