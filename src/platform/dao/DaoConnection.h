// The SQLite connection behind one open CDaoDatabase: the handle, the sidecar lock, the Like function
// with the system's wildcards, nested savepoints and the field catalogue.
#pragma once

#include "platform/dao/DatabaseLock.h"
#include "platform/dao/FieldCatalogue.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/VfsFile.h"

#include <QString>

#include <chrono>
#include <memory>

struct sqlite3;
class StatementCache;

// What the data stands at: equal stamps mean no change was committed by anyone, and none made by this
// connection, in between. A stamp that cannot tell is never equal to any other.
struct DataStamp {
    quint32 changeCounter = 0;
    qint64 ownChanges = 0;
    bool known = false;
    bool operator==(const DataStamp &other) const {
        return known && other.known && changeCounter == other.changeCounter && ownChanges == other.ownChanges;
    }
};

class DaoConnection {
public:
    // Dynasets read rows by rowid in any order and keep their keysets; a copy (and the check before it)
    // reads the file once from start to end.
    enum class Tuning { Dynasets, Copy };
    // Each connection is used by one thread at a time, so the engine takes no lock of its own around
    // every call (SQLITE_OPEN_NOMUTEX). The benchmarks' raw sides open with the same.
    static constexpr int kOpenThreading = 0x00008000;
    // Dynasets read rows by rowid in any order: map the file rather than read it a page at a time. The
    // benchmarks' raw sides run with the same.
    static constexpr const char *kDynasetSettings = "PRAGMA mmap_size = 268435456";
    static constexpr long long kMapBytes = 268435456;
    // A copy visits each page once, so a page cache beyond a few hundred pages only costs memory and
    // page faults: the engine's default of 2 MB is taken twice, by the source and by the copy it writes.
    // The start-up benchmark's baseline copies with the same.
    static constexpr const char *kCopySettings = "PRAGMA cache_size = -512";
    // The page cache while a dynaset scans a whole table (ScanReads), and the engine's default after.
    static constexpr const char *kScanCacheSettings = "PRAGMA cache_size = -256";
    static constexpr const char *kDefaultCacheSettings = "PRAGMA cache_size = -2000";

    // Opens an existing database file: checks it, takes the lock, opens the engine on it and makes sure
    // it holds the field catalogue. Never creates a file and writes nothing to it.
    DaoConnection(const QString &path, bool exclusive, bool readOnly, Tuning tuning = Tuning::Dynasets);
    ~DaoConnection();
    DaoConnection(const DaoConnection &) = delete;
    DaoConnection &operator=(const DaoConnection &) = delete;

    // Makes a new database file holding only the catalogue (and the password's verifier, if any).
    static void CreateFile(const QString &path, const QString &password);

    const QString &Path() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsExclusive() const { return m_exclusive; }
    FieldCatalogue &Catalogue() { return m_catalogue; }

    // Throws "Not a valid password." unless the connect string's password opens this database.
    void CheckPassword(const QString &connect);
    // Empty when the engine finds every page sound (PRAGMA quick_check); otherwise its first findings.
    QString DamageFound() const;

    SqliteStatement Prepare(const QString &sql) const;
    // Runs one statement to its end.
    void Exec(const QString &sql) const;
    long Changes() const;
    std::int64_t LastInsertRowid() const;

    DataStamp Stamp();

    // Nested savepoints: Begin/Commit/Rollback pair up like the engine's transactions. After an error
    // such as a full disk the engine may roll the whole transaction back by itself; the depth then
    // follows the engine, a rollback of a level that is gone does nothing, and a commit of one throws.
    void BeginSavepoint();
    // As BeginSavepoint, but a transaction it starts takes the file's write lock at once (on a writable
    // file): what it reads before it writes cannot be changed by another writer until it ends. It begins
    // only on the file the connection opened (CheckNotMoved).
    void BeginWriteSavepoint();
    // Commits; the outermost level of a transaction that wrote first makes sure the file is still the
    // one opened, and otherwise rolls the whole transaction back and throws.
    void CommitSavepoint();
    void RollbackSavepoint();
    int SavepointDepth();

    // Throws (daoErrDatabaseMoved) when the path no longer names the file this connection has open: it
    // was moved, renamed, replaced or deleted since. A write to it would go where nobody reads, and its
    // journal would stand beside the file now at the path. One stat of the path: for writes, not reads.
    // A statement that runs while a write transaction is open asks the same every kMovedCheckInterval
    // and is stopped when the file has moved; the transaction is then rolled back, taking its journal
    // away before another program opening the file now at the path meets it, and this is thrown.
    void CheckNotMoved() const;
    static constexpr std::chrono::milliseconds kMovedCheckInterval{25};

    sqlite3 *Handle() const { return m_db.get(); }
    // Prepared statements kept for their texts to be used again.
    size_t KeptStatements() const;

    // Whether running the query reads a whole table or index rather than looking rows up by a key;
    // true when its plan cannot be read.
    bool ScansWholeTable(const QString &sql) const;

    // While one lives, the connection reads through its page cache instead of the map. For a scan of a
    // whole table or index, such as a keyset: through the map the kernel maps the pages around each one
    // touched as well, which for a keyset of 3,000,000 order lines made 150 MB resident and took twice
    // as long as reading the pages. A file of kMappedScanBytes or less stays on the map: mapped whole it
    // costs no more than the row reads map of it anyway, and leaving the map and coming back cost a walk
    // of 10,000 rows a tenth of its time.
    class ScanReads {
    public:
        static constexpr long long kMappedScanBytes = 16LL * 1024 * 1024;
        // A scan whose last run stepped over this many rows or fewer, as of a small table in a large
        // file, stays on the map as well: leaving it emptied the page cache, and coming back faulted in
        // again the pages of the large tables the next save writes.
        static constexpr long long kMappedScanRows = 10000;
        explicit ScanReads(const DaoConnection &connection);
        ~ScanReads();
        // Whether a scan on a raw handle with the dynasets' settings leaves the map: its file is larger
        // than kMappedScanBytes.
        static bool LeavesMap(sqlite3 *db);
        // Leaves the map of a raw handle with the dynasets' settings; true comes back to it.
        static void Map(sqlite3 *db, bool mapped);
        ScanReads(const ScanReads &) = delete;
        ScanReads &operator=(const ScanReads &) = delete;

    private:
        sqlite3 *m_left = nullptr;
    };

private:
    struct CreateTag {};
    DaoConnection(const QString &path, CreateTag);
    void OpenEngine(int flags, Tuning tuning);
    void Check(int resultCode) const;
    void RegisterFunctions();
    // The outermost level, just begun or about to commit, is rolled back and CheckNotMoved's refusal
    // thrown when the file has moved.
    void RollBackIfMoved();
    // The engine's progress handler: non-zero stops the statement running.
    static int StopWriteIfMoved(void *connection);
    bool MovedWhileWriting();
    // Begins, ends or undoes a level of the transaction, never stopped by the look at the file: a
    // rollback has to run to its end, and a commit has asked already (RollBackIfMoved).
    void Control(const QString &sql);

    QString m_path;
    bool m_exclusive;
    bool m_readOnly;
    DatabaseLock m_lock;
    VfsFile m_file;
    // Closed after every member that may hold a statement of it has gone, and on a failed open.
    struct Closer {
        void operator()(sqlite3 *db) const;
    };
    std::unique_ptr<sqlite3, Closer> m_db;
    bool m_mapped = false;
    FieldCatalogue m_catalogue;
    std::shared_ptr<StatementCache> m_statements;
    int m_depth = 0;
    // The outermost level was begun as BEGIN IMMEDIATE, not as a savepoint: it ends with COMMIT or
    // ROLLBACK.
    bool m_outermostLocked = false;
    // Engine steps between the progress handler's looks at the clock: a look costs a clock read.
    static constexpr int kMovedCheckSteps = 1000;
    std::chrono::steady_clock::time_point m_nextMovedCheck;
    bool m_controlling = false;
};
