#include "platform/dao/PageCheck.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/SqliteError.h"
#include "platform/dao/SqliteStatement.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <memory>

namespace {

// The check visits each page once and keeps only those on its way down one tree: a small cache is
// enough, and the copy made beside it keeps the memory it has.
constexpr const char *kCheckSettings = "PRAGMA cache_size = -64";

struct CloseConnection {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// A read-only connection for the checking thread alone.
Connection OpenForCheck(const QString &path) {
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db.get(), kCheckSettings, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db.get(), rc);
    return db;
}

} // namespace

QString PageCheck::DamageFound(sqlite3 *db) {
    constexpr int kFindingsShown = 3;
    QStringList findings;
    try {
        SqliteStatement check(db, QStringLiteral("PRAGMA quick_check(%1)").arg(kFindingsShown));
        while (check.Step())
            findings << check.ColumnText(0);
    } catch (const CDaoException &error) {
        // Damage bad enough stops the check itself; that is its finding.
        if (error.GetErrorCode() != daoErrCorrupt)
            throw;
        findings << error.GetEngineMessage();
    }
    return findings == QStringList{QStringLiteral("ok")} ? QString() : findings.join(QLatin1Char('\n'));
}

PageCheck::PageCheck(const QString &path)
    // A process that can start no more threads checks when the outcome is asked for.
    : m_findings(std::async(std::launch::async | std::launch::deferred, [path] {
          const Connection db = OpenForCheck(path);
          Findings findings{DamageFound(db.get()), {}};
          if (findings.damage.isEmpty())
              findings.rowids = RowidTally::Read(db.get(), QStringLiteral("main"));
          return findings;
      })) {}

QString PageCheck::Damage() {
    Findings findings = m_findings.get();
    m_rowids = std::move(findings.rowids);
    return findings.damage;
}
