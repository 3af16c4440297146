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

} // namespace DatabaseFile
