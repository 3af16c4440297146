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
// Whether fileName (no directory) matches pattern ("*.mdb", "ordersdb.mdb") ignoring case.
bool MatchesFilePattern(const QString &fileName, const QString &pattern);
