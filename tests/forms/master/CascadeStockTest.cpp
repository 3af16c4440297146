// A customer deleted with its orders and order lines from the Customers form: the lines' quantities go
// back to stock in the delete's own transaction, or nothing is deleted at all.
#include "MasterFormFixture.h"
#include "RecordingTarget.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"

#include <QApplication>

#include <algorithm>
#include <map>

namespace {

// The defaulted comparison lets single levels and whole StockMaps be checked with EXPECT_EQ.
struct Levels {
    long long inStock = 0;
    long long onOrder = 0;
    bool operator==(const Levels &other) const = default;
};

using StockMap = std::map<long long, Levels>;

// Takes a snapshot of every product keyed by ProdID, so that the levels before and after a delete
// can be compared product by product.
StockMap ReadStock(CDaoDatabase &database) {
    StockMap stock;
    CDaoRecordset set(&database);
    set.Open(dbOpenDynaset, QStringLiteral("SELECT ProdID, UnitsInStock, UnitsOnOrder FROM Products"));
    for (; !set.IsEOF(); set.MoveNext())
        stock[set.GetFieldValue(0).ToLong()] = {set.GetFieldValue(1).ToLong(), set.GetFieldValue(2).ToLong()};
    return stock;
}

// Each product's total quantity in the customer's order lines.
std::map<long long, long long> LineTotals(CDaoDatabase &database, const QString &customer) {
    // Several lines may hold the same product, so their quantities add up. A product the customer
    // did not order has no entry, which callers must check before using at().
    std::map<long long, long long> totals;
    CDaoRecordset set(&database);
    set.Open(
        dbOpenDynaset,
        QStringLiteral("SELECT ProdID, Quantity FROM OrderDetails WHERE CustomerID = '%1'").arg(customer));
    for (; !set.IsEOF(); set.MoveNext())
        totals[set.GetFieldValue(0).ToLong()] += set.GetFieldValue(1).ToLong();
    return totals;
}

// Deleting BAKER, the Customers form's first record, answering every question Yes.
void DeleteBaker(MasterFormWorld &world, std::initializer_list<int> extraAnswers = {}) {
    CMasterView *view = world.OpenAt(SLOT_CUSTOMERS, 0);
    ASSERT_NE(view, nullptr);
    // The first three answers match the three boxes of a delete that succeeds; extra answers serve
    // boxes that come after them, such as a failure message.
    for (const int answer : {IDOK, IDYES, IDYES})
        Host().AnswerBox(answer);
    for (const int answer : extraAnswers)
        Host().AnswerBox(answer);
    view->WindowProc(ID_DELETE_REC, 0, 0);
}

// Adds the customer's rows in three tables, so 0 means that the customer, its orders and its lines
// are all gone.
int BakerRows(MasterFormWorld &world) {
    const QString baker = QStringLiteral("CustomerID = 'BAKER'");
    return world.Count(QStringLiteral("Customers"), baker) +
           world.Count(QStringLiteral("OrdersReceived"), baker) +
           world.Count(QStringLiteral("OrderDetails"), baker);
}

} // namespace

// A quantity given back first takes back what is on order, never below 0, the rest into stock; the open
// Products form is told to read the stock again.
TEST_F(MasterFormsTest, ACustomerDeletedWithItsLinesGivesTheirStockBack) {
    // Small, varied levels make both parts of the rule show. Product 7 starts with 3 in stock and
    // 1 on order; if 5 are given back, 1 comes off order and 4 go to stock, leaving 7 and 0.
    Execute(QStringLiteral("UPDATE Products SET UnitsInStock = ProdID % 4, UnitsOnOrder = ProdID % 3"));
    const StockMap before = ReadStock(m_database);
    const std::map<long long, long long> given = LineTotals(m_database, QStringLiteral("BAKER"));
    ASSERT_GE(given.size(), 2u);
    ASSERT_TRUE(std::any_of(given.begin(), given.end(), [&](const auto &line) {
        return line.second > before.at(line.first).onOrder && before.at(line.first).onOrder > 0;
    })) << "no line takes back all that is on order and more";
    RecordingTarget products;
    m_app->Forms().SetOpen(SLOT_PRODUCTS, true);
    m_app->Forms().ViewRecord(SLOT_PRODUCTS)->Set(&products, &products);

    DeleteBaker(*this);
    // Pending events are handled first, so that a posted refresh has arrived before the recorded
    // calls are read.
    QApplication::processEvents();

    EXPECT_EQ(Host().Boxes().size(), 3u);
    EXPECT_EQ(BakerRows(*this), 0);
    const StockMap after = ReadStock(m_database);
    for (const auto &[product, start] : before) {
        SCOPED_TRACE(product);
        // Products outside the customer's lines count as quantity 0, so their levels must come out
        // unchanged.
        const long long quantity = given.count(product) ? given.at(product) : 0;
        const long long offOrder = std::min(quantity, start.onOrder);
        EXPECT_EQ(after.at(product), (Levels{start.inStock + quantity - offOrder, start.onOrder - offOrder}));
    }
    EXPECT_EQ(products.calls, (QStringList{"end", "5"}));
    // The view record was given pointers to the local target, so it is cleared before the target
    // goes out of scope.
    m_app->Forms().ViewRecord(SLOT_PRODUCTS)->Clear();
    m_app->Forms().SetOpen(SLOT_PRODUCTS, false);
}

// The trigger makes any update of UnitsInStock fail. In SQLite, ABORT undoes only the failing
// statement and leaves the transaction open, so the unchanged row count and stock show that the
// whole delete was given up.
TEST_F(MasterFormsTest, AFailedStockWriteKeepsTheCustomerItsOrdersAndLines) {
    Execute(QStringLiteral("CREATE TRIGGER StockLocked BEFORE UPDATE OF UnitsInStock ON Products "
                           "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END"));
    const StockMap before = ReadStock(m_database);
    const int rows = BakerRows(*this);
    ASSERT_GT(rows, 2);

    // The extra OK answers the fourth box, which carries the trigger's message.
    DeleteBaker(*this, {IDOK});

    ASSERT_EQ(Host().Boxes().size(), 4u);
    EXPECT_TRUE(Host().Boxes()[3].text.contains(QLatin1String("stock is locked")))
        << Host().Boxes()[3].text.toStdString();
    EXPECT_EQ(BakerRows(*this), rows);
    EXPECT_EQ(ReadStock(m_database), before);
}
