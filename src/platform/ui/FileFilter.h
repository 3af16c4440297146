// The system's filter strings ("Text|*.x|Other|*.y;*.z||") as Qt name filters. Patterns match without
// regard to case, as the system's file names did.
#pragma once

#include <QString>
#include <QStringList>

struct FileFilterEntry {
    QString description;  // as the system wrote it
    QStringList patterns; // case-insensitive glob patterns, "*.*" widened to "*"
};

QList<FileFilterEntry> ParseFileFilter(const QString &filter);
// One QFileDialog name filter per entry: the description, then the patterns in parentheses.
QStringList QtNameFilters(const QString &filter);
// The entry that lists pattern (an initial name such as "*.mdb"), ignoring case; -1 when none does.
int FilterIndexForPattern(const QString &filter, const QString &pattern);
// Whether fileName (no directory) matches pattern ("*.mdb", "ordersdb.mdb") ignoring case.
bool MatchesFilePattern(const QString &fileName, const QString &pattern);
