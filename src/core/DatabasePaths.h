// The names the system derives from a database path: its folder, database name, title suffix, security
// file names and per-database settings sections, and the default places a sample database is looked for.
#pragma once

#include <QString>
#include <QStringList>

class DatabasePaths {
public:
    // The path up to and including its last separator; empty when it has none.
    static QString FolderOf(const QString &path);
    // The file name less its last four characters (its extension).
    static QString DatabaseName(const QString &path);
    // Whether the path's last three characters are "MDB" in any case.
    static bool HasDatabaseExtension(const QString &path);
    // Whether the database name is "Template" in any case.
    static bool IsTemplateName(const QString &databaseName);
    // " - " + name + ".mdb", all lower case.
    static QString TitleSuffix(const QString &databaseName);
    // The database part of the per-database settings sections: the suffix after its first "-" and the
    // blank after it, cut before its first "."; empty for an empty suffix.
    static QString SectionBase(const QString &titleSuffix);
    // A database asked for by name: a bare name goes into the folder of currentPath, and a file name
    // without "." gets ".MDB".
    static QString ResolveRequested(const QString &requested, const QString &currentPath);
    // $XDG_DATA_HOME, $HOME and /opt, each followed by RORudovu/Ordersdb/Sampledb.mdb, in that order.
    static QStringList DefaultDatabasePaths();
};
