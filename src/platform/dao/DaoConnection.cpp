#include "platform/dao/DaoConnection.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoSavepoint.h"
#include "platform/dao/DatabaseFile.h"
#include "platform/dao/LikePattern.h"
#include "platform/dao/LockWait.h"
#include "platform/dao/PageCheck.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/dao/SqliteError.h"
#include "platform/dao/StatementCache.h"
#include "platform/dao/WriteLockWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace {

constexpr int kBusyTimeoutMs = 3000;

std::string_view TextOf(sqlite3_value *value) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

#if defined(__x86_64__) || defined(__i386__)
// Qt's string hash (its 256-bit AES path) can return with the upper halves of the vector registers
// still dirty. Until something clears them the code after it runs far slower, the engine's as well as
// this function's: a scan over a million rows took three times as long after a QHash of field names.
__attribute__((target("avx"))) void ClearUpperVectorState() {
    __builtin_ia32_vzeroupper();
}

void LeaveVectorStateClean() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        ClearUpperVectorState();
}
#else
void LeaveVectorStateClean() {}
#endif

// The pattern is compiled once per statement and kept with it; the text is matched as the engine
// holds it, in UTF-8.
void LikeFunction(sqlite3_context *context, int, sqlite3_value **arguments) {
    LeaveVectorStateClean();
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *pattern = static_cast<const LikePattern *>(sqlite3_get_auxdata(context, 0));
    std::optional<LikePattern> once;
    if (!pattern) {
        sqlite3_set_auxdata(context, 0, new LikePattern(TextOf(arguments[0])),
                            [](void *p) { delete static_cast<LikePattern *>(p); });
        // set_auxdata may have dropped it already; then it serves this row only.
        pattern = static_cast<const LikePattern *>(sqlite3_get_auxdata(context, 0));
        if (!pattern)
            pattern = &once.emplace(TextOf(arguments[0]));
    }
    if (!pattern->IsValid()) {
        sqlite3_result_error(context, "Invalid pattern string in Like", -1);
        return;
    }
    sqlite3_result_int(context, pattern->Matches(TextOf(arguments[1])));
}

const char *kFormatName = "Format";
const char *kFormatValue = "Zarvo Orders database 1";

} // namespace

DaoConnection::DaoConnection(const QString &path, bool exclusive, bool readOnly, Tuning tuning)
    : m_path(path), m_exclusive(exclusive), m_readOnly(readOnly), m_catalogue(*this) {
    DatabaseFile::CheckOpenable(path, !readOnly);
    switch (m_lock.Acquire(path, exclusive)) {
    case DatabaseLock::Result::Locked:
        break;
    case DatabaseLock::Result::HeldExclusively:
        throw CDaoException(QStringLiteral("The database is opened exclusively by another user."),
                            daoErrExclusive);
    case DatabaseLock::Result::InUse:
        throw CDaoException(QStringLiteral("The database is in use by another user, so it cannot be opened "
                                           "exclusively. Ask the others to close it, then try again."),
                            daoErrInUse);
    case DatabaseLock::Result::NoLockFile:
        if (!readOnly)
            throw CDaoException(
                QStringLiteral("The database '%1' cannot be opened for changes: its folder is "
                               "read-only, so no lock file can be made beside it.")
                    .arg(path),
                daoErrReadOnly);
        break;
    }
    OpenEngine(readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, tuning);
    if (!readOnly && sqlite3_db_readonly(m_db.get(), "main") == 1)
        throw CDaoException(
            QStringLiteral("The database '%1' is read-only, so it cannot be opened for changes.").arg(path),
            daoErrReadOnly);
    if (!m_file.Open(path))
        throw CDaoException(QStringLiteral("The file '%1' cannot be read: permission denied.").arg(path),
                            daoErrReadOnly);
    bool installed = false;
    try {
        installed = m_catalogue.IsInstalled();
    } catch (const CDaoException &error) {
        // A file another program holds locked past the wait is in use, not damaged: restoring a
        // backup over it would lose good data.
        if (error.GetErrorCode() == daoErrInUse)
            throw;
        throw CDaoException(
            QStringLiteral("The database file '%1' is damaged or is not a database. Restore it "
                           "from a backup.")
                .arg(path),
            daoErrCorrupt);
    }
    if (!installed)
        throw CDaoException(QStringLiteral("The file '%1' is an SQLite database, but not one made by this "
                                           "program: it has no field catalogue.")
                                .arg(path),
                            daoErrUnrecognizedFormat);
}

DaoConnection::DaoConnection(const QString &path, CreateTag)
    : m_path(path), m_exclusive(true), m_readOnly(false), m_catalogue(*this) {
    OpenEngine(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Tuning::Dynasets);
}

DaoConnection::~DaoConnection() {
    // Statements belong to their owners, who are all closed before the connection goes; one given back
    // after this is finalized, not kept.
    if (m_statements)
        m_statements->Close();
}

void DaoConnection::Closer::operator()(sqlite3 *db) const {
    WriteLockWatch::Withdraw(db);
    sqlite3_close_v2(db);
}

void DaoConnection::OpenEngine(int flags, Tuning tuning) {
    sqlite3 *opened = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(m_path).constData(), &opened, flags | kOpenThreading, nullptr);
    m_db.reset(opened);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db.get()) : sqlite3_errstr(rc));
        const int extended = m_db ? sqlite3_extended_errcode(m_db.get()) : rc;
        m_db.reset();
        CDaoException error(QStringLiteral("The database '%1' cannot be opened: %2.").arg(m_path, message));
        error.SetEngineError(extended, message);
        throw error;
    }
    WriteLockWatch::Enrol(m_db.get());
    Check(sqlite3_extended_result_codes(m_db.get(), 1));
    Check(LockWait::Install(m_db.get(), kBusyTimeoutMs));
    // Names go into statements double-quoted: one that matches no column is an error, never a string.
    Check(sqlite3_db_config(m_db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
    sqlite3_progress_handler(m_db.get(), kMovedCheckSteps, &DaoConnection::StopWriteIfMoved, this);
    static_assert(kOpenThreading == SQLITE_OPEN_NOMUTEX);
    static_assert(std::string_view(kDynasetSettings) == "PRAGMA mmap_size = 268435456" &&
                  kMapBytes == 268435456);
    m_mapped = tuning == Tuning::Dynasets;
    Check(sqlite3_exec(m_db.get(), m_mapped ? kDynasetSettings : kCopySettings, nullptr, nullptr, nullptr));
    RegisterFunctions();
    m_statements = std::make_shared<StatementCache>(m_db.get());
}

bool DaoConnection::ScansWholeTable(const QString &sql) const {
    try {
        SqliteStatement plan = Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (plan.Step()) {
            const QString step = plan.ColumnText(3);
            if (step.startsWith(QLatin1String("SCAN ")) && step != QLatin1String("SCAN CONSTANT ROW"))
                return true;
        }
        return false;
    } catch (const CDaoException &) {
        return true;
    }
}

DaoConnection::ScanReads::ScanReads(const DaoConnection &connection) {
    if (connection.m_mapped && LeavesMap(connection.m_db.get())) {
        m_left = connection.m_db.get();
        Map(m_left, false);
    }
}

DaoConnection::ScanReads::~ScanReads() {
    if (m_left)
        Map(m_left, true);
}

bool DaoConnection::ScanReads::LeavesMap(sqlite3 *db) {
    sqlite3_file *file = nullptr;
    sqlite3_int64 bytes = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xFileSize(file, &bytes) != SQLITE_OK)
        return true;
    return bytes > kMappedScanBytes;
}

void DaoConnection::ScanReads::Map(sqlite3 *db, bool mapped) {
    // Set on the file, below the statements: the engine reads a page the file does not map as any other,
    // and never unmaps while a statement still holds a mapped page.
    sqlite3_int64 bytes = mapped ? kMapBytes : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_MMAP_SIZE, &bytes);
    // A scan reads each page once, so the pages it reads need not stay: the engine's default cache of
    // 2 MB came on top of the keyset it builds.
    sqlite3_exec(db, mapped ? kDefaultCacheSettings : kScanCacheSettings, nullptr, nullptr, nullptr);
}

void DaoConnection::Check(int resultCode) const {
    if (resultCode != SQLITE_OK)
        ThrowSqliteError(m_db.get(), resultCode);
}

void DaoConnection::RegisterFunctions() {
    Check(sqlite3_create_function_v2(m_db.get(), "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     LikeFunction, nullptr, nullptr, nullptr));
}

void DaoConnection::CreateFile(const QString &path, const QString &password) {
    if (QFileInfo::exists(path))
        throw CDaoException(QStringLiteral("The file '%1' already exists.").arg(path), daoErrAlreadyExists);
    const QString building = QStringLiteral("%1.%2.new").arg(path).arg(::getpid());
    QFile::remove(building);
    try {
        {
            DaoConnection connection(building, CreateTag());
            DaoSavepoint savepoint(connection);
            connection.m_catalogue.Install();
            connection.m_catalogue.SetProperty(QString(), QLatin1String(kFormatName),
                                               QLatin1String(kFormatValue));
            if (!password.isEmpty())
                connection.m_catalogue.SetProperty(QString(), QStringLiteral("Password"),
                                                   PasswordVerifier::Make(password));
            savepoint.Commit();
        }
        DatabaseFile::MoveIntoPlace(building, path);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
}

QString DaoConnection::DamageFound() const {
    return PageCheck::DamageFound(m_db.get());
}

void DaoConnection::CheckPassword(const QString &connect) {
    const QString verifier = m_catalogue.Property(QString(), QStringLiteral("Password"));
    if (!verifier.isEmpty() && !PasswordVerifier::Matches(verifier, PasswordVerifier::FromConnect(connect)))
        throw CDaoException(QStringLiteral("Not a valid password."), daoErrNotValidPassword);
}

DataStamp DaoConnection::Stamp() {
    // The file change counter (offset 24) moves with every commit in rollback-journal mode; a database
    // in WAL mode (write version 2 at offset 18) does not keep it, so its stamps never match.
    DataStamp stamp;
    stamp.ownChanges = sqlite3_total_changes64(m_db.get());
    const unsigned char *header = m_file.MappedHeader();
    QByteArray read;
    if (!header) {
        read = m_file.Read(0, 28);
        if (read.size() < 28)
            return stamp;
        header = reinterpret_cast<const unsigned char *>(read.constData());
    }
    stamp.changeCounter =
        quint32(header[24]) << 24 | quint32(header[25]) << 16 | quint32(header[26]) << 8 | header[27];
    stamp.known = header[18] == 1;
    return stamp;
}

SqliteStatement DaoConnection::Prepare(const QString &sql) const {
    return m_statements ? m_statements->Prepare(sql) : SqliteStatement(m_db.get(), sql);
}

size_t DaoConnection::KeptStatements() const {
    return m_statements ? m_statements->KeptCount() : 0;
}

void DaoConnection::Exec(const QString &sql) const {
    Prepare(sql).Run();
}

long DaoConnection::Changes() const {
    return long(sqlite3_changes(m_db.get()));
}

std::int64_t DaoConnection::LastInsertRowid() const {
    return sqlite3_last_insert_rowid(m_db.get());
}

int DaoConnection::SavepointDepth() {
    // Outside any transaction the engine holds no savepoint of ours, whatever we counted.
    if (m_depth > 0 && sqlite3_get_autocommit(m_db.get())) {
        m_depth = 0;
        m_outermostLocked = false;
    }
    return m_depth;
}

void DaoConnection::BeginSavepoint() {
    Control(QStringLiteral("SAVEPOINT zarvo_%1").arg(SavepointDepth()));
    ++m_depth;
}

void DaoConnection::BeginWriteSavepoint() {
    // A savepoint begins a deferred transaction, which reads without a lock between the statements:
    // another writer could commit after a check read and before the write that relies on it.
    if (SavepointDepth() > 0 || sqlite3_db_readonly(m_db.get(), "main") == 1)
        return BeginSavepoint();
    try {
        Control(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const CDaoException &error) {
        // A connection that may not write (query_only) takes no lock: its first write fails where it is
        // made, as it would have without one.
        if (error.GetErrorCode() != daoErrReadOnly)
            throw;
        return BeginSavepoint();
    }
    m_outermostLocked = true;
    ++m_depth;
    RollBackIfMoved();
}

void DaoConnection::CommitSavepoint() {
    if (SavepointDepth() == 0)
        throw CDaoException(QStringLiteral("There is no transaction to commit: it was never begun, or the "
                                           "database rolled it back after an error. Nothing of it was "
                                           "saved."),
                            daoErrInvalidArgument);
    // A read-only savepoint (a window's read) commits without the stat.
    if (m_depth == 1 && sqlite3_txn_state(m_db.get(), "main") == SQLITE_TXN_WRITE)
        RollBackIfMoved();
    if (m_depth == 1 && m_outermostLocked) {
        Control(QStringLiteral("COMMIT"));
        m_outermostLocked = false;
    } else {
        Control(QStringLiteral("RELEASE zarvo_%1").arg(m_depth - 1));
    }
    --m_depth;
}

void DaoConnection::CheckNotMoved() const {
    if (HasMoved(m_db.get()))
        ThrowDatabaseMoved(m_path);
}

int DaoConnection::StopWriteIfMoved(void *connection) {
    return static_cast<DaoConnection *>(connection)->MovedWhileWriting() ? 1 : 0;
}

bool DaoConnection::MovedWhileWriting() {
    if (m_controlling)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextMovedCheck)
        return false;
    m_nextMovedCheck = now + kMovedCheckInterval;
    return sqlite3_txn_state(m_db.get(), "main") == SQLITE_TXN_WRITE && HasMoved(m_db.get());
}

void DaoConnection::Control(const QString &sql) {
    m_controlling = true;
    const auto resume = qScopeGuard([this] { m_controlling = false; });
    Exec(sql);
}

void DaoConnection::RollBackIfMoved() {
    try {
        CheckNotMoved();
    } catch (const CDaoException &) {
        RollbackSavepoint();
        throw;
    }
}

void DaoConnection::RollbackSavepoint() {
    // Field descriptions read inside the savepoint may be undone with it.
    m_catalogue.Changed();
    if (SavepointDepth() == 0)
        return;
    if (m_depth == 1 && m_outermostLocked) {
        Control(QStringLiteral("ROLLBACK"));
        m_outermostLocked = false;
    } else {
        Control(QStringLiteral("ROLLBACK TO zarvo_%1").arg(m_depth - 1));
        Control(QStringLiteral("RELEASE zarvo_%1").arg(m_depth - 1));
    }
    --m_depth;
}
