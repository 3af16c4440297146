/*
 * Moves order quantities between a product's stock and on-order counts and keeps the ledger in
 * step. Apply, Take, Return and ShareOf work on the counts alone; ChangeStock loads a product's
 * two counts, runs such a step on them and writes both back. Book handles a single line by
 * comparing its state before and after, and GiveBack handles a set of lines summed by product.
 * Both use the ledger's parts only when the row still matches the line's product and quantity, and
 * otherwise fall back to Apply.
 */
#include "core/StockBooking.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldType.h"
#include "toolkit/DisplayNumber.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ValueText.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

const QString kProductKey = QStringLiteral("ProdID");
const QString kQuantity = QStringLiteral("Quantity");
const QString kInStock = QStringLiteral("UnitsInStock");
const QString kOnOrder = QStringLiteral("UnitsOnOrder");

QString StockFieldName(CDaoRecordset &products, int field) {
    CDaoFieldInfo info;
    products.GetFieldInfo(field, info, AFX_DAO_PRIMARY_INFO);
    return info.m_strName;
}

// A stock count as the product holds it. Text another program stored in the number field stops the
// booking with its reason, never taken for 0.
long long StoredCount(CDaoRecordset &products, int field, const QString &productKey) {
    const COleVariant value = products.GetFieldValue(field);
    if (value.vt == VT_BSTR)
        throw CDaoException(
            QStringLiteral("The %1 of product %2 is not a number (\"%3\"), so its stock cannot "
                           "be booked. Correct it in the Products form first.")
                .arg(StockFieldName(products, field), productKey, value.ToString()),
            daoErrConversion);
    return ParseDisplayInteger(GetFieldDisplayText(&products, field));
}

bool HasProductKey(CDaoDatabase &database, const QString &table) {
    const std::vector<CDaoFieldInfo> fields = database.Connection().Catalogue().Fields(table);
    return std::any_of(fields.begin(), fields.end(), [](const CDaoFieldInfo &field) {
        return field.m_strName.compare(kProductKey, Qt::CaseInsensitive) == 0;
    });
}

QString StoredText(CDaoRecordset &set, int field) {
    const COleVariant value = set.GetStoredFieldValue(field);
    return value.IsNull() ? QString() : FormatVariant(value);
}

std::optional<OrderLine> ReadLineWith(CDaoRecordset &lines, QString (*text)(CDaoRecordset &, int)) {
    const int quantityField = FindFieldIndex(&lines, kQuantity, false);
    const int keyField = FindFieldIndex(&lines, kProductKey, false);
    // With no edit in progress, a negative position means there is no current row to read; during
    // an edit or add the position is not asked for.
    if (quantityField < 0 || keyField < 0 ||
        (lines.GetEditMode() == dbEditNone && lines.GetAbsolutePosition() < 0))
        return std::nullopt;
    OrderLine line;
    line.productKey = text(lines, keyField);
    line.quantity = ParseDisplayInteger(text(lines, quantityField));
    return line;
}

// Changes the stock of the product found by its key (bound) through change; false, with nothing
// written, when there is no such product or it keeps no stock.
bool ChangeStock(CDaoDatabase &database, const QString &productsTable, const QString &productKey,
                 const std::function<void(StockLevels &)> &change) {
    if (productKey.isEmpty() || !HasProductKey(database, productsTable))
        return false;
    CDaoRecordset products(&database);
    products.Open(
        dbOpenDynaset,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1")
            .arg(FieldType::QuoteIdentifier(productsTable), FieldType::QuoteIdentifier(kProductKey)),
        0, {COleVariant::FromString(productKey)});
    const int stockField = FindFieldIndex(&products, kInStock, false);
    const int onOrderField = FindFieldIndex(&products, kOnOrder, false);
    // change has not run at this point, so whatever a caller's lambda would fill in is still
    // untouched when false is returned.
    if (products.IsEOF() || stockField < 0 || onOrderField < 0)
        return false;
    // Both counts are read before change runs, so a count that is text throws before anything is
    // edited.
    StockLevels levels{StoredCount(products, stockField, productKey),
                       StoredCount(products, onOrderField, productKey)};
    change(levels);
    products.Edit();
    products.SetFieldValue(stockField, COleVariant(QString::number(levels.inStock), VT_BSTRT));
    products.SetFieldValue(onOrderField, COleVariant(QString::number(levels.onOrder), VT_BSTRT));
    products.Update();
    return true;
}

// A value less what a booking added to it, never taken below 0 by that.
long long TakeOff(long long value, long long added) {
    if (added <= 0)
        return value - added;
    return value - std::min(added, std::max(value, 0LL));
}

// The rowid alone is not enough: product key and quantity must both equal the line's, or the
// remembered parts describe some other state of it.
bool IsBookingOf(const BookedLine &booked, const OrderLine &line) {
    return booked.line.productKey == line.productKey && booked.line.quantity == line.quantity;
}

// A line without a booking remembered for it gives back by the older rule.
void GiveBackLine(StockLevels &levels, const std::optional<BookedParts> &remembered, long long quantity) {
    if (remembered)
        StockBooking::Return(levels, *remembered);
    else
        levels = StockBooking::Apply(levels, -quantity);
}

} // namespace

StockLevels StockBooking::Apply(StockLevels levels, long long quantity) {
    // Giving 10 back with 0 in stock and 4 on order takes 4 off order and puts 6 into stock.
    if (quantity < 0) {
        const long long back = -quantity;
        const long long offOrder = std::min(back, std::max(levels.onOrder, 0LL));
        levels.onOrder -= offOrder;
        levels.inStock += back - offOrder;
        return levels;
    }
    // Taking 10 with 6 in stock leaves -4, which becomes 4 more on order and a stock of 0.
    long long stock = levels.inStock - quantity;
    if (stock < 0) {
        levels.onOrder += -stock;
        stock = 0;
    }
    levels.inStock = stock;
    return levels;
}

// Measures the parts by comparing the counts before and after, so they add up to quantity. A stock
// of -3 with quantity 2 ends at 0 with 5 more on order, giving parts of -3 and 5.
BookedParts StockBooking::Take(StockLevels &levels, long long quantity) {
    const StockLevels before = levels;
    levels = Apply(levels, quantity);
    return {before.inStock - levels.inStock, levels.onOrder - before.onOrder};
}

void StockBooking::Return(StockLevels &levels, const BookedParts &parts) {
    levels.onOrder = TakeOff(levels.onOrder, parts.onOrder);
    // fromStock is what stock lost, so its sign is turned: 6 from stock becomes an added of -6,
    // and TakeOff raises the stock by 6.
    levels.inStock = TakeOff(levels.inStock, -parts.fromStock);
}

BookedParts StockBooking::ShareOf(const BookedParts &parts, long long quantity) {
    // For parts of 6 from stock and 4 on order, giving back 3 yields 0 and 3, and giving back 7
    // yields 3 and 4.
    const long long offOrder = std::min(quantity, std::max(parts.onOrder, 0LL));
    return {quantity - offOrder, offOrder};
}

std::optional<OrderLine> StockBooking::ReadLine(CDaoRecordset &lines) {
    return ReadLineWith(lines,
                        [](CDaoRecordset &set, int field) { return GetFieldDisplayText(&set, field); });
}

std::optional<OrderLine> StockBooking::ReadStoredLine(CDaoRecordset &lines) {
    if (lines.GetEditMode() == dbEditAdd)
        return std::nullopt;
    return ReadLineWith(lines, StoredText);
}

StockBooking::Outcome StockBooking::Book(CDaoDatabase &database, const QString &productsTable,
                                         std::int64_t line, const std::optional<OrderLine> &before,
                                         const std::optional<OrderLine> &after) {
    const std::optional<BookedLine> kept =
        before && line >= 0 ? StockLedger::Find(database, line) : std::nullopt;
    const std::optional<BookedParts> remembered =
        kept && IsBookingOf(*kept, *before) ? std::optional(kept->parts) : std::nullopt;
    Outcome outcome;
    if (before && after && before->productKey == after->productKey) {
        const long long change = after->quantity - before->quantity;
        // An unchanged quantity leaves both the product and the ledger row alone.
        if (change == 0)
            return outcome;
        if (!remembered) {
            // Booked before anything was remembered: the change goes by the older rule, and a row kept
            // for another booking of the line goes.
            if (kept)
                StockLedger::Remove(database, line);
            outcome.booked = ChangeStock(database, productsTable, after->productKey,
                                         [&](StockLevels &levels) { levels = Apply(levels, change); });
            return outcome;
        }
        BookedParts parts = *remembered;
        outcome.booked = ChangeStock(database, productsTable, after->productKey, [&](StockLevels &levels) {
            if (change > 0) {
                parts += Take(levels, change);
                return;
            }
            // A booking of 10 with parts 6 and 4, cut to 7, gives a share of 0 and 3: on order
            // drops by 3 and the parts kept become 6 and 1, which add up to the new quantity.
            const BookedParts share = ShareOf(parts, -change);
            Return(levels, share);
            parts.fromStock -= share.fromStock;
            parts.onOrder -= share.onOrder;
        });
        // The row carries the new quantity, so that IsBookingOf matches at the next save. If the
        // product is gone or keeps no stock, nothing was changed and the row is dropped.
        if (outcome.booked)
            StockLedger::Write(database, line, {*after, parts});
        else
            StockLedger::Remove(database, line);
        return outcome;
    }
    // Reached for a new or deleted line, or one moved to another product. The old product gets its
    // units back before the new one is booked.
    if (before)
        outcome.booked = ChangeStock(database, productsTable, before->productKey, [&](StockLevels &levels) {
            GiveBackLine(levels, remembered, before->quantity);
        });
    std::optional<BookedLine> booked;
    if (after) {
        BookedParts parts;
        // parts is filled only when ChangeStock finds a product that keeps stock; otherwise booked
        // stays empty and the line gets no ledger row.
        if (ChangeStock(database, productsTable, after->productKey,
                        [&](StockLevels &levels) { parts = Take(levels, after->quantity); })) {
            outcome.booked = true;
            booked = BookedLine{*after, parts};
        }
    }
    // Without a rowid the ledger has no key to write under, so the booking goes back to the
    // caller. When the line was deleted or its new product keeps no stock, the old row is removed.
    if (line < 0)
        outcome.toRemember = booked;
    else if (booked)
        StockLedger::Write(database, line, *booked);
    else if (kept)
        StockLedger::Remove(database, line);
    return outcome;
}

bool StockBooking::GiveBack(CDaoDatabase &database, const QString &productsTable, const QString &linesTable,
                            const QString &condition, const std::vector<COleVariant> &parameters) {
    const std::map<std::int64_t, BookedLine> kept =
        StockLedger::Of(database, linesTable, condition, parameters);
    // Lines are summed by product, so each product is edited at most once however many lines name
    // it.
    std::map<QString, BookedParts> remembered;
    std::map<QString, long long> older;
    {
        CDaoRecordset lines(&database);
        lines.Open(dbOpenDynaset,
                   QStringLiteral("SELECT * FROM %1 WHERE %2")
                       .arg(FieldType::QuoteIdentifier(linesTable), condition),
                   0, parameters);
        for (; !lines.IsEOF(); lines.MoveNext()) {
            const std::optional<OrderLine> line = ReadLine(lines);
            if (!line)
                continue;
            // The bookmark serves as the line's rowid, which is the key of kept.
            const auto booking = kept.find(lines.GetBookmark());
            if (booking != kept.end() && IsBookingOf(booking->second, *line))
                remembered[line->productKey] += booking->second.parts;
            else
                older[line->productKey] += line->quantity;
        }
    }
    // Products whose sums are all 0 are left out, so they are not rewritten with the same counts.
    std::set<QString> products;
    for (const auto &[product, parts] : remembered)
        if (parts.fromStock != 0 || parts.onOrder != 0)
            products.insert(product);
    for (const auto &[product, quantity] : older)
        if (quantity != 0)
            products.insert(product);
    bool booked = false;
    // The remembered parts go back first, exactly; then the older lines by their rule.
    for (const QString &product : products)
        booked = ChangeStock(database, productsTable, product,
                             [&](StockLevels &levels) {
                                 if (const auto parts = remembered.find(product); parts != remembered.end())
                                     Return(levels, parts->second);
                                 if (const auto quantity = older.find(product);
                                     quantity != older.end() && quantity->second != 0)
                                     levels = Apply(levels, -quantity->second);
                             }) ||
                 booked;
    // Ledger rows go even for products that were not found or keep no stock.
    StockLedger::RemoveOf(database, linesTable, condition, parameters);
    return booked;
}
