/*
 * Checks each record against its field rules, then binds it to a prepared statement that is kept
 * per kind of write and list of fields, so repeated writes of the same fields skip building and
 * preparing SQL. An update also remembers the values it bound, which lets WrittenAsStored answer
 * for that row without a read, as long as the columns' type affinities leave those values
 * unchanged. Each new insert, update or delete drops that memory first, so it describes the latest
 * write or nothing. Field numbers are indexes into m_fields throughout, and the values passed in
 * need one entry for each field.
 */
#include "platform/dao/RecordWriter.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/FieldValue.h"

#include <QStringList>

#include <sqlite3.h>

#include <cmath>

RecordWriter::RecordWriter(DaoConnection &connection, QString table, std::vector<CDaoFieldInfo> fields)
    : m_connection(connection), m_table(std::move(table)), m_fields(std::move(fields)) {
    m_rules.reserve(m_fields.size());
    // Reads the member, since the parameter has been moved from. m_rules gets an entry for every
    // field, empty where the rule is blank, so one index serves both vectors.
    for (const CDaoFieldInfo &field : m_fields)
        m_rules.push_back(
            field.m_strValidationRule.trimmed().isEmpty()
                ? std::nullopt
                : std::optional(ValidationRule::Parse(field.m_strValidationRule, field.m_strName)));
}

int RecordWriter::FieldIndex(const QString &name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const ValidationRule *RecordWriter::RuleOf(int field) const {
    return m_rules[field] ? &*m_rules[field] : nullptr;
}

void RecordWriter::Check(const std::vector<std::optional<COleVariant>> &values) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const CDaoFieldInfo &field = m_fields[i];
        // A field left alone is not judged even if required, so an update passes with just the
        // fields it changes. Auto-increment fields are exempt from all three tests.
        if (!values[i] || (field.m_lAttributes & dbAutoIncrField))
            continue;
        const COleVariant &value = *values[i];
        if (value.IsNull() && field.m_bRequired)
            throw CDaoException(
                QStringLiteral("The field '%1' cannot contain a Null value.").arg(field.m_strName),
                daoErrRequired);
        if (value.vt == VT_BSTR && value.ToString().isEmpty() && FieldType::IsTextual(field.m_nType) &&
            !field.m_bAllowZeroLength)
            throw CDaoException(
                QStringLiteral("The field '%1' cannot be a zero-length string.").arg(field.m_strName),
                daoErrZeroLength);
        // Tested last, so a forbidden null or empty text is reported as such and not as a broken
        // rule. A null in a field that is not required still reaches the rule.
        if (const ValidationRule *rule = RuleOf(int(i)); rule && !rule->Accepts(value, field.m_nType))
            throw CDaoException(
                !field.m_strValidationText.isEmpty()
                    ? field.m_strValidationText
                    : QStringLiteral("The value of the field '%1' is not allowed by its validation "
                                     "rule %2.")
                          .arg(field.m_strName, field.m_strValidationRule),
                daoErrValidationRule);
    }
}

SqliteStatement &RecordWriter::Cached(char kind, const std::vector<int> &written,
                                      const std::function<QString()> &sql) {
    auto &ofKind = m_statements[kind];
    auto found = ofKind.find(written);
    if (found == ofKind.end()) {
        // The SQL is built only on a miss. Map nodes stay where they are when others are added, so
        // the reference returned here, and the address ForgetStaleAffinities uses as a key, remain
        // good.
        found = ofKind.emplace(written, m_connection.Prepare(sql())).first;
        // Prepared on the design as it is now, which the affinities read before may not be.
        m_affinities.clear();
    }
    // A run that threw skipped its caller's own Reset, and the engine refuses new bindings on a
    // statement that is still under way.
    found->second.Reset();
    return found->second;
}

std::int64_t RecordWriter::Insert(const std::vector<std::optional<COleVariant>> &values) {
    m_lastUpdated.reset();
    Check(values);
    // Nulls are left out like untouched fields, and the engine fills both from the column's
    // default. With values {5, null, none, "x"}, written is {0, 3} and the statement has two
    // places, ?1 and ?2.
    std::vector<int> written;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (values[i] && !values[i]->IsNull())
            written.push_back(int(i));
    SqliteStatement &insert = Cached('I', written, [&] {
        // SQL has no form with an empty column list, so a record without values needs its own
        // statement.
        if (written.empty())
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(FieldType::QuoteIdentifier(m_table));
        QStringList names;
        QStringList places;
        for (int field : written) {
            names << FieldType::QuoteIdentifier(m_fields[size_t(field)].m_strName);
            places << QStringLiteral("?%1").arg(places.size() + 1);
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(FieldType::QuoteIdentifier(m_table), names.join(QStringLiteral(", ")),
                 places.join(QStringLiteral(", ")));
    });
    for (size_t k = 0; k < written.size(); ++k)
        FieldValue::Bind(insert, int(k) + 1, *values[size_t(written[k])],
                         m_fields[size_t(written[k])].m_nType);
    insert.Run();
    insert.Reset();
    return m_connection.LastInsertRowid();
}

bool RecordWriter::Update(std::int64_t rowid, const std::vector<std::optional<COleVariant>> &values) {
    m_lastUpdated.reset();
    Check(values);
    // Unlike in Insert, a null counts as written here, because it has to replace what the row
    // holds.
    std::vector<int> written;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (values[i])
            written.push_back(int(i));
    if (written.empty())
        return true;
    SqliteStatement &update = Cached('U', written, [&] {
        QStringList assignments;
        for (int field : written)
            assignments << QStringLiteral("%1 = ?%2")
                               .arg(FieldType::QuoteIdentifier(m_fields[size_t(field)].m_strName))
                               .arg(assignments.size() + 1);
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
            .arg(FieldType::QuoteIdentifier(m_table), assignments.join(QStringLiteral(", ")))
            .arg(written.size() + 1);
    });
    std::vector<BoundValue> bound;
    bound.reserve(written.size());
    for (size_t k = 0; k < written.size(); ++k) {
        bound.push_back(FieldValue::Bound(*values[size_t(written[k])], m_fields[size_t(written[k])].m_nType));
        update.Bind(int(k) + 1, bound.back());
    }
    // The rowid takes the place after the last field: with three fields written it is ?4.
    update.BindInt64(int(written.size()) + 1, rowid);
    update.Run();
    update.Reset();
    // Comes after the run, which is when the engine prepares again, and before the return below,
    // so a changed design is noticed even when the row is gone.
    ForgetStaleAffinities(update);
    // The engine counts a matched row even when its values stay the same, so zero means that no
    // row has this rowid.
    if (m_connection.Changes() == 0)
        return false;
    // Reached only after a successful update of an existing row. The cache holds its own copy of
    // written as a key, so the list can be moved.
    m_lastUpdated = Written{rowid, std::move(written), std::move(bound)};
    return true;
}

void RecordWriter::ForgetStaleAffinities(const SqliteStatement &update) {
    // The engine prepares a statement again when the design it was made for has changed.
    const int reprepares = update.Reprepares();
    // The first sight of a statement only records its count, since Cached cleared the affinities
    // when it prepared it. Later a count going from 0 to 1 clears them, and AffinityOf reads them
    // anew.
    auto [seen, added] = m_reprepares.try_emplace(&update, reprepares);
    if (!added && seen->second != reprepares)
        m_affinities.clear();
    seen->second = reprepares;
}

char RecordWriter::AffinityOf(int field) {
    // Empty means not read yet; one call then fills the list for all fields.
    if (m_affinities.empty()) {
        for (const CDaoFieldInfo &info : m_fields) {
            // Stays null for a column declared without a type, which becomes an empty text and so
            // affinity 'B'.
            const char *declared = nullptr;
            const bool found =
                sqlite3_table_column_metadata(m_connection.Handle(), "main", m_table.toUtf8().constData(),
                                              info.m_strName.toUtf8().constData(), &declared, nullptr,
                                              nullptr, nullptr, nullptr) == SQLITE_OK;
            m_affinities.push_back(found ? DeclaredAffinity(QByteArray(declared)) : kUnknownAffinity);
        }
    }
    return m_affinities[size_t(field)];
}

// SQLite's rules for a column's type affinity from the type it was declared with, in their order.
char RecordWriter::DeclaredAffinity(const QByteArray &declared) {
    const QByteArray type = declared.toUpper();
    // The order decides: "FLOATING POINT" contains both INT and FLOA and is therefore 'I'.
    if (type.contains("INT"))
        return 'I';
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return 'T';
    if (type.contains("BLOB") || type.isEmpty())
        return 'B';
    if (type.contains("REAL") || type.contains("FLOA") || type.contains("DOUB"))
        return 'R';
    // What is left, such as DECIMAL or DATETIME, is numeric.
    return 'N';
}

bool RecordWriter::StoredAsBound(int field, const BoundValue &value) {
    // No affinity converts a null or a blob, so these hold even for an unknown column. For other
    // values an unknown affinity matches nothing and the answer is false.
    switch (value.storage) {
    case SQLITE_NULL:
    case SQLITE_BLOB:
        return true;
    // In a numeric column a text such as "12" would be stored as a number.
    case SQLITE_TEXT:
        return AffinityOf(field) == 'T' || AffinityOf(field) == 'B';
    // A TEXT column would turn 5 into "5", and a REAL column into 5.0.
    case SQLITE_INTEGER:
        return AffinityOf(field) == 'I' || AffinityOf(field) == 'N' || AffinityOf(field) == 'B';
    default:
        // The engine stores a NaN as null, and a negative zero in a REAL column as the integer 0.
        return (AffinityOf(field) == 'R' || AffinityOf(field) == 'B') && !std::isnan(value.real) &&
               !(value.real == 0 && std::signbit(value.real));
    }
}

std::optional<std::vector<COleVariant>> RecordWriter::WrittenAsStored(std::int64_t rowid,
                                                                      const std::vector<int> &fields) {
    // The lists must agree in order too, because bound[k] is paired with fields[k]. Update lists
    // fields in ascending order, so after it wrote {0, 2} a request for {2, 0} gets nullopt.
    if (!m_lastUpdated || m_lastUpdated->rowid != rowid || m_lastUpdated->fields != fields)
        return std::nullopt;
    std::vector<COleVariant> values;
    values.reserve(fields.size());
    for (size_t k = 0; k < fields.size(); ++k) {
        const BoundValue &bound = m_lastUpdated->bound[k];
        // One doubtful field gives up the whole answer, so the caller never gets a partial list.
        if (!StoredAsBound(fields[k], bound))
            return std::nullopt;
        values.push_back(FieldValue::Read(SqliteValue(bound), m_fields[size_t(fields[k])].m_nType));
    }
    return values;
}

std::optional<std::vector<COleVariant>> RecordWriter::ReadFields(std::int64_t rowid,
                                                                 const std::vector<int> &fields) {
    // The key keeps the order asked for, so {0, 2} and {2, 0} are separate statements and column k
    // is always fields[k].
    SqliteStatement &read = Cached('S', fields, [&] {
        QStringList names;
        for (int field : fields)
            names << FieldType::QuoteIdentifier(m_fields[size_t(field)].m_strName);
        return QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
            .arg(names.join(QStringLiteral(", ")), FieldType::QuoteIdentifier(m_table));
    });
    read.BindInt64(1, rowid);
    std::optional<std::vector<COleVariant>> values;
    if (read.Step()) {
        // Makes the result present before it is filled, which tells a row that was found from one
        // that is gone.
        values.emplace();
        values->reserve(fields.size());
        for (size_t k = 0; k < fields.size(); ++k)
            values->push_back(FieldValue::Read(read, int(k), m_fields[size_t(fields[k])].m_nType));
    }
    // Reset at once: a statement left on a row would hold the file's read lock.
    read.Reset();
    return values;
}

bool RecordWriter::Delete(std::int64_t rowid) {
    // The engine may give a deleted row's rowid to a later one, so remembered values must not
    // outlive the row.
    m_lastUpdated.reset();
    // A delete writes no fields, so one statement under the empty list serves every row.
    SqliteStatement &remove = Cached('D', {}, [&] {
        return QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(FieldType::QuoteIdentifier(m_table));
    });
    remove.BindInt64(1, rowid);
    remove.Run();
    remove.Reset();
    return m_connection.Changes() > 0;
}
