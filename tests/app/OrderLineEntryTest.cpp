// An order line entered in the real program under Xvfb as a user enters one: the Order Details form
// opened from its menu, Add Rec. clicked, the order picked with the mouse in the Orders Received grid
// and the product in the Products grid, the quantity typed, the line saved with a key; once the program
// has quit, the line and the product's stock are read from the file.
#include "DesktopDriver.h"
#include "MdiScreen.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

constexpr int kDrawTimeoutMs = 30000;
const QSize kScreenSize(1024, 768);
// The middle of the Add Rec. button, in the form's own coordinates.
const QPoint kAddButton(171, 20);
// Right presses from the order column to the product's name, and from there to the quantity.
constexpr int kColumnsToProduct = 3;
constexpr int kColumnsToQuantity = 3;
// The rows picked: the third of the Orders Received grid, the second of the Products grid.
constexpr int kOrderRow = 2;
constexpr int kProductRow = 1;
constexpr int kQuantity = 7;

struct Stock {
    long long inStock = 0;
    long long onOrder = 0;
    bool operator==(const Stock &other) const = default;
};

// Products are booked out of stock, the part stock cannot cover going on order.
Stock Booked(Stock stock, long long quantity) {
    const long long fromStock = std::min(quantity, std::max(stock.inStock, 0LL));
    return {stock.inStock - fromStock, stock.onOrder + quantity - fromStock};
}

std::string Describe(const QList<QRect> &cells) {
    QString text = QString::number(cells.size()) + QStringLiteral(" current cells:");
    for (const QRect &cell : cells)
        text +=
            QStringLiteral(" %1,%2 %3x%4").arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height());
    return text.toStdString();
}

class OrderLineEntry : public RealProgram {
protected:
    std::map<QString, Stock> ReadStock() const {
        std::map<QString, Stock> stock;
        for (const QStringList &row :
             Query(QStringLiteral("SELECT ProdID, UnitsInStock, UnitsOnOrder FROM Products")))
            stock[row[0]] = {row[1].toLongLong(), row[2].toLongLong()};
        return stock;
    }
    int CountLines() const {
        return Query(QStringLiteral("SELECT count(*) FROM OrderDetails")).value(0).value(0).toInt();
    }

    MdiScreen WaitFor(const std::function<bool(const MdiScreen &)> &shown) const {
        return MdiScreen::WaitFor(m_server.ScreenFile(), m_frameRect, kDrawTimeoutMs, shown);
    }
    // Waits until the lowest current cell, the dependency grid's, stands in the row wanted.
    MdiScreen WaitForDependencyRow(int row) const {
        return WaitFor([this, row](const MdiScreen &screen) {
            const QList<QRect> cells = screen.CurrentCells();
            return cells.size() == 2 && std::abs(cells.last().top() - RowTop(row)) <= 2;
        });
    }
    int RowTop(int row) const { return m_firstRow.top() + row * (m_firstRow.height() + 1); }
    QPoint RowMiddle(int row) const {
        return {m_firstRow.center().x(), RowTop(row) + m_firstRow.height() / 2};
    }
    bool PressRight(const DesktopDriver &desktop, int times) const {
        return desktop.PressKeys(m_frame, QStringList(times, QStringLiteral("Right")));
    }

    // The folder outlives the server that draws into it.
    QTemporaryDir m_screenFolder;
    XvfbServer m_server;
    QString m_frame;
    QRect m_frameRect;
    // The current cell of a dependency grid in its first row, as the grid first shows it.
    QRect m_firstRow;
};

TEST_F(OrderLineEntry, ALinePickedWithTheMouseAndTypedIsSavedWithItsStockBooking) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const std::map<QString, Stock> stockBefore = ReadStock();
    const int linesBefore = CountLines();
    ASSERT_FALSE(stockBefore.empty());
    ASSERT_TRUE(m_server.Start(m_screenFolder.path()));
    const DesktopDriver desktop(m_server.Display());
    m_frame = StartToMainFrame(m_server, desktop);
    ASSERT_FALSE(m_frame.isEmpty());
    ASSERT_TRUE(desktop.ResizeWindow(m_frame, kScreenSize));
    m_frameRect = desktop.WindowGeometry(m_frame);

    // The Suppliers form start-up opened is closed, then Order Details opens from its menu.
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+w")}));
    ASSERT_TRUE(WaitFor([](const MdiScreen &screen) { return screen.Child().isEmpty(); }).Child().isEmpty());
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+b"), QStringLiteral("o")}));
    // Drawn: the current cells of the line and of the one-record Products grid below it.
    MdiScreen screen = WaitFor([](const MdiScreen &shown) {
        return !shown.FormOrigin().isNull() && shown.CurrentCells().size() == 2;
    });
    const QPoint origin = screen.FormOrigin();
    ASSERT_FALSE(origin.isNull()) << "the Order Details form was not drawn";
    const QList<QRect> browsing = screen.CurrentCells();

    // Add Rec.: the new line's order column is current, the Orders Received grid shows below.
    ASSERT_TRUE(desktop.Click(origin + kAddButton));
    screen = WaitFor([&browsing](const MdiScreen &shown) {
        return shown.CurrentCells().size() == 2 && shown.CurrentCells() != browsing;
    });
    ASSERT_EQ(screen.CurrentCells().size(), 2) << "no Orders Received grid\n"
                                               << Describe(screen.CurrentCells());
    m_firstRow = screen.CurrentCells().last();

    ASSERT_TRUE(desktop.Click(RowMiddle(kOrderRow)));
    screen = WaitForDependencyRow(kOrderRow);
    ASSERT_EQ(screen.CurrentCells().size(), 2) << Describe(screen.CurrentCells());
    ASSERT_LE(std::abs(screen.CurrentCells().last().top() - RowTop(kOrderRow)), 2)
        << "the order was not picked\n"
        << Describe(screen.CurrentCells());

    // On the product's column the Products grid takes the Orders Received grid's place.
    ASSERT_TRUE(PressRight(desktop, kColumnsToProduct));
    screen = WaitForDependencyRow(0);
    ASSERT_LE(std::abs(screen.CurrentCells().last().top() - RowTop(0)), 2) << "no Products grid\n"
                                                                           << Describe(screen.CurrentCells());
    ASSERT_TRUE(desktop.Click(RowMiddle(kProductRow)));
    screen = WaitForDependencyRow(kProductRow);
    ASSERT_LE(std::abs(screen.CurrentCells().last().top() - RowTop(kProductRow)), 2)
        << "the product was not picked\n"
        << Describe(screen.CurrentCells());

    // The pick gave the keys back to the line: over to the quantity, typed over, saved by moving up
    // and answering the question; the keys that quit come after the save.
    ASSERT_TRUE(PressRight(desktop, kColumnsToQuantity));
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(desktop.TypeText(m_frame, QString::number(kQuantity)));
    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("Up")}));
    const QString question = desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs);
    ASSERT_FALSE(question.isEmpty()) << "no question before the save\n" << Output();
    ASSERT_TRUE(desktop.PressKeys(question, {QStringLiteral("Return")}));

    ASSERT_TRUE(desktop.PressKeys(m_frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));

    ASSERT_EQ(CountLines(), linesBefore + 1);
    const QStringList line =
        Query(QStringLiteral("SELECT OrderID, CustomerID, ProdID, ProductName, Quantity FROM OrderDetails "
                             "WHERE rowid = (SELECT max(rowid) FROM OrderDetails)"))
            .value(0);
    ASSERT_EQ(line.size(), 5);
    const QString order = line[0], customer = line[1], product = line[2];
    EXPECT_EQ(
        Query(QStringLiteral("SELECT CustomerID FROM OrdersReceived WHERE OrderID = %1").arg(order.toInt())),
        QList<QStringList>{{customer}})
        << "the line holds no picked order";
    EXPECT_EQ(
        Query(QStringLiteral("SELECT ProductName FROM Products WHERE ProdID = %1").arg(product.toInt())),
        QList<QStringList>{{line[3]}})
        << "the line holds no picked product";
    EXPECT_EQ(line[4], QString::number(kQuantity));
    const std::map<QString, Stock> stockAfter = ReadStock();
    ASSERT_TRUE(stockBefore.count(product)) << product.toStdString();
    for (const auto &[key, before] : stockBefore) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(stockAfter.at(key), key == product ? Booked(before, kQuantity) : before);
    }
}

} // namespace
