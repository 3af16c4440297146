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

} // namespace DatabaseFile
