// What an order line does to the stock of its product: the quantity is booked out of UnitsInStock once,
// a shortfall going to UnitsOnOrder, and the ledger (StockLedger) remembers how much of it came out of
// stock and how much went on order. A line saved again books only what changed against what it had
// stored (a changed product gives the old product its booking back); a removed line gives its booking
// back. Given back, a booking moves exactly its own parts back, the part on order first, neither taken
// below 0: what other users did to the stock meanwhile stays. A line booked before anything was
// remembered gives back by the older rule: off what is on order first, the rest into stock.
// The caller runs it inside the transaction of the line's own save or delete: a booking that cannot be
// read or written throws, and the save or delete must fail with it.
#pragma once

#include "core/StockLedger.h"
#include "platform/dao/COleVariant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;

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
    // The same on levels, telling what moved.
    static BookedParts Take(StockLevels &levels, long long quantity);
    // Moves each part of a booking back by its own amount, neither stock nor on order taken below 0 by
    // it.
    static void Return(StockLevels &levels, const BookedParts &parts);
    // What giving back quantity of a booking of these parts reverses: the part on order first.
    static BookedParts ShareOf(const BookedParts &parts, long long quantity);

    struct Outcome {
        bool booked = false; // some stock changed
        // What a new line holds booked, to be remembered once it is written and has its rowid.
        std::optional<BookedLine> toRemember;
    };
    // The booking of the line with rowid line (-1 for a new line) that was `before` (nothing for a new
    // line) and is now `after` (nothing for a deleted line).
    static Outcome Book(CDaoDatabase &database, const QString &productsTable, std::int64_t line,
                        const std::optional<OrderLine> &before, const std::optional<OrderLine> &after);

    // Gives back the bookings of the lines of linesTable that condition (an SQL condition, with
    // parameters bound as ?1, ?2, ...) selects, before they are deleted, and forgets them. False when
    // no stock changed.
    static bool GiveBack(CDaoDatabase &database, const QString &productsTable, const QString &linesTable,
                         const QString &condition, const std::vector<COleVariant> &parameters = {});

    // The line's product key and quantity as the recordset holds them now (the edit buffer while an
    // edit is in progress); nothing when it has no ProdID or Quantity field or no current record.
    static std::optional<OrderLine> ReadLine(CDaoRecordset &lines);
    // The same as the current row is stored, whatever an edit in progress has set.
    static std::optional<OrderLine> ReadStoredLine(CDaoRecordset &lines);
};
