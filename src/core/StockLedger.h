// What each order line's stock booking took, so that giving the line back reverses exactly that: the
// units that came out of stock and the units that went on order, with the product and quantity they
// were booked for. Kept in the file's own table "MSysZarvoStockBookings" (its "MSys" name keeps it out
// of the table roles), one row per line by the line's rowid, written and removed in the transaction of
// the line's save or delete. The table is made with the first booking, so a file from before it opens
// and works as it did. A line without a row, or whose row no longer matches it (a program that keeps
// none changed it), was booked before anything was remembered.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class CDaoDatabase;

struct OrderLine {
    QString productKey;
    long long quantity = 0;
};

// What a booking moved: the units it took out of stock and the units it put on order.
struct BookedParts {
    long long fromStock = 0;
    long long onOrder = 0;
    BookedParts &operator+=(const BookedParts &other) {
        fromStock += other.fromStock;
        onOrder += other.onOrder;
        return *this;
    }
};

// A line's booking as remembered: the line it was booked for and what it moved.
struct BookedLine {
    OrderLine line;
    BookedParts parts;
};

class StockLedger {
public:
    static constexpr const char *kTable = "MSysZarvoStockBookings";

    // The row kept for the line (by rowid), whatever line it was booked for.
    static std::optional<BookedLine> Find(CDaoDatabase &database, std::int64_t line);
    // Remembers what the line holds booked now, in place of anything kept for its rowid before.
    static void Write(CDaoDatabase &database, std::int64_t line, const BookedLine &booked);
    static void Remove(CDaoDatabase &database, std::int64_t line);

    // The rows kept for the lines of linesTable that condition (parameters bound as ?1, ?2, ...)
    // selects, by the lines' rowids; and the same rows removed.
    static std::map<std::int64_t, BookedLine> Of(CDaoDatabase &database, const QString &linesTable,
                                                 const QString &condition,
                                                 const std::vector<COleVariant> &parameters);
    static void RemoveOf(CDaoDatabase &database, const QString &linesTable, const QString &condition,
                         const std::vector<COleVariant> &parameters);

private:
    static bool Exists(CDaoDatabase &database);
    static QString LinesOf(const QString &linesTable, const QString &condition);
};
