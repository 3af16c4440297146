// The stock an order line books, checked in the file after each case.
#include "core/StockBooking.h"
#include "DatabaseBuilder.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldCatalogue.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// A fresh copy of the sample, opened through the project's own layer.
class StockBookingTest : public ::testing::Test {
protected:
    void OpenSample() {
        const QString path = m_dir.filePath(QStringLiteral("Sampledb.mdb"));
        DatabaseBuilder::WriteSample(path);
        m_database = std::make_unique<CDaoDatabase>();
        m_database->Open(path, false, false, QString());
    }
    void TearDown() override {
        if (m_database)
            m_database->Close();
    }
    void Execute(const QString &sql) { m_database->Execute(sql, dbFailOnError); }
    long long ReadCount(const QString &sql) {
        CDaoRecordset set(m_database.get());
        set.Open(dbOpenDynaset, sql);
        return set.GetFieldValue(0).ToString().toLongLong();
    }
    void SetStock(int product, int inStock, int onOrder) {
        Execute(QStringLiteral("UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE ProdID = %3")
                    .arg(inStock)
                    .arg(onOrder)
                    .arg(product));
    }
    StockLevels Stock(int product) {
        const QString where = QStringLiteral(" FROM Products WHERE ProdID = %1").arg(product);
        return {ReadCount(QStringLiteral("SELECT UnitsInStock") + where),
                ReadCount(QStringLiteral("SELECT UnitsOnOrder") + where)};
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CDaoDatabase> m_database;
};

} // namespace

TEST(StockLevelsTest, QuantityOutOfStock) {
    struct Case {
        long long stock, onOrder, quantity, newStock, newOnOrder;
    };
    // Given back (negative), a quantity first takes back what is on order, never below 0.
    const Case cases[] = {
        {5, 2, 8, 0, 5},     {10, 0, 4, 6, 0},  {4, 1, 4, 0, 1},     {4, 1, 0, 4, 1},
        {-2, 1, 0, 0, 3},    {4, 1, -3, 6, 0},  {0, 97, -100, 3, 0}, {0, 97, -97, 0, 0},
        {0, 97, -10, 0, 87}, {7, 0, -5, 12, 0}, {3, -4, -2, 5, -4},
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
        EXPECT_EQ(StockBooking::Book(*m_database, QStringLiteral("Products"), -1, c.before, c.after).booked,
                  c.booked);
        EXPECT_EQ(Stock(1).inStock, c.product1.inStock);
        EXPECT_EQ(Stock(1).onOrder, c.product1.onOrder);
        EXPECT_EQ(Stock(2).inStock, c.product2.inStock);
        EXPECT_EQ(Stock(2).onOrder, c.product2.onOrder);
    }
}

// A typo and its correction, then the line deleted: stock never shows units that were not there, and
// stock minus on order moves by exactly minus the change in the line's quantity.
TEST_F(StockBookingTest, ARoundTripPastTheStockInventsNothing) {
    OpenSample();
    SetStock(1, 5, 2);
    struct Step {
        std::optional<long long> quantity; // nothing: the line is deleted
        StockLevels expected;
    };
    const Step steps[] = {{103, {0, 97}}, {3, {3, 0}}, {103, {0, 97}}, {std::nullopt, {6, 0}}};
    std::optional<OrderLine> line = OrderLine{"1", 3};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.quantity ? *step.quantity : -1);
        const std::optional<OrderLine> after =
            step.quantity ? std::optional(OrderLine{"1", *step.quantity}) : std::nullopt;
        const StockLevels start = Stock(1);
        const long long change = (after ? after->quantity : 0) - line->quantity;
        ASSERT_TRUE(StockBooking::Book(*m_database, QStringLiteral("Products"), -1, line, after).booked);
        EXPECT_EQ(Stock(1).inStock, step.expected.inStock);
        EXPECT_EQ(Stock(1).onOrder, step.expected.onOrder);
        EXPECT_EQ((Stock(1).inStock - Stock(1).onOrder) - (start.inStock - start.onOrder), -change);
        line = after ? after : line;
    }
}

TEST_F(StockBookingTest, ARefusedStockWriteThrowsAndWritesNothing) {
    OpenSample();
    SetStock(1, 10, 0);
    Execute(QStringLiteral("CREATE TRIGGER StockLocked BEFORE UPDATE OF UnitsInStock ON Products "
                           "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END"));
    try {
        StockBooking::Book(*m_database, QStringLiteral("Products"), -1, std::nullopt, OrderLine{"1", 4});
        ADD_FAILURE() << "the refused write was not reported";
    } catch (const CDaoException &e) {
        EXPECT_TRUE(e.GetDescription().contains(QStringLiteral("stock is locked")));
    }
    EXPECT_EQ(Stock(1).inStock, 10);
}

// Bookings of one line that the ledger remembers, step by step on product 1; before a step another
// user may change the levels (a delivery counted in, a correction), through a connection of their own.
// Given back, the line moves exactly its own parts, the part on order first, neither below 0, so what
// the other users did stays.
TEST_F(StockBookingTest, ABookingGivenBackReversesExactlyWhatItTook) {
    OpenSample();
    struct Step {
        std::optional<long long> quantity; // nothing: the line is deleted
        std::optional<StockLevels> otherUser;
        StockLevels expected;
    };
    struct Case {
        const char *what;
        StockLevels start;
        std::vector<Step> steps;
    };
    const std::nullopt_t deleted = std::nullopt;
    const Case cases[] = {
        {"booked past the stock, then deleted", {13, 70}, {{20, {}, {0, 77}}, {deleted, {}, {13, 70}}}},
        {"a quantity changed and back",
         {41, 40},
         {{24, {}, {17, 40}}, {30, {}, {11, 40}}, {24, {}, {17, 40}}}},
        {"less, then less again, then back up",
         {13, 70},
         {{20, {}, {0, 77}},
          {15, {}, {0, 72}},
          {5, {}, {8, 70}},
          {20, {}, {0, 77}},
          {deleted, {}, {13, 70}}}},
        {"another user's delivery before the delete",
         {13, 70},
         {{20, {}, {0, 77}}, {deleted, StockLevels{50, 60}, {63, 53}}}},
        {"less on order than the line put there",
         {13, 70},
         {{20, {}, {0, 77}}, {deleted, StockLevels{0, 3}, {13, 0}}}},
        {"another user's correction between a change and its undoing",
         {41, 40},
         {{24, {}, {17, 40}}, {30, {}, {11, 40}}, {24, StockLevels{5, 40}, {11, 40}}}},
    };
    EXPECT_TRUE(m_database->Connection().Catalogue().TableName(QLatin1String(StockLedger::kTable)).isEmpty())
        << "the sample is a file from before the ledger";
    CDaoDatabase other;
    other.Open(m_dir.filePath(QStringLiteral("Sampledb.mdb")));
    std::int64_t line = 5000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetStock(1, int(c.start.inStock), int(c.start.onOrder));
        std::optional<OrderLine> before;
        ++line;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.quantity ? *step.quantity : -1);
            if (step.otherUser)
                other.Execute(QStringLiteral(
                                  "UPDATE Products SET UnitsInStock = %1, UnitsOnOrder = %2 WHERE ProdID = 1")
                                  .arg(step.otherUser->inStock)
                                  .arg(step.otherUser->onOrder));
            const std::optional<OrderLine> after =
                step.quantity ? std::optional(OrderLine{"1", *step.quantity}) : std::nullopt;
            StockBooking::Book(*m_database, QStringLiteral("Products"), line, before, after);
            EXPECT_EQ(Stock(1).inStock, step.expected.inStock);
            EXPECT_EQ(Stock(1).onOrder, step.expected.onOrder);
            before = after;
        }
        EXPECT_EQ(StockLedger::Find(*m_database, line).has_value(), before.has_value());
    }
    other.Close();
}

// A line without a booking remembered, or whose remembered booking was for another quantity (a
// program that keeps no ledger changed it), gives back by the older rule, off what is on order first.
TEST_F(StockBookingTest, ALineBookedBeforeAnythingWasRememberedKeepsTheOlderRule) {
    OpenSample();
    struct Case {
        const char *what;
        std::optional<BookedLine> kept;
        std::optional<long long> quantity; // nothing: the line is deleted
        StockLevels expected;
    };
    const Case cases[] = {
        {"nothing remembered, deleted", std::nullopt, std::nullopt, {0, 57}},
        {"remembered for another quantity, deleted", BookedLine{{"1", 25}, {13, 12}}, std::nullopt, {0, 57}},
        {"remembered for another product, made smaller", BookedLine{{"2", 20}, {13, 7}}, 5, {0, 62}},
    };
    std::int64_t line = 6000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetStock(1, 0, 77);
        ++line;
        if (c.kept)
            StockLedger::Write(*m_database, line, *c.kept);
        const std::optional<OrderLine> after =
            c.quantity ? std::optional(OrderLine{"1", *c.quantity}) : std::nullopt;
        StockBooking::Book(*m_database, QStringLiteral("Products"), line, OrderLine{"1", 20}, after);
        EXPECT_EQ(Stock(1).inStock, c.expected.inStock);
        EXPECT_EQ(Stock(1).onOrder, c.expected.onOrder);
        EXPECT_FALSE(StockLedger::Find(*m_database, line).has_value()) << "a row for another booking stays";
    }
}

// The lines a cascade or a block delete removes: the remembered bookings go back exactly, the older
// lines by their rule (off what is on order first), and the ledger forgets the lines removed; a booking
// made and rolled back leaves a file from before the ledger as it was.
TEST_F(StockBookingTest, LinesGivenBackBeforeADeleteFreeTheirStock) {
    OpenSample();
    m_database->BeginTrans();
    StockBooking::Book(*m_database, QStringLiteral("Products"), 7000, std::nullopt, OrderLine{"1", 4});
    m_database->Rollback();
    EXPECT_TRUE(m_database->Connection().Catalogue().TableName(QLatin1String(StockLedger::kTable)).isEmpty());
    // Order 3's lines: product 1 two, product 3 one, product 4 six, and more of other products.
    CDaoRecordset lines(m_database.get());
    lines.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OrderDetails WHERE OrderID = 3 AND ProdID = 4"));
    const std::int64_t product4Line = lines.GetBookmark();
    lines.Close();
    struct Case {
        const char *what;
        bool remembered; // product 4's line: 1 out of stock, 5 on order
        StockLevels product4;
    };
    const Case cases[] = {
        {"every line booked before anything was remembered", false, {0, 14}},
        {"product 4's line remembered", true, {1, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.remembered)
            StockLedger::Write(*m_database, product4Line, {{"4", 6}, {1, 5}});
        SetStock(1, 0, 1);
        SetStock(3, 4, 0);
        SetStock(4, 0, 20);
        EXPECT_TRUE(StockBooking::GiveBack(*m_database, QStringLiteral("Products"),
                                           QStringLiteral("OrderDetails"), QStringLiteral("OrderID = ?1"),
                                           {COleVariant::FromLong(3)}));
        EXPECT_EQ(Stock(1).inStock, 1);
        EXPECT_EQ(Stock(1).onOrder, 0);
        EXPECT_EQ(Stock(3).inStock, 5);
        EXPECT_EQ(Stock(4).inStock, c.product4.inStock);
        EXPECT_EQ(Stock(4).onOrder, c.product4.onOrder);
        EXPECT_FALSE(StockLedger::Find(*m_database, product4Line).has_value());
    }
    EXPECT_FALSE(StockBooking::GiveBack(*m_database, QStringLiteral("Products"),
                                        QStringLiteral("OrderDetails"), QStringLiteral("OrderID = 8")));
}
