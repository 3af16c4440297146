/*
 * Predicts what the file and the grid should hold after each step, for comparison with what is
 * really there. Two pieces of state carry it: m_stored, the expected contents of the tables, and
 * m_order, the rowids of the form's table in the order last queried. They are refreshed
 * separately, by TakeStored() and Requery(), and a rowid in the order but absent from m_stored
 * counts as a gone row. The constructor reads nothing, so both must run before moves or numbers
 * are asked for. Stock and booking changes touch only m_stored; Differences() then sets it against
 * a fresh ReadFile().
 */
#include "SequenceModel.h"

#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace record_sequence {
namespace {

// Every table a form's save, cascade or booking may write, and the ones beside them that none may.
const char *const kFileTables[] = {"Customers",  "Suppliers", "Products", "OrderDetails", "OrdersReceived",
                                   "Categories", "Employees", "Shippers", kLedger};

// Products' fields: the key, the stock and what is on order.
constexpr int kProdId = 0;
// Positions within Fields, which leaves out the rowid that ReadTable's query puts in front.
constexpr int kInStock = 6;
constexpr int kOnOrder = 7;

// The query must select the rowid first: it becomes the map's key, and the fields after it are
// numbered from 0.
TableRows ReadTable(CDaoDatabase &database, const QString &sql) {
    TableRows rows;
    CDaoRecordset set(&database);
    set.Open(dbOpenDynaset, sql, dbReadOnly);
    for (; !set.IsEOF(); set.MoveNext()) {
        Fields fields;
        for (int i = 1; i < set.GetFieldCount(); ++i)
            fields << set.GetFieldValue(i).ToString();
        rows[set.GetFieldValue(0).ToString().toLongLong()] = fields;
    }
    return rows;
}

} // namespace

// Keeps a reference, so the database must outlive the model.
SequenceModel::SequenceModel(CDaoDatabase &database, QString table, QString ownKey)
    : m_database(database), m_table(std::move(table)), m_ownKey(std::move(ownKey)) {}

FileRows SequenceModel::ReadFile() const {
    FileRows file;
    for (const char *table : kFileTables) {
        const QString name = QLatin1String(table);
        // The empty entry also keeps BookingOf() from throwing, as it looks the ledger up with
        // at().
        if (m_database.Connection().Catalogue().TableName(name).isEmpty())
            file[name]; // a ledger not made yet holds no booking
        else
            file[name] = ReadTable(m_database, QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(name));
    }
    return file;
}

std::vector<std::int64_t> SequenceModel::ReadOrder() const {
    QString sql = QStringLiteral("SELECT rowid FROM \"%1\"").arg(m_table);
    if (!m_condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_condition;
    // Condition and sort are appended as SQL after arg() has run, so a percent sign in a LIKE
    // pattern is not taken for a place marker.
    sql += QStringLiteral(" ORDER BY ") + (m_orderBy.isEmpty() ? QStringLiteral("rowid") : m_orderBy);
    std::vector<std::int64_t> order;
    CDaoRecordset set(&m_database);
    set.Open(dbOpenDynaset, sql, dbReadOnly);
    for (; !set.IsEOF(); set.MoveNext())
        order.push_back(set.GetFieldValue(0).ToString().toLongLong());
    return order;
}

// Leaves m_stored alone: a row inserted since the last TakeStored() joins the order but counts as
// gone until that is called again.
void SequenceModel::Requery() {
    m_order = ReadOrder();
}

// Overwrites every expected change not yet compared. m_order is left as it was, which is how rows
// deleted by others remain in it as gone.
void SequenceModel::TakeStored() {
    m_stored = ReadFile();
    m_ownKeys.clear();
    CDaoRecordset set(&m_database);
    set.Open(dbOpenDynaset, QStringLiteral("SELECT rowid, %1 FROM \"%2\"").arg(m_ownKey, m_table),
             dbReadOnly);
    for (; !set.IsEOF(); set.MoveNext())
        m_ownKeys[set.GetFieldValue(0).ToString().toLongLong()] = set.GetFieldValue(1).ToString();
}

std::optional<std::int64_t> SequenceModel::AdoptNewRow() {
    const TableRows stored = ReadFile().at(m_table);
    std::optional<std::int64_t> added;
    for (const auto &[rowid, fields] : stored) {
        if (m_stored[m_table].count(rowid))
            continue;
        // A second unknown row makes the choice ambiguous, so it gives up before anything in the
        // model has changed.
        if (added)
            return std::nullopt;
        added = rowid;
    }
    if (!added)
        return std::nullopt;
    // Only this row is taken over. Changes the same save made to other rows or tables stay out of
    // the expectation and still show up in Differences().
    m_stored[m_table][*added] = stored.at(*added);
    CDaoRecordset set(&m_database);
    set.Open(dbOpenDynaset,
             QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = %3").arg(m_ownKey, m_table).arg(*added),
             dbReadOnly);
    if (!set.IsEOF())
        m_ownKeys[*added] = set.GetFieldValue(0).ToString();
    // A rowid freed by another user's delete and taken again is the new record's alone.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), *added), m_order.end());
    m_order.push_back(*added);
    return added;
}

const TableRows &SequenceModel::Rows() const {
    return m_stored.at(m_table);
}

QString SequenceModel::OwnKeyOf(std::int64_t rowid) const {
    const auto found = m_ownKeys.find(rowid);
    // The Alive() test matters because a row erased through Stored() leaves its key behind in
    // m_ownKeys.
    return found == m_ownKeys.end() || !Alive(rowid) ? QString() : found->second;
}

// The key is compared as well, so a rowid taken again by a different record does not pass for the
// old one.
bool SequenceModel::Exists(const RecordKey &record) const {
    return record.rowid != RecordKey::kNone && Alive(record.rowid) && OwnKeyOf(record.rowid) == record.ownKey;
}

std::vector<std::int64_t> SequenceModel::Live() const {
    std::vector<std::int64_t> live;
    for (const std::int64_t rowid : m_order)
        if (Alive(rowid))
            live.push_back(rowid);
    return live;
}

std::optional<std::int64_t> SequenceModel::Neighbour(std::int64_t rowid, int direction) const {
    const auto at = std::find(m_order.begin(), m_order.end(), rowid);
    if (at == m_order.end())
        return std::nullopt;
    // Starts from rowid's place even when that row is gone. With 20 gone from 10, 20, 30, the
    // neighbour of 10 going forward is 30. The index is signed so that stepping back from 0 ends
    // the loop, and direction must not be 0 or a gone row would never be left.
    for (long i = long(at - m_order.begin()) + direction; i >= 0 && i < long(m_order.size()); i += direction)
        if (Alive(m_order[size_t(i)]))
            return m_order[size_t(i)];
    return std::nullopt;
}

std::optional<std::int64_t> SequenceModel::PlaceOf(std::int64_t rowid) const {
    // Another user's record in its rowid is the record at its place.
    if (Alive(rowid) && std::find(m_order.begin(), m_order.end(), rowid) != m_order.end())
        return rowid;
    if (const auto after = Neighbour(rowid, +1))
        return after;
    if (const auto before = Neighbour(rowid, -1))
        return before;
    // Reached with live rows left only when rowid is not in the order at all; the first live row
    // then stands in.
    const std::vector<std::int64_t> live = Live();
    return live.empty() ? std::nullopt : std::optional(live.front());
}

std::optional<std::int64_t> SequenceModel::PagedFrom(std::int64_t rowid, int count) const {
    // A gone start is a place to count from but not a result, hence two variables: with no live
    // row that way, or a count of 0, nothing is returned. With 3 gone from 1 to 5, two places on
    // from 1 is 4, and ten places on stops at 5.
    std::optional<std::int64_t> at = Alive(rowid) ? std::optional(rowid) : std::nullopt;
    std::int64_t from = rowid;
    for (int i = 0; i < std::abs(count); ++i) {
        const auto next = Neighbour(from, count > 0 ? +1 : -1);
        if (!next)
            break;
        at = from = *next;
    }
    return at;
}

// With 20 gone from 10, 20, 30, 40, the row 40 has two live rows and one gone above it, giving 3
// to 4. A rowid not in the order is numbered as if it came after the last.
std::pair<int, int> SequenceModel::NumberRange(std::int64_t rowid) const {
    int live = 0, gone = 0;
    for (const std::int64_t above : m_order) {
        if (above == rowid)
            break;
        ++(Alive(above) ? live : gone);
    }
    return {live + 1, live + gone + 1};
}

// Counts the whole order as lying above the blank row: three live rows and one gone give 4 to 5.
std::pair<int, int> SequenceModel::NewRowNumberRange() const {
    const int live = int(Live().size());
    return {live + 1, int(m_order.size()) + 1};
}

// An unknown product reads as zero stock, and SetStock() on it writes nothing.
Stock SequenceModel::StockOf(const QString &product) const {
    for (const auto &[rowid, fields] : m_stored.at(QLatin1String(kProducts)))
        if (fields[kProdId] == product)
            return {fields[kInStock].toLongLong(), fields[kOnOrder].toLongLong()};
    return {};
}

void SequenceModel::SetStock(const QString &product, Stock stock) {
    for (auto &[rowid, fields] : m_stored[QLatin1String(kProducts)])
        if (fields[kProdId] == product) {
            fields[kInStock] = QString::number(stock.inStock);
            fields[kOnOrder] = QString::number(stock.onOrder);
        }
}

std::optional<Booking> SequenceModel::BookingOf(std::int64_t line) const {
    const TableRows &ledger = m_stored.at(QLatin1String(kLedger));
    const auto found = ledger.find(line);
    if (found == ledger.end())
        return std::nullopt;
    const Fields &f = found->second;
    // The positions mirror what SetBooking() writes; field 0 repeats the line number that is also
    // the rowid.
    return Booking{f[1], f[2].toLongLong(), f[3].toLongLong(), f[4].toLongLong()};
}

void SequenceModel::SetBooking(std::int64_t line, const std::optional<Booking> &booking) {
    TableRows &ledger = m_stored[QLatin1String(kLedger)];
    if (!booking) {
        ledger.erase(line);
        return;
    }
    ledger[line] = Fields{QString::number(line), booking->product, QString::number(booking->quantity),
                          QString::number(booking->fromStock), QString::number(booking->onOrder)};
}

// What an order of quantity does to a product's stock (back to it when negative): taken from stock as
// far as it goes, the rest put on order; given back off what is on order first.
Stock SequenceModel::Apply(Stock stock, long long quantity) {
    if (quantity < 0) {
        const long long back = -quantity;
        // Capped at what is on order, and at nothing when that is negative. Giving 4 back to 5 in
        // stock and 3 on order clears the 3 and puts 1 in stock: 6 and 0.
        const long long offOrder = std::min(back, std::max(stock.onOrder, 0LL));
        return {stock.inStock + back - offOrder, stock.onOrder - offOrder};
    }
    const long long left = stock.inStock - quantity;
    // Taking 8 from 5 in stock leaves -3, so stock becomes 0 and 3 more go on order.
    return left < 0 ? Stock{0, stock.onOrder - left} : Stock{left, stock.onOrder};
}

// Subtracts without taking a value below zero, and leaves one already negative as it is: 5 less 8
// gives 0, -2 less 3 stays -2. A negative amount is added in full, so 5 less -3 gives 8.
long long SequenceModel::TakeOff(long long value, long long added) {
    if (added <= 0)
        return value - added;
    return value - std::min(added, std::max(value, 0LL));
}

void SequenceModel::BookQuantityChange(std::int64_t line, const QString &product, long long before,
                                       long long after) {
    if (before == after)
        return;
    const std::optional<Booking> kept = BookingOf(line);
    const bool remembered = kept && kept->product == product && kept->quantity == before;
    Stock stock = StockOf(product);
    // A booking for another product or quantity no longer describes this line, so it is dropped
    // and the plain difference is applied to the product.
    if (!remembered) {
        SetBooking(line, std::nullopt);
        SetStock(product, Apply(stock, after - before));
        return;
    }
    Booking booking = *kept;
    if (after > before) {
        const Stock next = Apply(stock, after - before);
        // The booking grows by what really moved. With 5 in stock and a booking of 2 from stock,
        // going from 2 to 10 takes the 5 and orders 3, so the booking holds 7 from stock and 3 on
        // order.
        booking.fromStock += stock.inStock - next.inStock;
        booking.onOrder += next.onOrder - stock.onOrder;
        stock = next;
    } else {
        const long long back = before - after;
        // Limited by this line's own part on order, not the product's total as in Apply(). Going
        // from that 10 down to 6 gives back 4: 3 come off order and 1 returns to stock.
        const long long offOrder = std::min(back, std::max(booking.onOrder, 0LL));
        stock.onOrder = TakeOff(stock.onOrder, offOrder);
        stock.inStock = TakeOff(stock.inStock, -(back - offOrder));
        booking.fromStock -= back - offOrder;
        booking.onOrder -= offOrder;
    }
    booking.quantity = after;
    SetStock(product, stock);
    SetBooking(line, booking);
}

// The lines must still be in Rows(), since at() throws otherwise, so call this before erasing
// them. Amounts are summed per product first, so the limits at zero apply once to each total.
void SequenceModel::GiveBack(const std::vector<std::int64_t> &lines, int productField, int quantityField) {
    std::map<QString, Booking> remembered;
    std::map<QString, long long> older;
    for (const std::int64_t line : lines) {
        const Fields &fields = Rows().at(line);
        const QString product = fields[productField];
        const long long quantity = fields[quantityField].toLongLong();
        const std::optional<Booking> kept = BookingOf(line);
        if (kept && kept->product == product && kept->quantity == quantity) {
            remembered[product].fromStock += kept->fromStock;
            remembered[product].onOrder += kept->onOrder;
        } else {
            older[product] += quantity;
        }
        // Dropped whether or not it matched. A line listed twice would find no booking the second
        // time and be counted again under the older rule.
        SetBooking(line, std::nullopt);
    }
    // Products with nothing to give back are left out, because SetStock() rewrites the fields as
    // numbers and would turn an empty text into 0, which Differences() would report.
    std::set<QString> products;
    for (const auto &[product, parts] : remembered)
        if (parts.fromStock != 0 || parts.onOrder != 0)
            products.insert(product);
    for (const auto &[product, quantity] : older)
        if (quantity != 0)
            products.insert(product);
    for (const QString &product : products) {
        Stock stock = StockOf(product);
        // The remembered parts must go first, as the older rule works on what they leave on order.
        // From 2 in stock and 5 on order, parts of 1 and 3 give 3 and 2, and an older 4 then gives
        // 5 and 0; the other way round would end at 3 and 0.
        if (const auto parts = remembered.find(product); parts != remembered.end()) {
            stock.onOrder = TakeOff(stock.onOrder, parts->second.onOrder);
            stock.inStock = TakeOff(stock.inStock, -parts->second.fromStock);
        }
        if (const auto quantity = older.find(product); quantity != older.end() && quantity->second != 0)
            stock = Apply(stock, -quantity->second);
        SetStock(product, stock);
    }
}

std::string SequenceModel::Differences(const FileRows &expected, const FileRows &stored) {
    std::ostringstream out;
    // Walks the stored side's tables, so a table found only in expected is not compared. One
    // missing from expected counts as empty, and each of its stored rows is reported.
    for (const auto &[table, rows] : stored) {
        const auto want = expected.find(table);
        const TableRows none;
        const TableRows &wanted = want == expected.end() ? none : want->second;
        // The union of both sides' rowids, so that a row missing from either one is reported, in
        // rowid order.
        std::set<std::int64_t> rowids;
        for (const auto &row : rows)
            rowids.insert(row.first);
        for (const auto &row : wanted)
            rowids.insert(row.first);
        for (const std::int64_t rowid : rowids) {
            const auto is = rows.find(rowid);
            const auto should = wanted.find(rowid);
            const QString isText =
                is == rows.end() ? QStringLiteral("(none)") : is->second.join(QLatin1Char('|'));
            const QString shouldText =
                should == wanted.end() ? QStringLiteral("(none)") : should->second.join(QLatin1Char('|'));
            // Rows are compared as joined text, so equal numbers written differently count as a
            // difference.
            if (isText != shouldText)
                out << table.toStdString() << " rowid " << rowid << ": stored " << isText.toStdString()
                    << ", expected " << shouldText.toStdString() << "\n";
        }
    }
    return out.str();
}

} // namespace record_sequence
