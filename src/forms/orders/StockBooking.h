// What an order line does to the stock of its product: the quantity is booked out of UnitsInStock once,
// a shortfall going to UnitsOnOrder. A line saved again books only what changed against what it had
// stored (a changed product gives the old product its quantity back); a deleted line gives its
// quantity back. The caller runs it inside the transaction of the line's own save.
#pragma once

#include <QString>

#include <optional>

class CDaoDatabase;
class CDaoRecordset;

struct OrderLine {
    QString productKey;
    long long quantity = 0;
};

struct StockLevels {
    long long inStock = 0;
    long long onOrder = 0;
};

class StockBooking {
public:
    // quantity out of stock: the part stock cannot cover goes on order, and stock never stays below 0.
    static StockLevels Apply(StockLevels levels, long long quantity);

    // The booking of a line that was `before` (nothing for a new line) and is now `after` (nothing for
    // a deleted line). False when nothing was to be booked; a database error is shown and still counts
    // as booked, so the grids and the Products form are refreshed all the same.
    static bool Book(CDaoDatabase &database, const QString &productsTable,
                     const std::optional<OrderLine> &before, const std::optional<OrderLine> &after);

    // The line's product key and quantity as the recordset holds them now; nothing when it has no
    // ProdID or Quantity field or no current record.
    static std::optional<OrderLine> ReadLine(CDaoRecordset &lines);

private:
    static bool BookProduct(CDaoDatabase &database, const QString &productsTable, const QString &productKey,
                            long long quantity);
};
