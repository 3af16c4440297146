// What a clerk's steps on one table form should do, worked out apart from the program: the model keeps
// its own list of the form's rows in the grid's order, read with its own SQL and then kept by its own
// bookkeeping, and what every table of the file holds. It never asks the grid, the recordset or its
// keyset anything.
//
// The rules it predicts by:
// - The grid's order is the form table's rows as its query gives them (rowid order, or the sort asked
//   for), read when the form opens and again whenever the grid re-queries (its own delete, a search, a
//   sort, a block delete). Rows another user inserts after that read do not join it (a dynaset keeps its
//   keyset); rows another user deletes stay in it, gone, and every move passes over them. A rowid
//   another user reused holds a new record at the old one's place: a move onto it lands on that record.
// - The current record is a rowid and the table's own key; it is gone when that rowid is no longer
//   stored with that key. A move from a record gone goes to its neighbour in the order as kept; where
//   the grid leaves a gone record for one that is there, it goes to the record after it, else the one
//   before (its place in the order).
// - The number in the title (and in the save question) is the record's place in the keyset the grid
//   read: rows another user deleted above it still count until the grid passes over them, which the
//   model cannot see, so it takes any number from the live rows above plus one to that plus every gone
//   row above. This is the rule the engine this one replaces used (the grid's keyset as it stands).
// - A page moves the page's last row in records (Page Down to the record that many on, clamped to the
//   last), the thumb dragged to place p lands on the record at that place (with gone rows above, any of
//   the places they may still take).
// - A save that writes onto a record another user deleted writes nothing and tells "The record has been
//   deleted by another user."; onto one another user changed since its row showed it, writes nothing and
//   tells the change (what was typed stays pending; saved again it goes over the stored values).
// - A save of an order line's Quantity books the difference in Products' stock, by the line's
//   remembered booking where the ledger holds one for that product and quantity, else by the older rule;
//   a line deleted gives its booking back the same way. A save of a supplier's name carries it into the
//   Products rows of that supplier that hold another copy.
#pragma once

#include "platform/dao/CDaoDatabase.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace record_sequence {

using Fields = QStringList;                       // one row as stored, field by field
using TableRows = std::map<std::int64_t, Fields>; // by rowid
using FileRows = std::map<QString, TableRows>;    // every table of the file

// A record: its rowid (any number: another user's row may take one below the first) and own key.
struct RecordKey {
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    std::int64_t rowid = kNone;
    QString ownKey;
    bool operator==(const RecordKey &) const = default;
};

// Stock as Products keeps it, and an order line's booking as the ledger remembers it.
struct Stock {
    long long inStock = 0;
    long long onOrder = 0;
};
struct Booking {
    QString product;
    long long quantity = 0;
    long long fromStock = 0;
    long long onOrder = 0;
};

class SequenceModel {
public:
    SequenceModel(CDaoDatabase &database, QString table, QString ownKey);

    // Reads of the file, with the model's own SQL.
    FileRows ReadFile() const;
    std::vector<std::int64_t> ReadOrder() const;

    // The grid read its rows again (opening, a search, a sort, its own delete).
    void Requery();
    void SetSearch(QString condition) { m_condition = std::move(condition); }
    void SetSort(QString orderBy) { m_orderBy = std::move(orderBy); }
    bool Searching() const { return !m_condition.isEmpty(); }
    bool Sorted() const { return !m_orderBy.isEmpty(); }
    // What is stored now becomes what the model expects (after another user's statements).
    void TakeStored();

    const FileRows &Stored() const { return m_stored; }
    FileRows &Stored() { return m_stored; }
    const TableRows &Rows() const;
    const std::vector<std::int64_t> &Order() const { return m_order; }
    QString OwnKeyOf(std::int64_t rowid) const;
    bool Alive(std::int64_t rowid) const { return Rows().count(rowid) > 0; }
    bool Exists(const RecordKey &record) const;
    RecordKey RecordAt(std::int64_t rowid) const { return {rowid, OwnKeyOf(rowid)}; }

    // The rows of the order that are there, in order.
    std::vector<std::int64_t> Live() const;
    // The live neighbour of rowid in the order; none at the end.
    std::optional<std::int64_t> Neighbour(std::int64_t rowid, int direction) const;
    // The record a grid leaving the gone rowid stands on: the one after it, else the one before.
    std::optional<std::int64_t> PlaceOf(std::int64_t rowid) const;
    // The record count places on from rowid (negative: back), clamped to the ends.
    std::optional<std::int64_t> PagedFrom(std::int64_t rowid, int count) const;
    // The title's number for rowid: from the first to the second, inclusive.
    std::pair<int, int> NumberRange(std::int64_t rowid) const;
    // The number of the blank row of a new record.
    std::pair<int, int> NewRowNumberRange() const;

    // The one row of the form's table stored and not expected, read in and appended to the order as a
    // dynaset appends a record it added; none when there is not exactly one.
    std::optional<std::int64_t> AdoptNewRow();

    // Stock rules, on the expected file.
    Stock StockOf(const QString &product) const;
    void SetStock(const QString &product, Stock stock);
    std::optional<Booking> BookingOf(std::int64_t line) const;
    void SetBooking(std::int64_t line, const std::optional<Booking> &booking);
    // A line's quantity from before to after, same product.
    void BookQuantityChange(std::int64_t line, const QString &product, long long before, long long after);
    // Lines deleted: their bookings go back, remembered parts first, then the older rule.
    void GiveBack(const std::vector<std::int64_t> &lines, int productField, int quantityField);

    // Where what is stored differs from what is expected; empty when nothing does.
    static std::string Differences(const FileRows &expected, const FileRows &stored);

    CDaoDatabase &Database() const { return m_database; }
    const QString &Table() const { return m_table; }

private:
    static Stock Apply(Stock stock, long long quantity);
    static long long TakeOff(long long value, long long added);

    CDaoDatabase &m_database;
    QString m_table;
    QString m_ownKey;
    QString m_condition;
    QString m_orderBy;
    std::vector<std::int64_t> m_order;
    FileRows m_stored;
    std::map<std::int64_t, QString> m_ownKeys;
};

inline constexpr char kProducts[] = "Products";
inline constexpr char kLedger[] = "MSysZarvoStockBookings";

} // namespace record_sequence
