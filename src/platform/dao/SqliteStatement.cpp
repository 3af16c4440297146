/*
 * Carries one prepared statement from preparation to release and turns engine failures into
 * exceptions. The usual path is to bind parameters, counted from 1, call Step while it returns
 * true and read columns, counted from 0, then Reset before another run. Failures to prepare, bind
 * or step go to ThrowSqliteError; the column readers check nothing, and their values belong to the
 * row the last Step reached. Finalize is the one way a handle is released, whether by the
 * destructor, a move assignment or a refusal in the constructor.
 */
#include "platform/dao/SqliteStatement.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/LockWait.h"
#include "platform/dao/SqliteError.h"
#include "platform/dao/StatementCache.h"

#include <sqlite3.h>

#include <utility>

namespace {

// True when the text after the first statement holds another one (not just blanks, comments or ";").
bool HoldsAnotherStatement(sqlite3 *db, const char *tail) {
    // Each round prepares what is left and moves past it. For "SELECT 1; -- end" the rest is only
    // a comment, which prepares to no statement, so the answer is false.
    while (*tail) {
        sqlite3_stmt *next = nullptr;
        const char *rest = nullptr;
        // Text that fails to prepare is still more than blanks or comments, so it counts as
        // another statement.
        if (sqlite3_prepare_v2(db, tail, -1, &next, &rest) != SQLITE_OK)
            return true;
        if (next) {
            sqlite3_finalize(next);
            return true;
        }
        // Without progress the loop would never end.
        if (rest == tail)
            return false;
        tail = rest;
    }
    return false;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db) {
    const LockWait::Scope lockWait;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc);
    // Blank text or a lone comment prepares without an error but gives no statement.
    if (!m_stmt)
        throw CDaoException(QStringLiteral("The SQL text holds no statement."), daoErrSyntax);
    if (HoldsAnotherStatement(db, tail)) {
        // The destructor does not run for an object whose constructor throws, so the handle must
        // be released here. No cache is set yet, so it is finalized for good.
        Finalize();
        throw CDaoException(QStringLiteral("Characters found after end of SQL statement: only one statement "
                                           "can be run at a time."),
                            daoErrCharactersAfterEnd);
    }
}

// Takes over a handle that is already prepared, so nothing is prepared or checked here. The cache
// set here makes Finalize give the handle back instead of destroying it.
SqliteStatement::SqliteStatement(sqlite3 *db, sqlite3_stmt *kept, std::shared_ptr<StatementCache> cache)
    : m_db(db), m_stmt(kept), m_cache(std::move(cache)) {}

SqliteStatement::~SqliteStatement() {
    Finalize();
}

// The source is left with a null handle, so its destructor releases nothing and the handle has one
// owner.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_cache(std::move(other.m_cache)) {}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept {
    // Assigning an object to itself would otherwise release the very handle it is meant to keep.
    if (this != &other) {
        Finalize();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cache = std::move(other.m_cache);
    }
    return *this;
}

void SqliteStatement::Finalize() {
    // finalize only repeats the last step's error, which Step has already thrown.
    if (m_stmt && m_cache)
        m_cache->GiveBack(m_stmt);
    else if (m_stmt)
        sqlite3_finalize(m_stmt);
    // With both members cleared, a second call does nothing, as for an object that never held a
    // statement.
    m_stmt = nullptr;
    m_cache.reset();
}

bool SqliteStatement::Step() {
    const LockWait::Scope lockWait;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset first so the statement holds no lock while the error travels.
    sqlite3_reset(m_stmt);
    ThrowSqliteError(m_db, rc);
}

void SqliteStatement::Run() {
    // Any rows are passed over unread, so this suits statements run for their effect.
    while (Step()) {
    }
}

void SqliteStatement::Describe() {
    // One step is enough, because the engine compares the schema when a run starts. The Reset then
    // ends the run, so that it does not keep a read open.
    Step();
    Reset();
}

void SqliteStatement::Reset() {
    // reset only repeats the last step's error, which Step has already thrown.
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps the bound values. Clearing them makes a parameter that is not bound
    // again null, not the value of the last run.
    sqlite3_clear_bindings(m_stmt);
}

// A bind fails for an index outside the statement's parameters, and also on a statement that has
// been stepped but not reset.
void SqliteStatement::CheckBind(int resultCode) const {
    if (resultCode != SQLITE_OK)
        ThrowSqliteError(m_db, resultCode);
}

void SqliteStatement::BindNull(int index) {
    CheckBind(sqlite3_bind_null(m_stmt, index));
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    CheckBind(sqlite3_bind_int64(m_stmt, index, value));
}

void SqliteStatement::BindDouble(int index, double value) {
    CheckBind(sqlite3_bind_double(m_stmt, index, value));
}

void SqliteStatement::BindText(int index, const QString &value) {
    // These bytes are gone when the method returns, so SQLITE_TRANSIENT makes the engine take its
    // own copy.
    const QByteArray utf8 = value.toUtf8();
    CheckBind(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::BindBlob(int index, const QByteArray &value) {
    // A zero-length blob, not a null: an empty picture is still a value.
    CheckBind(sqlite3_bind_blob(m_stmt, index, value.constData() ? value.constData() : "", int(value.size()),
                                SQLITE_TRANSIENT));
}

// storage holds one of SQLite's type codes and picks the member to read. Text is held as bytes
// already and goes in without BindText's conversion; a storage not listed, SQLITE_NULL among them,
// binds null.
void SqliteStatement::Bind(int index, const BoundValue &value) {
    switch (value.storage) {
    case SQLITE_INTEGER:
        BindInt64(index, value.integer);
        break;
    case SQLITE_FLOAT:
        BindDouble(index, value.real);
        break;
    case SQLITE_TEXT:
        CheckBind(sqlite3_bind_text(m_stmt, index, value.bytes.constData(), int(value.bytes.size()),
                                    SQLITE_TRANSIENT));
        break;
    case SQLITE_BLOB:
        BindBlob(index, value.bytes);
        break;
    default:
        BindNull(index);
    }
}

int SqliteStatement::Reprepares() const {
    // The last argument 0 reads the counter without clearing it, so the number keeps growing over
    // the statement's life.
    return sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

std::int64_t SqliteStatement::TakeScanStepsPerRun() {
    // The last argument 1 sets a counter back to 0 as it is read. Both are taken together so that
    // they cover the same runs: 10 steps in 3 runs give 3, as the division drops the rest.
    const int runs = sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_RUN, 1);
    const int steps = sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    return runs == 0 ? -1 : steps / runs;
}

int SqliteStatement::ColumnCount() const {
    return sqlite3_column_count(m_stmt);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(m_stmt, column);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// The engine converts as needed, and a null reads as 0; IsNull tells the two apart.
std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::ColumnText(int column) const {
    return Value(column).Text();
}

namespace {

// FNV-1a.
constexpr std::uint64_t kPrintBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrintPrime = 1099511628211ull;

// Takes the print so far and returns it carried on, so calls can be chained over several pieces.
// The multiplication after each byte makes order count: "ab" and "ba" print differently.
std::uint64_t PrintInto(std::uint64_t print, const void *data, size_t size) {
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i)
        print = (print ^ bytes[i]) * kPrintPrime;
    return print;
}

} // namespace

std::uint64_t SqliteStatement::ColumnsPrint(int first, int count) const {
    std::uint64_t print = kPrintBasis;
    for (int column = first; column < first + count; ++column) {
        // The type is read before the content, since reading may convert the value. It goes into
        // the print as well, so the integer 1 and the text "1" differ; a null adds its type alone.
        const int type = sqlite3_column_type(m_stmt, column);
        print = PrintInto(print, &type, sizeof type);
        if (type == SQLITE_INTEGER) {
            // Numbers go in as they lie in memory, so prints compare only between machines with
            // the same byte order.
            const sqlite3_int64 value = sqlite3_column_int64(m_stmt, column);
            print = PrintInto(print, &value, sizeof value);
        } else if (type == SQLITE_FLOAT) {
            const double value = sqlite3_column_double(m_stmt, column);
            print = PrintInto(print, &value, sizeof value);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            // The content is fetched before its size, so that the size counts the bytes of this
            // form. An empty blob may come as a null pointer, but with size 0 nothing is read from
            // it.
            const void *bytes = type == SQLITE_TEXT
                                    ? static_cast<const void *>(sqlite3_column_text(m_stmt, column))
                                    : sqlite3_column_blob(m_stmt, column);
            // The size first keeps one column's bytes from running into the next one's.
            const int size = sqlite3_column_bytes(m_stmt, column);
            print = PrintInto(print, &size, sizeof size);
            print = PrintInto(print, bytes, size_t(size));
        }
    }
    return print;
}

SqliteValue SqliteStatement::Value(int column) const {
    // The engine's value object belongs to the statement and holds good only until the next Step,
    // Reset or release.
    return SqliteValue(sqlite3_column_value(m_stmt, column));
}

QString SqliteStatement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteStatement::ColumnOriginName(int column) const {
    // For "SELECT a AS b" this is a, while ColumnName gives b. A column that is an expression has
    // no origin: the engine returns null, which becomes an empty string. The table name and
    // declared type behave the same way.
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

QString SqliteStatement::ColumnTableName(int column) const {
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString SqliteStatement::ColumnDeclaredType(int column) const {
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

bool SqliteStatement::IsReadOnly() const {
    // True means that the statement does not itself change the database file, so COMMIT and
    // ROLLBACK count as read-only too.
    return sqlite3_stmt_readonly(m_stmt) != 0;
}
