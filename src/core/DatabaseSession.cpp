/*
 * Builds the security file paths from stored names and the selected file's folder, so NameAfter
 * and SetDbPath must both run before LocateSecurityFiles.
 */
#include "core/DatabaseSession.h"

#include "core/DatabasePaths.h"
#include "platform/dao/CDaoDatabase.h"

DatabaseSession::DatabaseSession()
    : m_ownDatabase(std::make_unique<CDaoDatabase>()), m_pDatabase(m_ownDatabase.get()),
      m_DefaultDatabasePaths(DatabasePaths::DefaultDatabasePaths()) {}

// Defined here because the unique_ptr can only destroy CDaoDatabase where its full type is known.
DatabaseSession::~DatabaseSession() = default;

void DatabaseSession::ReleaseDatabase() {
    m_ownDatabase.reset();
    m_pDatabase = nullptr;
}

void DatabaseSession::NameAfter(const QString &databaseName) {
    m_strSecName = databaseName + QStringLiteral(".sec");
    m_strPdbName = databaseName + QStringLiteral(".pdb");
    m_strTitleSuffix = DatabasePaths::TitleSuffix(databaseName);
}

void DatabaseSession::LocateSecurityFiles() {
    m_strSecPath = DatabasePaths::FolderOf(m_strDbPath) + m_strSecName;
    LocateHiddenCopy();
}

void DatabaseSession::LocateHiddenCopy() {
    m_strPdbPath = DatabasePaths::FolderOf(m_strDbPath) + m_strPdbName;
}

// The mark is the path itself, so selecting a different file ends both the checked and the
// read-only state without a reset.
void DatabaseSession::MarkPagesChecked(CheckedAccess access) {
    m_strCheckedDbPath = m_strDbPath;
    m_bDatabaseReadOnly = access == CheckedAccess::ReadOnly;
}
