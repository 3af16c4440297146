/*
 * Stores, finds and deletes ledger rows, keyed by the rowid of the order line they belong to.
 * Reads and removals check Exists first and do nothing when the table is absent; Write is the one
 * place that creates it. Of and RemoveOf pick rows through a subquery on the lines table, so both
 * must run before those lines are deleted.
 */
#include "core/StockLedger.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldCatalogue.h"
#include "toolkit/CriteriaBuilder.h"

namespace {

// The order is fixed: ReadRow and Of read by position (0 is LineRowid, 4 is OnOrder), and Write
// binds ?1 to ?5 in the same order.
const QString kColumns = QStringLiteral("LineRowid, ProductKey, Quantity, FromStock, OnOrder");

// Numbers go in as text: the columns' integer affinity stores them as integers, rowids past the range
// of a Long field too.
COleVariant Number(long long value) {
    return COleVariant(QString::number(value), VT_BSTRT);
}

QString Table() {
    return CriteriaBuilder::QuotedName(QLatin1String(StockLedger::kTable));
}

BookedLine ReadRow(const CDaoRecordset &row) {
    BookedLine booked;
    booked.line.productKey = row.GetFieldValue(1).ToString();
    booked.line.quantity = row.GetFieldValue(2).ToLong();
    booked.parts.fromStock = row.GetFieldValue(3).ToLong();
    booked.parts.onOrder = row.GetFieldValue(4).ToLong();
    return booked;
}

} // namespace

// Asks the catalogue for the table's name; an empty answer means it has not been made.
bool StockLedger::Exists(CDaoDatabase &database) {
    return !database.Connection().Catalogue().TableName(QLatin1String(kTable)).isEmpty();
}

// The condition applies to the lines table, and its ?1, ?2 are bound by the statement around it,
// which must therefore use no parameters of its own.
QString StockLedger::LinesOf(const QString &linesTable, const QString &condition) {
    return QStringLiteral("LineRowid IN (SELECT rowid FROM %1 WHERE %2)")
        .arg(CriteriaBuilder::QuotedName(linesTable), condition);
}

std::optional<BookedLine> StockLedger::Find(CDaoDatabase &database, std::int64_t line) {
    if (line < 0 || !Exists(database))
        return std::nullopt;
    CDaoRecordset row(&database);
    row.Open(dbOpenDynaset, QStringLiteral("SELECT %1 FROM %2 WHERE LineRowid = ?1").arg(kColumns, Table()),
             dbReadOnly, {Number(line)});
    if (row.IsEOF())
        return std::nullopt;
    return ReadRow(row);
}

void StockLedger::Write(CDaoDatabase &database, std::int64_t line, const BookedLine &booked) {
    if (!Exists(database))
        database.Execute(QStringLiteral("CREATE TABLE %1 (LineRowid INTEGER PRIMARY KEY, ProductKey TEXT NOT "
                                        "NULL, Quantity INTEGER NOT NULL, FromStock INTEGER NOT NULL, "
                                        "OnOrder INTEGER NOT NULL)")
                             .arg(Table()));
    // LineRowid is the primary key, so OR REPLACE drops the line's earlier row and at most one row
    // stays per line.
    database.Execute(
        QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5)").arg(Table(), kColumns),
        {Number(line), COleVariant(booked.line.productKey, VT_BSTRT), Number(booked.line.quantity),
         Number(booked.parts.fromStock), Number(booked.parts.onOrder)});
}

// A line without a row is no error: the DELETE then matches nothing.
void StockLedger::Remove(CDaoDatabase &database, std::int64_t line) {
    if (Exists(database))
        database.Execute(QStringLiteral("DELETE FROM %1 WHERE LineRowid = ?1").arg(Table()), {Number(line)});
}

std::map<std::int64_t, BookedLine> StockLedger::Of(CDaoDatabase &database, const QString &linesTable,
                                                   const QString &condition,
                                                   const std::vector<COleVariant> &parameters) {
    std::map<std::int64_t, BookedLine> kept;
    if (!Exists(database))
        return kept;
    CDaoRecordset rows(&database);
    rows.Open(
        dbOpenDynaset,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(kColumns, Table(), LinesOf(linesTable, condition)),
        dbReadOnly, parameters);
    // LineRowid is unique, so emplace never meets a key it already has.
    for (; !rows.IsEOF(); rows.MoveNext())
        kept.emplace(rows.GetFieldValue(0).ToLong(), ReadRow(rows));
    return kept;
}

// Given the same condition and parameters as Of, it removes the rows Of returned, provided that
// the lines have not changed in between.
void StockLedger::RemoveOf(CDaoDatabase &database, const QString &linesTable, const QString &condition,
                           const std::vector<COleVariant> &parameters) {
    if (Exists(database))
        database.Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(Table(), LinesOf(linesTable, condition)),
            parameters);
}
