// What an order line does to the stock of its product: the quantity is booked out of UnitsInStock once,
// a shortfall going to UnitsOnOrder. A line saved again books only what changed against what it had
// stored (a changed product gives the old product its quantity back); a removed line gives its
// quantity back. A quantity given back first takes back what shortfalls put on order, and only the rest
// returns to stock, so no sequence of edits shows stock that was never there; UnitsInStock minus
// UnitsOnOrder always moves by exactly minus the change in the lines' quantities.
// The caller runs it inside the transaction of the line's own save or delete: a booking that cannot be
// read or written throws, and the save or delete must fail with it.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QString>

#include <optional>
#include <vector>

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
    // A positive quantity goes out of stock, the part stock cannot cover on order, and stock never
    // stays below 0; a negative one comes back, first off what is on order (never below 0), the rest
    // into stock.
    static StockLevels Apply(StockLevels levels, long long quantity);

    // The booking of a line that was `before` (nothing for a new line) and is now `after` (nothing for
    // a deleted line). False when nothing was to be booked.
    static bool Book(CDaoDatabase &database, const QString &productsTable,
                     const std::optional<OrderLine> &before, const std::optional<OrderLine> &after);

    // Gives back the quantities of the lines of linesTable that condition (an SQL condition, with
    // parameters bound as ?1, ?2, ...) selects, before they are deleted. False when nothing was given
    // back.
    static bool GiveBack(CDaoDatabase &database, const QString &productsTable, const QString &linesTable,
                         const QString &condition, const std::vector<COleVariant> &parameters = {});

    // The line's product key and quantity as the recordset holds them now (the edit buffer while an
    // edit is in progress); nothing when it has no ProdID or Quantity field or no current record.
    static std::optional<OrderLine> ReadLine(CDaoRecordset &lines);
    // The same as the current row is stored, whatever an edit in progress has set.
    static std::optional<OrderLine> ReadStoredLine(CDaoRecordset &lines);

private:
    static bool BookProduct(CDaoDatabase &database, const QString &productsTable, const QString &productKey,
                            long long quantity);
};
