// The database the application works on: the connection object, the selected file with its security
// file names and title suffix, where a sample database and the template are looked for, and what this
// run learnt of the file (its page check, how many times it opened).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;

// How the checked database is opened from now on: as usual, or only for reading because it is damaged.
enum class CheckedAccess { ReadWrite, ReadOnly };

class DatabaseSession {
public:
    DatabaseSession();
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession &) = delete;
    DatabaseSession &operator=(const DatabaseSession &) = delete;

    // The database in use: the session's own, or one a test put in its place; null after release.
    CDaoDatabase *Database() const { return m_pDatabase; }
    void UseDatabase(CDaoDatabase *database) { m_pDatabase = database; }
    // Destroys the session's own database object at exit; none is in use from then on.
    void ReleaseDatabase();

    const QString &DbPath() const { return m_strDbPath; }
    void SetDbPath(const QString &path) { m_strDbPath = path; }
    // A database named on request, resolved against the current path at the next selection.
    const QString &RequestedDb() const { return m_strRequestedDb; }
    void SetRequestedDb(const QString &name) { m_strRequestedDb = name; }
    const QStringList &DefaultDatabasePaths() const { return m_DefaultDatabasePaths; }
    void SetDefaultDatabasePaths(const QStringList &paths) { m_DefaultDatabasePaths = paths; }
    // Empty: the template is looked for beside the program.
    const QString &TemplatePath() const { return m_strTemplatePath; }
    void SetTemplatePath(const QString &path) { m_strTemplatePath = path; }

    // The security file, its hidden copy and the title suffix follow from the database's name.
    void NameAfter(const QString &databaseName);
    const QString &TitleSuffix() const { return m_strTitleSuffix; }
    void SetTitleSuffix(const QString &suffix) { m_strTitleSuffix = suffix; }
    // Both files are looked for in the database's folder.
    void LocateSecurityFiles();
    void LocateHiddenCopy();
    const QString &SecPath() const { return m_strSecPath; }
    const QString &PdbPath() const { return m_strPdbPath; }

    // Counts the successful opens, so that each opened database is told apart.
    void CountOpen() { ++m_nDatabaseOpens; }
    int DatabaseOpens() const { return m_nDatabaseOpens; }

    // The selected file's pages were checked in this run.
    bool PagesChecked() const { return m_strCheckedDbPath == m_strDbPath; }
    void MarkPagesChecked(CheckedAccess access);
    // Only a file the user chose to go on reading after its check found it damaged.
    bool OpensReadOnly() const { return m_bDatabaseReadOnly && PagesChecked(); }

private:
    // The session's own database object; m_pDatabase is the one in use and never owns it.
    std::unique_ptr<CDaoDatabase> m_ownDatabase;
    CDaoDatabase *m_pDatabase = nullptr;
    QString m_strDbPath;
    QString m_strRequestedDb;
    QStringList m_DefaultDatabasePaths;
    QString m_strTemplatePath;
    QString m_strTitleSuffix;
    QString m_strSecName = QStringLiteral("TEMP1");
    QString m_strPdbName = QStringLiteral("TEMP2");
    QString m_strSecPath;
    QString m_strPdbPath;
    int m_nDatabaseOpens = 0;
    QString m_strCheckedDbPath;
    bool m_bDatabaseReadOnly = false;
};
