/*
 * Holds one connection to a database file and the recordsets and table definitions that work
 * through it. Queries and changes take the connection from Connection(), which throws while the
 * database is closed. Execute, DeleteTableDef and NewPassword wrap their writes in a savepoint and
 * commit it as the last step, so that a failure on the way leaves nothing half done. Close depends
 * on its order: the dependent objects go first, then the open savepoints, then the connection
 * itself.
 */
#include "platform/dao/CDaoDatabase.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoSavepoint.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/FieldValue.h"
#include "platform/dao/PasswordVerifier.h"

#include <algorithm>
#include <vector>

namespace {

const QString kPasswordProperty = QStringLiteral("Password");

// The names are read afresh on each call, the layer's own tables among them; only the engine's
// internal tables are left out.
QStringList TableNames(DaoConnection &connection) {
    QStringList names;
    SqliteStatement tables =
        connection.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (tables.Step()) {
        const QString name = tables.ColumnText(0);
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names << name;
    }
    // The engine promises no order, and GetTableDefInfo numbers tables by their place here. The
    // exact comparison settles names that differ only in case, which SQLite keeps apart outside
    // ASCII, as in "Äb" and "äb".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

[[noreturn]] void ThrowNotOpen() {
    throw CDaoException(QStringLiteral("The database is not open."), daoErrNotOpen);
}

} // namespace

struct CDaoDatabase::Impl {
    std::unique_ptr<DaoConnection> connection;
    // The name and connect string outlast Close and are replaced only by the next successful Open.
    QString name;
    QString connect;
    // These pointers are not owned. A recordset enters itself once its opening has succeeded and
    // takes itself out when it closes, so none may outlive its entry.
    std::vector<CDaoRecordset *> recordsets;
    std::vector<CDaoTableDef *> tableDefs;
    long recordsAffected = 0;
    // Counts the BeginTrans calls not yet matched, so that CommitTrans and Rollback cannot end a
    // savepoint that BeginTrans did not start.
    int transactions = 0;
};

CDaoDatabase::CDaoDatabase(CDaoWorkspace *pWorkspace)
    : m_pWorkspace(pWorkspace), m_impl(std::make_unique<Impl>()) {}

CDaoDatabase::~CDaoDatabase() {
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        Close();
    } catch (...) {
        // Closing cannot fail in a way the caller could still act on.
    }
}

void CDaoDatabase::Open(const QString &name, bool bExclusive, bool bReadOnly, const QString &connect) {
    if (IsOpen())
        throw CDaoException(
            QStringLiteral("The database object is already open on '%1'; close it first.").arg(m_impl->name),
            daoErrInvalidArgument);
    // The connection stays local until the password is accepted; if either step throws, the object
    // is still closed and keeps its earlier name.
    auto connection = std::make_unique<DaoConnection>(name, bExclusive, bReadOnly);
    connection->CheckPassword(connect);
    m_impl->connection = std::move(connection);
    m_impl->name = name;
    m_impl->connect = connect;
}

void CDaoDatabase::CreateNew(const QString &name, const QString &password) {
    DaoConnection::CreateFile(name, password);
}

void CDaoDatabase::Create(const QString &name, const QString &connect) {
    // The new file gets its password from the same connect string that Open then checks. If Open
    // throws, the file just made stays on disk.
    CreateNew(name, PasswordVerifier::FromConnect(connect));
    Open(name, false, false, connect);
}

void CDaoDatabase::Close() {
    if (!IsOpen())
        return;
    // CloseForDatabase makes the recordset detach itself, which shrinks this list during the loop.
    // Taking the last entry each time stays valid where an iterator would not, and the loop ends
    // only because each call removes its entry. The recordsets hold prepared statements, so they
    // must go before the connection.
    while (!m_impl->recordsets.empty())
        m_impl->recordsets.back()->CloseForDatabase();
    while (!m_impl->tableDefs.empty())
        m_impl->tableDefs.back()->CloseForDatabase();
    // Work left in a transaction is not kept, as when the engine closes a workspace.
    try {
        while (m_impl->connection->SavepointDepth() > 0)
            m_impl->connection->RollbackSavepoint();
    } catch (const CDaoException &) {
        // Closing the engine's handle below rolls back whatever this rollback could not.
    }
    m_impl->transactions = 0;
    m_impl->connection.reset();
}

bool CDaoDatabase::IsOpen() const {
    return m_impl->connection != nullptr;
}

bool CDaoDatabase::CanUpdate() const {
    return IsOpen() && !m_impl->connection->IsReadOnly();
}

bool CDaoDatabase::IsExclusive() const {
    return IsOpen() && m_impl->connection->IsExclusive();
}

QString CDaoDatabase::GetName() const {
    return m_impl->name;
}

QString CDaoDatabase::GetConnect() const {
    return m_impl->connect;
}

// The reference is good only until Close, which destroys the connection.
DaoConnection &CDaoDatabase::Connection() const {
    if (!IsOpen())
        ThrowNotOpen();
    return *m_impl->connection;
}

void CDaoDatabase::Execute(const QString &sql, int nOptions) {
    Execute(sql, {}, nOptions);
}

void CDaoDatabase::Execute(const QString &sql, const std::vector<COleVariant> &parameters, int) {
    DaoConnection &connection = Connection();
    SqliteStatement statement = connection.Prepare(sql);
    FieldValue::BindAll(statement, parameters);
    // Both tests are needed: a statement such as INSERT with RETURNING gives columns too, but it
    // writes and may run here.
    if (statement.ColumnCount() > 0 && statement.IsReadOnly())
        throw CDaoException(
            QStringLiteral("A SELECT query cannot be executed; open a recordset on it instead."),
            daoErrSelectInExecute);
    if (!statement.IsReadOnly())
        connection.CheckNotMoved();
    DaoSavepoint savepoint(connection);
    if (!statement.IsReadOnly())
        connection.Catalogue().Changed();
    statement.Run();
    // Taken before the DELETE below, so that the count is that of the caller's statement and not
    // of the clean-up.
    m_impl->recordsAffected = connection.Changes();
    // A table dropped by plain SQL takes its field descriptions with it.
    if (!statement.IsReadOnly() && sql.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive))
        connection.Exec(
            QStringLiteral("DELETE FROM %1 WHERE TableName NOT IN (SELECT name FROM sqlite_master WHERE "
                           "type = 'table')")
                .arg(QLatin1String(FieldCatalogue::kFieldsTable)));
    // The commit comes after the clean-up, so a dropped table and its field descriptions disappear
    // together or not at all.
    savepoint.Commit();
}

long CDaoDatabase::GetRecordsAffected() const {
    return m_impl->recordsAffected;
}

void CDaoDatabase::BeginTrans() {
    // A transaction here checks and writes: it holds the write lock from its start.
    Connection().BeginWriteSavepoint();
    // Counted only once the savepoint exists, so a failed start leaves nothing to commit or roll
    // back.
    ++m_impl->transactions;
}

void CDaoDatabase::CommitTrans() {
    if (m_impl->transactions == 0)
        throw CDaoException(QStringLiteral("There is no transaction to commit: call BeginTrans first."),
                            daoErrInvalidArgument);
    // If the commit throws, the count is not lowered and the transaction can still be rolled back.
    Connection().CommitSavepoint();
    --m_impl->transactions;
}

void CDaoDatabase::Rollback() {
    if (m_impl->transactions == 0)
        throw CDaoException(QStringLiteral("There is no transaction to roll back: call BeginTrans first."),
                            daoErrInvalidArgument);
    Connection().RollbackSavepoint();
    --m_impl->transactions;
    // A recordset may hold keys of rows it added that the rollback has just removed. Each one
    // looks its added rows up in the table again, so rows from an inner transaction that was
    // already committed are covered when an outer one is undone.
    for (CDaoRecordset *recordset : m_impl->recordsets)
        recordset->ForgetRolledBackRows();
}

bool CDaoDatabase::InTransaction() const {
    return m_impl->transactions > 0;
}

short CDaoDatabase::GetTableDefCount() {
    return short(TableNames(Connection()).size());
}

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo &tabledefinfo, unsigned dwInfoOptions) {
    // A number is valid only until the set of tables changes: with A, B and C, deleting A makes B
    // number 0. Code that deletes while counting must go from the end.
    const QStringList names = TableNames(Connection());
    if (nIndex < 0 || nIndex >= names.size())
        throw CDaoException(
            QStringLiteral("Item not found in this collection: there is no table number %1.").arg(nIndex),
            daoErrNotInCollection);
    GetTableDefInfo(names.at(nIndex), tabledefinfo, dwInfoOptions);
}

void CDaoDatabase::GetTableDefInfo(const QString &name, CDaoTableDefInfo &tabledefinfo,
                                   unsigned dwInfoOptions) {
    DaoConnection &connection = Connection();
    // The catalogue gives the name as stored, whatever case the caller used, and an empty one when
    // there is no such table.
    const QString stored = connection.Catalogue().TableName(name);
    if (stored.isEmpty())
        throw CDaoException(
            QStringLiteral("Item not found in this collection: there is no table '%1'.").arg(name),
            daoErrNotInCollection);
    const bool system = FieldCatalogue::IsCatalogueTable(stored);
    // Clears whatever the caller's structure held from an earlier call, so the record count is 0
    // unless it is asked for below.
    tabledefinfo = CDaoTableDefInfo();
    tabledefinfo.m_strName = stored;
    tabledefinfo.m_bUpdatable = !system && !connection.IsReadOnly();
    tabledefinfo.m_lAttributes = system ? dbSystemObject : 0;
    // Counting can mean reading through the whole table, so it is done only on request.
    if (dwInfoOptions & AFX_DAO_ALL_INFO) {
        SqliteStatement count = connection.Prepare(
            QStringLiteral("SELECT count(*) FROM %1").arg(FieldType::QuoteIdentifier(stored)));
        count.Step();
        tabledefinfo.m_lRecordCount = long(count.ColumnInt64(0));
    }
}

void CDaoDatabase::DeleteTableDef(const QString &name) {
    DaoConnection &connection = Connection();
    const QString stored = connection.Catalogue().TableName(name);
    if (stored.isEmpty())
        throw CDaoException(
            QStringLiteral("The table '%1' cannot be found, so it cannot be deleted.").arg(name),
            daoErrTableNotFound);
    if (FieldCatalogue::IsCatalogueTable(stored))
        throw CDaoException(
            QStringLiteral("The table '%1' belongs to the database itself and cannot be deleted.")
                .arg(stored),
            daoErrCannotUpdate);
    // This sees only recordsets opened through this object, not those of other connections to the
    // file.
    if (IsTableInUse(stored))
        throw CDaoException(
            QStringLiteral("The table '%1' is in use by an open recordset; close it first.").arg(stored),
            daoErrInUse);
    // The table and its catalogue entries go in one savepoint, so no description is left for a
    // table that is gone.
    DaoSavepoint savepoint(connection);
    connection.Exec(QStringLiteral("DROP TABLE %1").arg(FieldType::QuoteIdentifier(stored)));
    connection.Catalogue().RemoveTable(stored);
    savepoint.Commit();
}

void CDaoDatabase::NewPassword(const QString &oldPassword, const QString &newPassword) {
    DaoConnection &connection = Connection();
    if (!connection.IsExclusive())
        throw CDaoException(
            QStringLiteral("The database password can be changed only while the database is opened "
                           "exclusively."),
            daoErrNeedsExclusive);
    const QString verifier = connection.Catalogue().Property(QString(), kPasswordProperty);
    // No stored verifier means the database has no password, and then only an empty old password
    // is right.
    const bool oldMatches =
        verifier.isEmpty() ? oldPassword.isEmpty() : PasswordVerifier::Matches(verifier, oldPassword);
    if (!oldMatches)
        throw CDaoException(QStringLiteral("Not a valid password."), daoErrNotValidPassword);
    DaoSavepoint savepoint(connection);
    // An empty password removes the property instead of storing a verifier for it, which keeps the
    // rule above that a missing verifier means no password.
    if (newPassword.isEmpty())
        connection.Catalogue().RemoveProperty(QString(), kPasswordProperty);
    else
        connection.Catalogue().SetProperty(QString(), kPasswordProperty, PasswordVerifier::Make(newPassword));
    savepoint.Commit();
}

QString CDaoDatabase::DamageFound() const {
    return Connection().DamageFound();
}

// Compares with the table each recordset reads from, not with its SQL text, so a recordset on a
// filtered query counts as well.
bool CDaoDatabase::IsTableInUse(const QString &table) const {
    for (CDaoRecordset *recordset : m_impl->recordsets)
        if (recordset->GetName().compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void CDaoDatabase::Attach(CDaoRecordset *recordset) {
    m_impl->recordsets.push_back(recordset);
}

// Removing a recordset that is not in the list does nothing.
void CDaoDatabase::Detach(CDaoRecordset *recordset) {
    std::erase(m_impl->recordsets, recordset);
}

void CDaoDatabase::Attach(CDaoTableDef *tableDef) {
    m_impl->tableDefs.push_back(tableDef);
}

void CDaoDatabase::Detach(CDaoTableDef *tableDef) {
    std::erase(m_impl->tableDefs, tableDef);
}
