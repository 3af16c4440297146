// The engine's check of every page of a database file (PRAGMA quick_check): on a connection the caller
// has open, or on a read-only connection and a thread of its own while the caller goes on with other
// work on the same file, which then reads the rowids of the sound file's tables as well.
#pragma once

#include "platform/dao/RowidTally.h"

#include <QString>

#include <future>

struct sqlite3;

class PageCheck {
public:
    // Empty when the engine finds every page sound; otherwise its first findings.
    static QString DamageFound(sqlite3 *db);

    // Starts checking the database at path. Nobody may change the file until the check has ended: the
    // caller holds it exclusively and holds its write lock.
    explicit PageCheck(const QString &path);
    // Waits for the check when nobody asked for its outcome.
    ~PageCheck() = default;
    PageCheck(const PageCheck &) = delete;
    PageCheck &operator=(const PageCheck &) = delete;

    // Waits for the check: its findings as DamageFound gives them, or the exception that stopped it.
    // Asked once.
    QString Damage();
    // What the file's tables held by rowid, read after the pages were found sound (nothing for a
    // damaged file). Once Damage has answered.
    const RowidTally &Rowids() const { return m_rowids; }

private:
    struct Findings {
        QString damage;
        RowidTally rowids;
    };

    std::future<Findings> m_findings;
    RowidTally m_rowids;
};
