// The stock an order line books, checked in the file after each case.
#include "OrdersFixture.h"

#include "forms/orders/StockBooking.h"

namespace {

class StockBookingTest : public OrdersFixture {
protected:
    // Both figures are overwritten, not adjusted, so a case does not depend on what the one before
    // it left.
    void SetStock(int product, int inStock, int onOrder) {
        Execute(QStringLiteral("UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE ProdID = %3")
                    .arg(inStock)
                    .arg(onOrder)
                    .arg(product));
    }
    // Each figure is queried from the database anew, so the checks see what was written and not a
    // value that Book returned.
    StockLevels Stock(int product) {
        const QString where = QStringLiteral(" FROM Products WHERE ProdID = %1").arg(product);
        return {ReadValue(QStringLiteral("SELECT UnitsInStock") + where).toLongLong(),
                ReadValue(QStringLiteral("SELECT UnitsOnOrder") + where).toLongLong()};
    }
};

} // namespace

TEST(StockLevelsTest, QuantityOutOfStock) {
    struct Case {
        long long stock, onOrder, quantity, newStock, newOnOrder;
    };
    // With 5 in stock and 2 on order, a quantity of 8 takes the 5 and adds the missing 3 to the
    // order, giving 0 and 5. A quantity of -3 goes wholly into stock and leaves the order figure
    // alone. Stock of -2 with quantity 0 becomes 0, and the 2 units owed move on order, 1 to 3.
    const Case cases[] = {
        {5, 2, 8, 0, 5}, {10, 0, 4, 6, 0}, {4, 1, 4, 0, 1},
        {4, 1, 0, 4, 1}, {4, 1, -3, 7, 1}, {-2, 1, 0, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        const StockLevels levels = StockBooking::Apply({c.stock, c.onOrder}, c.quantity);
        EXPECT_EQ(levels.inStock, c.newStock);
        EXPECT_EQ(levels.onOrder, c.newOnOrder);
    }
}

TEST_F(StockBookingTest, EachLineBooksOnce) {
    OpenSample();
    struct Case {
        const char *what;
        // No before means a new line, no after a deleted one; with both, only the difference is
        // booked. Going from 4 to 6 takes 2, so 10 becomes 8.
        std::optional<OrderLine> before, after;
        bool booked;
        StockLevels product1, product2;
    };
    // Every case starts from 10 in stock of product 1 and 3 of product 2, none on order.
    const Case cases[] = {
        {"new line", std::nullopt, OrderLine{"1", 4}, true, {6, 0}, {3, 0}},
        {"more of the same product", OrderLine{"1", 4}, OrderLine{"1", 6}, true, {8, 0}, {3, 0}},
        {"less of the same product", OrderLine{"1", 4}, OrderLine{"1", 1}, true, {13, 0}, {3, 0}},
        {"unchanged", OrderLine{"1", 4}, OrderLine{"1", 4}, false, {10, 0}, {3, 0}},
        {"other product", OrderLine{"1", 4}, OrderLine{"2", 5}, true, {14, 0}, {0, 2}},
        {"deleted line", OrderLine{"2", 2}, std::nullopt, true, {10, 0}, {5, 0}},
        {"no product", std::nullopt, OrderLine{"", 4}, false, {10, 0}, {3, 0}},
        {"unknown product", std::nullopt, OrderLine{"99999", 4}, false, {10, 0}, {3, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetStock(1, 10, 0);
        SetStock(2, 3, 0);
        // For the changed product, the old one gets its 4 back (10 to 14), while the new one gives
        // its 3 and puts 2 on order. The result is false when nothing is booked, as for an
        // unchanged line or an unknown product.
        EXPECT_EQ(StockBooking::Book(*m_database, QStringLiteral("Products"), c.before, c.after), c.booked);
        EXPECT_EQ(Stock(1).inStock, c.product1.inStock);
        EXPECT_EQ(Stock(1).onOrder, c.product1.onOrder);
        EXPECT_EQ(Stock(2).inStock, c.product2.inStock);
        EXPECT_EQ(Stock(2).onOrder, c.product2.onOrder);
    }
}
