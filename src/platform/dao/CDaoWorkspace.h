// The workspace side of the engine the system uses: compacting a database into a new file, and putting
// a compacted copy in place of the original by one atomic rename.
#pragma once

#include "platform/dao/DaoConstants.h"

#include <QString>

class CDaoWorkspace {
public:
    // Copies the database at source into a new, defragmented file at destination (which must not exist)
    // with VACUUM INTO. The source is never changed; it must not be open anywhere (it is held exclusively
    // while copying). connect is ";pwd=..." when the source has a password. The copy has the source's
    // permissions and group. On failure nothing is left at destination.
    static void CompactDatabase(const QString &source, const QString &destination,
                                const QString &locale = QString::fromLatin1(dbLangGeneral), int options = 0,
                                const QString &connect = QString());

    // Renames compacted over original in one step, so a complete database stays in place whatever
    // fails. original must not be open anywhere.
    static void ReplaceDatabase(const QString &compacted, const QString &original);

    // Compacts the database at path where it stands: held exclusively from before the copy until after
    // the copy has been renamed over it, so no change committed meanwhile can be lost. The copy has a
    // name of its own and the database's permissions and group; copies earlier compactions of it left
    // behind are removed first. A damaged database (its pages fail the engine's check, made on a thread
    // of its own while the copy is written) is never compacted: that throws daoErrCorrupt with the
    // findings, before any other failure. A copy that gave any table's rows other rowids than they have
    // (the engine's VACUUM may, for a table without an INTEGER PRIMARY KEY) is dropped with
    // daoErrRowidsChanged, naming the tables. Throws daoErrInUse while anyone else has
    // the database open or another SQLite client writes to it, and drops the copy when the file changed
    // while it was made; on any failure the database stays as it was.
    static void CompactInPlace(const QString &path, const QString &connect = QString());

    // Waits, up to waitMs, while another program holds the database at path exclusively (compacting it,
    // changing its password); true once nobody does. Holds nothing on the file when it returns.
    static bool WaitWhileHeldExclusively(const QString &path, int waitMs);
};
