#include "platform/dao/CDaoRecordset.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldInfoLevels.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/FieldValue.h"
#include "platform/dao/RecordWriter.h"
#include "platform/dao/RowReader.h"
#include "platform/dao/SelectQuery.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

struct Column {
    CDaoFieldInfo info;
    int tableField = -1;
    bool updatable = false;
};

[[noreturn]] void ThrowNoCurrentRecord() {
    throw CDaoException(QStringLiteral("No current record."), daoErrNoCurrentRecord);
}

// "?1,?2,...": the places of the read-ahead batch's rowids, the same for every set, made once, where
// every open of a set (the stock booking opens one for each line saved) formatted them anew.
const QString &BatchPlaces() {
    static const QString places = [] {
        QStringList list;
        for (long i = 1; i <= RowReader::kReadAhead; ++i)
            list << QStringLiteral("?%1").arg(i);
        return list.join(QLatin1Char(','));
    }();
    return places;
}

// The rows as one JSON list, bound as one parameter however many there are.
template <class Rows> QString RowidList(const Rows &rowids) {
    QString list = QStringLiteral("[");
    list.reserve(qsizetype(rowids.size()) * 8 + 2);
    for (const std::int64_t rowid : rowids)
        list += QString::number(rowid) + QLatin1Char(',');
    if (!rowids.empty())
        list.chop(1);
    return list + QLatin1Char(']');
}

} // namespace

struct CDaoRecordset::Impl {
    DaoConnection *connection = nullptr;
    QString sql;
    SelectQuery query;
    bool readOnly = false;
    std::optional<RecordWriter> writer;
    std::vector<Column> columns;
    SqliteStatement keysetStatement;
    bool keysetScans = true;
    // The fields the keyset reads with the rowids, as given and quoted and joined, and each row's print
    // of them as the keyset read it, by rowid.
    QStringList keyFieldNames;
    QString keyFields;
    int keyFieldCount = 0;
    std::vector<std::pair<std::int64_t, std::uint64_t>> keysRead;
    std::vector<COleVariant> parameters;
    // The rows the recordset was opened on, when they were given rather than queried.
    std::optional<std::vector<std::int64_t>> givenRows;
    RowReader reader;
    Keyset keyset;
    long position = -1;
    // After Delete the position names the gap the row left until the next move.
    bool currentGone = false;
    // The current row. While the recordset only moves and reads it stands in the reader's window, so
    // that a walk copies no values; `row` holds it once the window may change under it.
    std::optional<WindowRow> rowInWindow;
    std::vector<COleVariant> row;
    int editMode = dbEditNone;
    std::vector<COleVariant> buffer;
    std::vector<bool> dirty;
    // What the data and the designs stood at just before the row the edit holds was read.
    DataStamp editStamp;
    std::uint64_t editGeneration = 0;
    long positionBeforeAdd = -1;
    // The last rows passed over gone and the places they left, so that a caller holding the key of one
    // still finds the gap between its neighbours.
    struct PassedRow {
        std::int64_t rowid;
        long at;
    };
    static constexpr size_t kPassedKept = 64;
    std::vector<PassedRow> passed;
    // Rows added through this recordset, which a rollback may take away again.
    std::vector<std::int64_t> added;
    std::int64_t lastModified = -1;

    long Count() const { return long(keyset.size()); }
    bool HasCurrent() const { return !currentGone && position >= 0 && position < Count(); }

    COleVariant RowValue(int index) const {
        return rowInWindow ? rowInWindow->Value(index) : row[size_t(index)];
    }

    // Takes the current row out of the reader's window before anything may change the window.
    void KeepRow() {
        if (rowInWindow)
            rowInWindow->ValuesInto(row);
        rowInWindow.reset();
    }

    void ForgetWindow() {
        KeepRow();
        reader.Forget();
    }

    // The row that was current belongs to the keyset given up: it is dropped, not kept out of the
    // window, and there is no current record until the recordset lands on one of the new keyset.
    void TakeKeyset() {
        rowInWindow.reset();
        row.clear();
        position = -1;
        currentGone = false;
        reader.Forget();
        keyset.clear();
        keyset.shrink_to_fit();
        keysRead.clear();
        passed.clear();
        if (givenRows) {
            TakeGivenRows();
            return;
        }
        keysetStatement.Reset();
        FieldValue::BindAll(keysetStatement, parameters);
        // A lookup by key stays on the map like the rows read after it: leaving the map costs more
        // than the lookup, which the grid that follows another's current row makes on every move.
        std::optional<DaoConnection::ScanReads> scan;
        const std::int64_t lastScanSteps = keysetStatement.TakeScanStepsPerRun();
        if (keysetScans && (lastScanSteps < 0 || lastScanSteps > DaoConnection::ScanReads::kMappedScanRows))
            scan.emplace(*connection);
        while (keysetStatement.Step()) {
            const std::int64_t rowid = keysetStatement.ColumnInt64(0);
            keyset.push_back(rowid);
            if (keyFieldCount > 0)
                keysRead.emplace_back(rowid, keysetStatement.ColumnsPrint(1, keyFieldCount));
        }
        keysetStatement.Reset();
        if (!std::is_sorted(keysRead.begin(), keysRead.end()))
            std::sort(keysRead.begin(), keysRead.end());
    }

    // The given rows in their order; with a rank statement, the rows it ranks (those still stored) by
    // their rank, rows ranked alike keeping their order. Without one a row gone is passed over when read.
    void TakeGivenRows() {
        if (!keysetStatement.IsPrepared()) {
            keyset.assign(givenRows->begin(), givenRows->end());
            return;
        }
        std::unordered_map<std::int64_t, std::int64_t> rankOf;
        keysetStatement.Reset();
        FieldValue::BindAll(keysetStatement, parameters);
        while (keysetStatement.Step())
            rankOf.emplace(keysetStatement.ColumnInt64(0), keysetStatement.ColumnInt64(1));
        keysetStatement.Reset();
        std::vector<std::int64_t> ranked;
        ranked.reserve(rankOf.size());
        for (const std::int64_t rowid : *givenRows)
            if (rankOf.count(rowid))
                ranked.push_back(rowid);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [&rankOf](std::int64_t a, std::int64_t b) { return rankOf.at(a) < rankOf.at(b); });
        keyset.assign(ranked.begin(), ranked.end());
    }

    // The current row as it stands now into `into`; false, leaving it as it was, when the row is gone.
    bool ReadCurrent(std::vector<COleVariant> &into) {
        const bool wasInWindow = rowInWindow.has_value();
        KeepRow();
        const std::uint64_t windowsRead = reader.WindowsRead();
        const std::optional<WindowRow> values = reader.Read(keyset, position, +1);
        // Served by the window the current row was kept from: `row` already holds what it gives.
        if (values && wasInWindow && reader.WindowsRead() == windowsRead)
            into = row;
        else if (values)
            values->ValuesInto(into);
        return values.has_value();
    }

    // Where the key stands in the keyset, looked for outwards from the current position, where the
    // caller's record almost always still is; -1 when it is not there.
    long PositionOf(std::int64_t rowid) const {
        const long count = Count();
        const long from = std::clamp(position, 0L, std::max(count - 1, 0L));
        for (long distance = 0; distance < count; ++distance) {
            const long after = from + distance;
            const long before = from - distance;
            if (after < count && keyset[size_t(after)] == rowid)
                return after;
            if (before >= 0 && keyset[size_t(before)] == rowid)
                return before;
            if (after >= count && before < 0)
                break;
        }
        return -1;
    }

    void EraseKey(long at) {
        KeepRow();
        for (PassedRow &gap : passed)
            if (gap.at > at)
                --gap.at;
        passed.push_back({keyset[size_t(at)], at});
        if (passed.size() > kPassedKept)
            passed.erase(passed.begin());
        keyset.erase(keyset.begin() + at);
        reader.Erased(at);
    }

    // Where a row this keyset passed over gone stood: the place its next row holds now; -1 when the
    // row was never in it or was passed over too long ago.
    long GapLeftBy(std::int64_t rowid) const {
        for (auto gap = passed.rbegin(); gap != passed.rend(); ++gap)
            if (gap->rowid == rowid)
                return std::min(gap->at, Count());
        return -1;
    }

    void DiscardEdit() {
        editMode = dbEditNone;
        buffer.clear();
        dirty.clear();
    }

    // ReadCurrent, noting what the data stood at before the row was read for the update that may follow.
    bool ReadCurrentForEdit(std::vector<COleVariant> &into) {
        editStamp = connection->Stamp();
        editGeneration = connection->Catalogue().Generation();
        return ReadCurrent(into);
    }

    // Within a transaction, when this update is the one change since the row the edit started from was
    // read (a trigger's or another writer's would show in the stamp, a design change in the catalogue),
    // the fields it did not write still stand as read, and only those it wrote are taken again: as they
    // were bound where the engine stores them so, read back otherwise.
    bool TakeWrittenFields(const std::vector<std::optional<COleVariant>> &values) {
        DataStamp expected = editStamp;
        ++expected.ownChanges;
        if (!(connection->Stamp() == expected) || connection->Catalogue().Generation() != editGeneration)
            return false;
        std::vector<int> written;
        for (size_t f = 0; f < values.size(); ++f)
            if (values[f])
                written.push_back(int(f));
        const std::int64_t rowid = keyset[size_t(position)];
        std::optional<std::vector<COleVariant>> stored = writer->WrittenAsStored(rowid, written);
        if (!stored)
            stored = writer->ReadFields(rowid, written);
        if (!stored)
            return false;
        rowInWindow.reset();
        row = std::move(buffer);
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto at = std::find(written.begin(), written.end(), columns[i].tableField);
            if (at != written.end())
                row[i] = (*stored)[size_t(at - written.begin())];
        }
        return true;
    }

    bool AllColumnsAreTableFields() const {
        return std::all_of(columns.begin(), columns.end(),
                           [](const Column &column) { return column.tableField >= 0; });
    }

    // After a read that threw or found its row gone: the row that was current stays current, taken out
    // of the window that read may have replaced.
    void KeepRowAfterRead() {
        std::vector<COleVariant> setAside = reader.TakeSetAside();
        if (rowInWindow && !setAside.empty()) {
            row = std::move(setAside);
            rowInWindow.reset();
        }
        KeepRow();
    }

    // Moves onto target, passing over rows deleted elsewhere in the direction of the move.
    void Land(long target, int direction) {
        DiscardEdit();
        currentGone = false;
        for (;;) {
            // An empty set stands before its start and past its end at once.
            if (target < 0 || Count() == 0) {
                position = -1;
                return;
            }
            if (target >= Count()) {
                position = Count();
                return;
            }
            std::optional<WindowRow> values;
            try {
                values = reader.Read(keyset, target, direction);
            } catch (...) {
                KeepRowAfterRead();
                throw;
            }
            if (values) {
                rowInWindow = values;
                position = target;
                return;
            }
            KeepRowAfterRead();
            EraseKey(target);
            if (direction < 0)
                --target;
        }
    }

    const Column &ColumnAt(int index) const {
        if (index < 0 || index >= int(columns.size()))
            throw CDaoException(
                QStringLiteral("Item not found in this collection: there is no field number %1.").arg(index),
                daoErrNotInCollection);
        return columns[size_t(index)];
    }

    std::vector<std::int64_t> Matching(const QString &criteria,
                                       const std::vector<COleVariant> &criteriaParameters) const {
        SqliteStatement find = connection->Prepare(
            QStringLiteral("SELECT rowid FROM %1 WHERE (%2)").arg(query.fromClause, criteria));
        FieldValue::BindAll(find, criteriaParameters);
        std::vector<std::int64_t> rowids;
        while (find.Step())
            rowids.push_back(find.ColumnInt64(0));
        std::sort(rowids.begin(), rowids.end());
        return rowids;
    }

    bool Find(const QString &criteria, long from, int direction,
              const std::vector<COleVariant> &criteriaParameters = {}) {
        const std::vector<std::int64_t> matches = Matching(criteria, criteriaParameters);
        for (long i = from; i >= 0 && i < Count(); i += direction)
            if (std::binary_search(matches.begin(), matches.end(), keyset[size_t(i)])) {
                Land(i, direction);
                if (HasCurrent())
                    return true;
            }
        return false;
    }
};

CDaoRecordset::CDaoRecordset(CDaoDatabase *pDatabase)
    : m_pDatabase(pDatabase), m_impl(std::make_unique<Impl>()) {}

CDaoRecordset::~CDaoRecordset() {
    Close();
}

void CDaoRecordset::Open(int nOpenType, const QString &sql, int nOptions) {
    Open(nOpenType, sql, nOptions, {});
}

void CDaoRecordset::Open(int, const QString &sql, int nOptions, std::vector<COleVariant> parameters) {
    std::unique_ptr<Impl> impl = Prepared(sql, nOptions);
    impl->parameters = std::move(parameters);
    PrepareKeyset(*impl);
    Opened(std::move(impl));
}

void CDaoRecordset::PrepareKeyset(Impl &impl) const {
    DaoConnection &connection = *impl.connection;
    const QString from = QStringLiteral(" FROM %1 %2").arg(impl.query.fromClause, impl.query.tail);
    QStringList keyFields;
    for (const QString &field : m_fieldsReadWithKeyset)
        keyFields << FieldType::QuoteIdentifier(field);
    impl.keyFieldNames = m_fieldsReadWithKeyset;
    impl.keyFields = keyFields.join(QStringLiteral(", "));
    impl.keyFieldCount = int(keyFields.size());
    const QString read =
        keyFields.isEmpty() ? QStringLiteral("rowid") : QStringLiteral("rowid, ") + impl.keyFields;
    QString keysetSql = QStringLiteral("SELECT ") + read + from;
    try {
        impl.keysetStatement = connection.Prepare(keysetSql);
    } catch (const CDaoException &) {
        // ORDER BY may name a select-list alias, which only the full list makes known.
        keysetSql = QStringLiteral("SELECT %1, %2").arg(read, impl.query.selectList) + from;
        impl.keysetStatement = connection.Prepare(keysetSql);
    }
    impl.keysetScans = connection.ScansWholeTable(keysetSql);
}

void CDaoRecordset::OpenOnRows(int, const QString &sql, std::vector<std::int64_t> rowids, int nOptions) {
    std::unique_ptr<Impl> impl = Prepared(sql, nOptions);
    if (impl->query.narrowed)
        throw CDaoException(QStringLiteral("The recordset cannot be opened on the rows given: its SQL text "
                                           "narrows them with a condition or a limit."),
                            daoErrInvalidArgument);
    if (!impl->query.order.isEmpty()) {
        impl->parameters = {COleVariant(RowidList(rowids))};
        impl->keysetStatement = impl->connection->Prepare(
            QStringLiteral("SELECT rowid, dense_rank() OVER (%1) FROM %2 WHERE rowid IN "
                           "(SELECT value FROM json_each(?1))")
                .arg(impl->query.order, impl->query.fromClause));
    }
    impl->keysetScans = false;
    impl->givenRows = std::move(rowids);
    Opened(std::move(impl));
}

std::unique_ptr<CDaoRecordset::Impl> CDaoRecordset::Prepared(const QString &sql, int nOptions) const {
    if (IsOpen())
        throw CDaoException(QStringLiteral("The recordset is already open; close it first."),
                            daoErrInvalidArgument);
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        throw CDaoException(QStringLiteral("The recordset cannot be opened: its database is not open."),
                            daoErrNotOpen);
    DaoConnection &connection = m_pDatabase->Connection();
    auto impl = std::make_unique<Impl>();
    impl->connection = &connection;
    impl->sql = sql;
    impl->query = SelectQuery::Parse(sql);
    const QString table = connection.Catalogue().TableName(impl->query.tableName);
    std::vector<CDaoFieldInfo> tableFields = connection.Catalogue().Fields(impl->query.tableName);
    impl->query.tableName = table;
    impl->readOnly = (nOptions & dbReadOnly) || connection.IsReadOnly();
    SqliteStatement rowStatement =
        connection.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                               .arg(impl->query.selectList, impl->query.fromClause));
    rowStatement.Describe();
    impl->writer.emplace(connection, table, std::move(tableFields));
    for (int i = 0; i < rowStatement.ColumnCount(); ++i) {
        Column column;
        const QString origin = rowStatement.ColumnOriginName(i);
        const bool fromTable = rowStatement.ColumnTableName(i).compare(table, Qt::CaseInsensitive) == 0;
        column.tableField = fromTable ? impl->writer->FieldIndex(origin) : -1;
        if (column.tableField >= 0) {
            column.info = impl->writer->Fields()[size_t(column.tableField)];
            column.updatable = !(column.info.m_lAttributes & dbAutoIncrField);
        } else {
            column.info = FieldType::FromDeclaration(QString(), rowStatement.ColumnDeclaredType(i), false);
            column.info.m_lAttributes &= ~dbUpdatableField;
            column.info.m_nOrdinalPosition = short(i);
        }
        column.info.m_strName = rowStatement.ColumnName(i);
        impl->columns.push_back(column);
    }
    std::vector<short> types;
    for (const Column &column : impl->columns)
        types.push_back(column.info.m_nType);
    SqliteStatement batchStatement =
        connection.Prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                               .arg(impl->query.selectList, impl->query.fromClause, BatchPlaces()));
    impl->reader =
        RowReader(connection, std::move(rowStatement), std::move(batchStatement), std::move(types), table);
    return impl;
}

void CDaoRecordset::Opened(std::unique_ptr<Impl> impl) {
    impl->TakeKeyset();
    impl->Land(0, +1);
    m_impl = std::move(impl);
    m_pDatabase->Attach(this);
}

void CDaoRecordset::Close() {
    if (!IsOpen())
        return;
    if (m_pDatabase)
        m_pDatabase->Detach(this);
    m_impl = std::make_unique<Impl>();
}

void CDaoRecordset::CloseForDatabase() {
    Close();
}

bool CDaoRecordset::IsOpen() const {
    return m_impl->connection != nullptr;
}

bool CDaoRecordset::CanUpdate() const {
    return IsOpen() && !m_impl->readOnly;
}

QString CDaoRecordset::GetSQL() const {
    return m_impl->sql;
}

QString CDaoRecordset::GetName() const {
    return m_impl->query.tableName;
}

void CDaoRecordset::MoveFirst() {
    if (m_impl->Count() == 0)
        ThrowNoCurrentRecord();
    m_impl->Land(0, +1);
}

void CDaoRecordset::MoveLast() {
    if (m_impl->Count() == 0)
        ThrowNoCurrentRecord();
    m_impl->Land(m_impl->Count() - 1, -1);
}

void CDaoRecordset::MoveNext() {
    if (!m_impl->currentGone && IsEOF())
        ThrowNoCurrentRecord();
    m_impl->Land(m_impl->currentGone ? m_impl->position : m_impl->position + 1, +1);
}

void CDaoRecordset::MovePrev() {
    if (!m_impl->currentGone && IsBOF())
        ThrowNoCurrentRecord();
    m_impl->Land(m_impl->position - 1, -1);
}

void CDaoRecordset::Move(long lRows) {
    if (lRows == 0) {
        if (!m_impl->HasCurrent())
            ThrowNoCurrentRecord();
        m_impl->Land(m_impl->position, +1);
        return;
    }
    if ((lRows > 0 && !m_impl->currentGone && IsEOF()) || (lRows < 0 && !m_impl->currentGone && IsBOF()))
        ThrowNoCurrentRecord();
    const long from = m_impl->currentGone && lRows > 0 ? m_impl->position - 1 : m_impl->position;
    m_impl->Land(from + lRows, lRows > 0 ? +1 : -1);
}

bool CDaoRecordset::IsBOF() const {
    return m_impl->position < 0;
}

bool CDaoRecordset::IsEOF() const {
    return m_impl->position >= m_impl->Count() || m_impl->Count() == 0;
}

bool CDaoRecordset::IsDeleted() const {
    return m_impl->currentGone;
}

long CDaoRecordset::GetRecordCount() const {
    return m_impl->Count();
}

std::vector<std::int64_t> CDaoRecordset::Rowids() const {
    return {m_impl->keyset.begin(), m_impl->keyset.end()};
}

void CDaoRecordset::ReadWithKeyset(QStringList tableFields) {
    m_fieldsReadWithKeyset = std::move(tableFields);
}

std::vector<std::int64_t> CDaoRecordset::RowsNoLongerAsRead() const {
    const Impl &impl = *m_impl;
    std::vector<std::int64_t> others;
    if (impl.keysRead.empty())
        return others;
    SqliteStatement stored = impl.connection->Prepare(
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (SELECT value FROM json_each(?1))")
            .arg(impl.keyFields, impl.query.fromClause));
    stored.BindText(1, RowidList(impl.keyset));
    while (stored.Step()) {
        const std::int64_t rowid = stored.ColumnInt64(0);
        const auto read = std::lower_bound(impl.keysRead.begin(), impl.keysRead.end(),
                                           std::pair<std::int64_t, std::uint64_t>(rowid, 0));
        if (read != impl.keysRead.end() && read->first == rowid &&
            read->second != stored.ColumnsPrint(1, impl.keyFieldCount))
            others.push_back(rowid);
    }
    return others;
}

long CDaoRecordset::GetAbsolutePosition() const {
    return m_impl->HasCurrent() ? m_impl->position : -1;
}

void CDaoRecordset::SetAbsolutePosition(long lPosition) {
    if (lPosition < 0 || lPosition >= m_impl->Count())
        throw CDaoException(
            QStringLiteral("Invalid argument: the record position %1 is outside this recordset, "
                           "which holds %2 records.")
                .arg(lPosition)
                .arg(m_impl->Count()),
            daoErrInvalidArgument);
    m_impl->Land(lPosition, +1);
}

std::int64_t CDaoRecordset::GetBookmark() const {
    return m_impl->HasCurrent() ? m_impl->keyset[size_t(m_impl->position)] : -1;
}

void CDaoRecordset::SetBookmark(std::int64_t bookmark) {
    Impl &impl = *m_impl;
    if (GetBookmark() == bookmark && bookmark >= 0)
        return;
    const long at = impl.PositionOf(bookmark);
    impl.DiscardEdit();
    if (at >= 0) {
        try {
            if (const std::optional<WindowRow> values = impl.reader.Read(impl.keyset, at, +1)) {
                impl.rowInWindow = values;
                impl.position = at;
                impl.currentGone = false;
                return;
            }
        } catch (...) {
            impl.KeepRowAfterRead();
            throw;
        }
        impl.KeepRowAfterRead();
        impl.EraseKey(at);
        impl.position = at;
    } else if (const long gap = impl.GapLeftBy(bookmark); gap >= 0) {
        impl.position = gap;
    }
    impl.currentGone = true;
    throw CDaoException(QStringLiteral("The record has been deleted by another user."), daoErrRecordDeleted);
}

bool CDaoRecordset::FindFirst(const QString &criteria) {
    return m_impl->Find(criteria, 0, +1);
}

bool CDaoRecordset::FindFirst(const QString &criteria, const std::vector<COleVariant> &parameters) {
    return m_impl->Find(criteria, 0, +1, parameters);
}

bool CDaoRecordset::FindNext(const QString &criteria) {
    return m_impl->Find(criteria, m_impl->currentGone ? m_impl->position : m_impl->position + 1, +1);
}

bool CDaoRecordset::FindPrev(const QString &criteria) {
    return m_impl->Find(criteria, std::min(m_impl->position, m_impl->Count()) - 1, -1);
}

bool CDaoRecordset::FindLast(const QString &criteria) {
    return m_impl->Find(criteria, m_impl->Count() - 1, -1);
}

void CDaoRecordset::Requery() {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The recordset is not open."), daoErrNotOpen);
    if (!m_impl->givenRows && m_impl->keyFieldNames != m_fieldsReadWithKeyset)
        PrepareKeyset(*m_impl);
    m_impl->DiscardEdit();
    m_impl->TakeKeyset();
    m_impl->Land(0, +1);
}

void CDaoRecordset::Requery(std::vector<COleVariant> parameters) {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The recordset is not open."), daoErrNotOpen);
    if (m_impl->givenRows)
        throw CDaoException(
            QStringLiteral("The recordset was opened on the rows given; it has no parameters."),
            daoErrInvalidArgument);
    m_impl->parameters = std::move(parameters);
    Requery();
}

void CDaoRecordset::AddNew() {
    if (!CanUpdate())
        throw CDaoException(QStringLiteral("The recordset is read-only; records cannot be added."),
                            daoErrCannotUpdate);
    Impl &impl = *m_impl;
    if (impl.editMode != dbEditAdd)
        impl.positionBeforeAdd = impl.HasCurrent() ? impl.position : (impl.position < 0 ? -1 : impl.Count());
    impl.DiscardEdit();
    impl.editMode = dbEditAdd;
    impl.buffer.reserve(impl.columns.size());
    for (const Column &column : impl.columns)
        impl.buffer.push_back(column.tableField >= 0 ? FieldValue::Default(column.info)
                                                     : COleVariant::Null());
    impl.dirty.assign(impl.columns.size(), false);
}

void CDaoRecordset::Edit() {
    if (!CanUpdate())
        throw CDaoException(QStringLiteral("The recordset is read-only; records cannot be changed."),
                            daoErrCannotUpdate);
    Impl &impl = *m_impl;
    if (!impl.HasCurrent())
        ThrowNoCurrentRecord();
    impl.DiscardEdit();
    // Start from the row as it stands now, not as it was read when the recordset moved onto it.
    if (!impl.ReadCurrentForEdit(impl.row)) {
        impl.EraseKey(impl.position);
        impl.currentGone = true;
        throw CDaoException(QStringLiteral("The record has been deleted by another user."),
                            daoErrRecordDeleted);
    }
    impl.editMode = dbEditInProgress;
    impl.buffer = impl.row;
    impl.dirty.assign(impl.columns.size(), false);
}

void CDaoRecordset::Update() {
    Impl &impl = *m_impl;
    if (impl.editMode == dbEditNone)
        throw CDaoException(QStringLiteral("Update without AddNew or Edit."), daoErrUpdateWithoutEdit);
    std::vector<std::optional<COleVariant>> values(impl.writer->Fields().size());
    for (size_t i = 0; i < impl.columns.size(); ++i)
        if (impl.columns[i].tableField >= 0 && (impl.dirty[i] || impl.editMode == dbEditAdd))
            values[size_t(impl.columns[i].tableField)] = impl.buffer[i];
    if (impl.editMode == dbEditAdd) {
        // Fields outside the select list start with their defaults too.
        for (size_t f = 0; f < values.size(); ++f)
            if (!values[f])
                values[f] = FieldValue::Default(impl.writer->Fields()[f]);
        const std::int64_t rowid = impl.writer->Insert(values);
        impl.keyset.push_back(rowid);
        impl.added.push_back(rowid);
        impl.lastModified = rowid;
        impl.ForgetWindow();
        const long back = impl.positionBeforeAdd;
        impl.DiscardEdit();
        if (back >= 0 && back < impl.Count() - 1)
            impl.Land(back, +1);
        else
            impl.position = back < 0 ? -1 : impl.Count();
        return;
    }
    // Outside a transaction the update commits at once, and the stamp moves with it as with any other's.
    const bool inTransaction = impl.connection->SavepointDepth() > 0;
    if (!impl.writer->Update(impl.keyset[size_t(impl.position)], values))
        throw CDaoException(QStringLiteral("The record has been deleted by another user."),
                            daoErrRecordDeleted);
    impl.lastModified = impl.keyset[size_t(impl.position)];
    // The row as the engine stored it (a trigger may have changed more; computed columns follow the
    // fields written), so that a later check of it against the file finds only what others wrote.
    const bool written = inTransaction && impl.AllColumnsAreTableFields() && impl.TakeWrittenFields(values);
    if (!written && !impl.ReadCurrent(impl.row))
        impl.row = std::move(impl.buffer);
    impl.DiscardEdit();
}

std::int64_t CDaoRecordset::GetLastModifiedBookmark() const {
    return m_impl->lastModified;
}

void CDaoRecordset::Delete() {
    if (!CanUpdate())
        throw CDaoException(QStringLiteral("The recordset is read-only; records cannot be deleted."),
                            daoErrCannotUpdate);
    Impl &impl = *m_impl;
    if (impl.editMode == dbEditAdd || !impl.HasCurrent())
        ThrowNoCurrentRecord();
    impl.DiscardEdit();
    const bool existed = impl.writer->Delete(impl.keyset[size_t(impl.position)]);
    impl.EraseKey(impl.position);
    impl.currentGone = true;
    impl.row.clear();
    if (!existed)
        throw CDaoException(QStringLiteral("The record had already been deleted by another user."),
                            daoErrRecordDeleted);
}

void CDaoRecordset::ForgetRolledBackRows() {
    Impl &impl = *m_impl;
    SqliteStatement exists = impl.connection->Prepare(
        QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?1").arg(impl.query.fromClause));
    std::vector<std::int64_t> kept;
    for (std::int64_t rowid : impl.added) {
        exists.Reset();
        exists.BindInt64(1, rowid);
        if (exists.Step()) {
            kept.push_back(rowid);
            continue;
        }
        const auto at = std::find(impl.keyset.rbegin(), impl.keyset.rend(), rowid);
        if (at == impl.keyset.rend())
            continue;
        const long index = long(impl.keyset.rend() - at) - 1;
        impl.EraseKey(index);
        if (index < impl.position)
            --impl.position;
        else if (index == impl.position)
            impl.currentGone = true;
    }
    exists.Reset();
    impl.added = std::move(kept);
    impl.ForgetWindow();
}

void CDaoRecordset::CancelUpdate() {
    m_impl->DiscardEdit();
}

int CDaoRecordset::GetEditMode() const {
    return m_impl->editMode;
}

std::vector<int> CDaoRecordset::RereadRow() {
    Impl &impl = *m_impl;
    if (impl.editMode == dbEditAdd || !impl.HasCurrent())
        ThrowNoCurrentRecord();
    std::vector<COleVariant> now;
    if (!impl.ReadCurrentForEdit(now)) {
        impl.DiscardEdit();
        impl.EraseKey(impl.position);
        impl.currentGone = true;
        throw CDaoException(QStringLiteral("The record has been deleted by another user."),
                            daoErrRecordDeleted);
    }
    std::vector<int> changed;
    for (size_t i = 0; i < impl.columns.size(); ++i)
        if (!(i < impl.row.size() && now[i] == impl.row[i]))
            changed.push_back(int(i));
    impl.row = std::move(now);
    if (impl.editMode == dbEditInProgress)
        for (size_t i = 0; i < impl.columns.size(); ++i)
            if (!impl.dirty[i])
                impl.buffer[i] = impl.row[i];
    return changed;
}

short CDaoRecordset::GetFieldCount() const {
    return short(m_impl->columns.size());
}

void CDaoRecordset::GetFieldInfo(int nIndex, CDaoFieldInfo &fieldinfo, unsigned dwInfoOptions) const {
    CopyFieldInfo(m_impl->ColumnAt(nIndex).info, fieldinfo, dwInfoOptions);
}

void CDaoRecordset::GetFieldInfo(const QString &name, CDaoFieldInfo &fieldinfo,
                                 unsigned dwInfoOptions) const {
    GetFieldInfo(GetFieldIndexOrThrow(name), fieldinfo, dwInfoOptions);
}

int CDaoRecordset::GetFieldIndex(const QString &name) const {
    for (size_t i = 0; i < m_impl->columns.size(); ++i)
        if (m_impl->columns[i].info.m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int CDaoRecordset::GetFieldIndexOrThrow(const QString &name) const {
    const int index = GetFieldIndex(name);
    if (index < 0)
        throw CDaoException(
            QStringLiteral("Item not found in this collection: the recordset has no field '%1'.").arg(name),
            daoErrNotInCollection);
    return index;
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex) const {
    m_impl->ColumnAt(nIndex);
    if (m_impl->editMode != dbEditNone)
        return m_impl->buffer[size_t(nIndex)];
    if (!m_impl->HasCurrent())
        ThrowNoCurrentRecord();
    return m_impl->RowValue(nIndex);
}

COleVariant CDaoRecordset::GetStoredFieldValue(int nIndex) const {
    m_impl->ColumnAt(nIndex);
    if (m_impl->editMode == dbEditAdd || !m_impl->HasCurrent())
        ThrowNoCurrentRecord();
    return m_impl->RowValue(nIndex);
}

COleVariant CDaoRecordset::GetFieldValue(const QString &name) const {
    return GetFieldValue(GetFieldIndexOrThrow(name));
}

void CDaoRecordset::SetFieldValue(int nIndex, const COleVariant &value) {
    Impl &impl = *m_impl;
    const Column &column = impl.ColumnAt(nIndex);
    if (impl.editMode == dbEditNone)
        throw CDaoException(
            QStringLiteral("Call Edit or AddNew before setting the field '%1'.").arg(column.info.m_strName),
            daoErrUpdateWithoutEdit);
    if (!column.updatable)
        throw CDaoException(
            column.info.m_lAttributes & dbAutoIncrField
                ? QStringLiteral("The field '%1' is numbered automatically and cannot be changed.")
                      .arg(column.info.m_strName)
                : QStringLiteral("The field '%1' cannot be updated.").arg(column.info.m_strName),
            daoErrFieldNotUpdatable);
    impl.buffer[size_t(nIndex)] = FieldValue::Convert(value, column.info);
    impl.dirty[size_t(nIndex)] = true;
}

void CDaoRecordset::SetFieldValue(const QString &name, const COleVariant &value) {
    SetFieldValue(GetFieldIndexOrThrow(name), value);
}

void CDaoRecordset::SetFieldValue(int nIndex, const QString &text) {
    SetFieldValue(nIndex, COleVariant(text, VT_BSTRT));
}

void CDaoRecordset::SetFieldValue(const QString &name, const QString &text) {
    SetFieldValue(GetFieldIndexOrThrow(name), COleVariant(text, VT_BSTRT));
}

void CDaoRecordset::SetFieldValueNull(int nIndex) {
    SetFieldValue(nIndex, COleVariant::Null());
}

void CDaoRecordset::SetFieldValueNull(const QString &name) {
    SetFieldValue(GetFieldIndexOrThrow(name), COleVariant::Null());
}
