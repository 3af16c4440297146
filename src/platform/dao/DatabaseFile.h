// Checks on a database file before the engine touches it, each failure with its own description:
// missing, a folder, unreadable, empty, an Access (Jet) file, not SQLite, truncated, read-only for writing.
#pragma once

#include <QString>

namespace DatabaseFile {

void CheckOpenable(const QString &path, bool forWriting);
// Puts source at destination only when destination does not exist yet (no file is ever overwritten).
void MoveIntoPlace(const QString &source, const QString &destination);
// Renames source over destination in one step and makes the rename durable.
void RenameOver(const QString &source, const QString &destination);

// A new empty file beside destination for a compacted copy of the database at source: a name of its
// own (the destination's name, this process and a random part), created exclusively, with the source's
// permissions and group. Throws when it cannot be made so.
QString CreateCompactionCopy(const QString &source, const QString &destination);
// Removes the copies that compactions of the database at path left behind when they were killed. Only
// for a caller holding the database exclusively: no compaction of it can be running then. Copies of
// the older fixed name are removed once the process named in them has ended.
void RemoveStaleCompactionCopies(const QString &path);
// Removes a compacted copy that failed, and the journal the engine made beside it.
void RemoveCompactionCopy(const QString &copy);
// Removes the rollback journal beside the database at path when it is not hot: empty or with a zeroed
// header, which the engine never reads again, as a process killed at the wrong moment leaves it. Only
// for a caller holding the database exclusively and its write lock after a read (which rolls a hot
// journal back): no writer can be using the journal then.
void RemoveLeftoverJournal(const QString &path);

} // namespace DatabaseFile
