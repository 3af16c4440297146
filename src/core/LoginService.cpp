/*
 * Reads the two security tables at login and puts what they hold into the application's security
 * state. CheckApplicationPassword finds the columns by name, loads the first row, prompts if a
 * password is set, and after that replaces passwords kept as text by verifiers.
 * LoadUserAccessRights works on its own: it finds the row of the logon name and sets the rights
 * for each table slot. Both open the database when it is closed and show its errors in a message
 * box. TextPassword carries what was read across the prompt to the later write.
 */
#include "core/LoginService.h"

#include "core/CAppPasswordDlg.h"
#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "core/SqlIdentifier.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/os/LogonName.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ValueText.h"

#include <cstdint>
#include <span>

namespace {

std::optional<QString> StoredField(const CDaoRecordset &recordset, int column) {
    // A role without a column reads the same as an empty cell.
    if (column < 0)
        return std::nullopt;
    return LoginRules::StoredText(FormatVariant(recordset.GetFieldValue(column)));
}

bool EnsureOpen(COrdersApp &app) {
    // Fails without a database object; one that is already open is not opened again.
    return app.Session().Database() && (app.Session().Database()->IsOpen() || app.OpenDatabase());
}

// A password column still holding text from an older database, as the login read it.
struct TextPassword {
    int column = -1;
    QString name;
    short type = dbText;
    long size = 0;
    // The value as read, which the later UPDATE compares with the row; text is its trimmed form,
    // from which the verifier is made.
    COleVariant stored;
    QString text;
};

QList<TextPassword> TextPasswords(const CDaoRecordset &recordset, const PasswordColumns &columns) {
    QList<TextPassword> found;
    for (const int column : {columns.appPassword, columns.adminPassword}) {
        // One column may hold both passwords.
        if (column < 0 || (!found.isEmpty() && found.front().column == column))
            continue;
        const COleVariant stored = recordset.GetFieldValue(column);
        const std::optional<QString> text = LoginRules::StoredText(FormatVariant(stored));
        // Empty cells and columns that already hold a verifier need no replacement.
        if (!text || LoginRules::IsPasswordVerifier(*text))
            continue;
        CDaoFieldInfo info;
        recordset.GetFieldInfo(column, info, AFX_DAO_ALL_INFO);
        found.append({column, info.m_strName, info.m_nType, info.m_lSize, stored, *text});
    }
    return found;
}

bool HoldsVerifier(const TextPassword &password, const QString &verifier) {
    // A memo column is taken without a length test; a text column must be wide enough, so a
    // verifier of 97 characters fits a size of 100 but not of 50. Other types are refused.
    return password.type == dbMemo || (password.type == dbText && verifier.size() <= password.size);
}

struct Replacement {
    // Points into the list given to ReplaceTextPasswords, which must outlive the replacement.
    const TextPassword *password = nullptr;
    COleVariant verifier;
};

// One statement that writes only while the row holds, byte for byte, what the login read: a password
// another user set while the prompt waited stays as set. True when it wrote.
bool WriteWhileUnchanged(CDaoDatabase &database, std::int64_t rowid,
                         const std::vector<Replacement> &replacements) {
    std::vector<QString> names;
    std::vector<COleVariant> storedValues;
    for (const Replacement &replacement : replacements) {
        names.push_back(replacement.password->name);
        storedValues.push_back(replacement.password->stored);
    }
    // The parameters build up in order: the row, then the stored values, then the new verifiers,
    // each placeholder number depending on what is already in the list.
    BoundCondition where = CriteriaBuilder::OnRowsOnly(QString(), std::span(&rowid, 1)).front();
    where.text += QStringLiteral("AND ") + CriteriaBuilder::BoundSame(names, storedValues, where.parameters);
    QStringList assignments;
    for (const Replacement &replacement : replacements) {
        where.parameters.push_back(replacement.verifier);
        // The size right after the push is the number of the verifier just added.
        assignments << CriteriaBuilder::QuotedName(replacement.password->name) +
                           QStringLiteral(" = ?%1").arg(where.parameters.size());
    }
    try {
        database.Execute(QStringLiteral("UPDATE PASSWORD SET ") + assignments.join(QStringLiteral(", ")) +
                             QStringLiteral(" WHERE ") + where.text,
                         where.parameters);
    } catch (const CDaoException &) {
        // Tried again at the next login.
        return false;
    }
    // No row is affected when a stored value has changed since it was read.
    return database.GetRecordsAffected() == 1;
}

// A password still kept as text from an older database is replaced by its verifier; a column too narrow
// for a verifier keeps it, to be replaced when the password is next set.
void ReplaceTextPasswords(COrdersApp &app, std::int64_t rowid, const QList<TextPassword> &passwords,
                          const PasswordColumns &columns) {
    std::vector<Replacement> replacements;
    for (const TextPassword &password : passwords) {
        const QString verifier = PasswordVerifier::Make(password.text);
        // One column may be replaced while the other is left out, as each is judged by its own
        // width.
        if (HoldsVerifier(password, verifier))
            replacements.push_back({&password, COleVariant(verifier)});
    }
    // The security state changes only after a successful write, so it does not hold a verifier
    // that the table lacks.
    if (replacements.empty() || !WriteWhileUnchanged(*app.Session().Database(), rowid, replacements))
        return;
    for (const Replacement &replacement : replacements) {
        // Two separate tests, because one column may serve as both passwords and then both must
        // change.
        if (replacement.password->column == columns.appPassword)
            app.Security().SetAppPassword(replacement.verifier.ToString());
        if (replacement.password->column == columns.adminPassword)
            app.Security().SetAdminVerifier(replacement.verifier.ToString());
    }
}

const QString kUnreadableSwitchText =
    QStringLiteral("The Access Control switch of the PASSWORD table could not be read !!\nAccess control "
                   "is ON until the switch is set to On or Off\nwith \"Security:Setup Passwords\".");

} // namespace

QStringList LoginService::FieldNames(const CDaoRecordset &recordset) {
    QStringList names;
    for (int i = 0; i < recordset.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        recordset.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        names.append(info.m_strName);
    }
    return names;
}

QString LoginService::LogonName() {
    return GetUserName();
}

bool LoginService::CheckApplicationPassword(COrdersApp &app, QWidget *parent) {
    if (!EnsureOpen(app))
        return false;
    CDaoRecordset recordset(app.Session().Database());
    PasswordColumns columns;
    bool switchUnreadable = false;
    std::int64_t rowid = -1;
    QList<TextPassword> textPasswords;
    try {
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PASSWORD"));
        columns = LoginRules::ClassifyPasswordColumns(FieldNames(recordset));
        // Cleared before the row is read, so a table without rows leaves no password from an
        // earlier login.
        app.Security().SetAppPassword({});
        app.Security().SetAdminVerifier({});
        if (!recordset.IsBOF()) {
            // Kept so that the same row can be addressed after the recordset is closed.
            rowid = recordset.GetBookmark();
            textPasswords = TextPasswords(recordset, columns);
            // An empty result means that no password is set, and the prompt below is skipped.
            app.Security().SetAppPassword(StoredField(recordset, columns.appPassword).value_or(QString()));
            app.Security().SetAdminVerifier(
                StoredField(recordset, columns.adminPassword).value_or(QString()));
            // Without a switch column, or with an empty cell, the access-control setting stays as
            // it was.
            if (const std::optional<QString> word = StoredField(recordset, columns.accessSwitch)) {
                // A word that is neither on nor off never leaves the tables open to everyone.
                const std::optional<bool> on = LoginRules::SwitchWord(*word);
                app.Security().SetAccessControl(on.value_or(true));
                switchUnreadable = !on;
            }
        }
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        CloseRecordset(&recordset);
        return false;
    }
    // Closed before the prompt, so no recordset stays open while the user types; what is needed
    // later has been copied out.
    CloseRecordset(&recordset);
    if (!app.Security().AppPassword().isEmpty()) {
        CAppPasswordDlg prompt(parent, app.Security().AppPassword());
        // Only IDCANCEL ends the login here; any other result goes on.
        if (prompt.DoModal() == IDCANCEL)
            return false;
    }
    // Done after the prompt, so a cancelled login writes nothing to the table.
    if (!textPasswords.isEmpty())
        ReplaceTextPasswords(app, rowid, textPasswords, columns);
    // The warning waits until the user has passed the prompt.
    if (switchUnreadable)
        MessageBox(parent, kUnreadableSwitchText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Sets rights only for slots that have a column, and only when the logon name has a row. Otherwise
// the slot keeps the rights it had, since nothing is cleared here.
void LoginService::LoadUserAccessRights(COrdersApp &app) {
    if (!EnsureOpen(app))
        return;
    const QString logonName = LogonName();
    CDaoRecordset recordset(app.Session().Database());
    try {
        // The first opening serves only to learn the column names; the recordset is closed again
        // so that it can be reopened with a condition on the logon column.
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ACCESSCONTROL"));
        const QStringList names = FieldNames(recordset);
        const AccessControlColumns columns = LoginRules::ClassifyAccessControlColumns(names);
        recordset.Close();
        // Thrown inside the try block, so that it reaches the user through the same message box as
        // a database error.
        if (columns.logon < 0)
            throw CDaoException(
                QStringLiteral("The table \"ACCESSCONTROL\" has no column for the logon name !!"),
                daoErrSyntax);
        const QString &logonColumn = names[columns.logon];
        // The column name comes from the table itself and becomes part of the SQL text, so it is
        // checked before use.
        if (!SqlIdentifier::IsValid(logonColumn))
            throw CDaoException(SqlIdentifier::RefusalText(QStringLiteral("ACCESSCONTROL"), logonColumn),
                                daoErrSyntax);
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ACCESSCONTROL WHERE ") +
                                          CriteriaBuilder::QuotedName(logonColumn) + QStringLiteral(" = ") +
                                          CriteriaBuilder::QuotedLiteral(logonName));
        // If several rows carry the logon name, the first one counts.
        if (!recordset.IsBOF()) {
            // A cell with " re " is kept as "RE", and one with "none" as an empty string, which
            // grants nothing while access control is on.
            for (int slot = 0; slot < kAppTableCount; ++slot)
                if (columns.rights[slot] >= 0)
                    app.Security().SetRights(slot, LoginRules::NormalisedRights(FormatVariant(
                                                       recordset.GetFieldValue(columns.rights[slot]))));
        }
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
    }
    CloseRecordset(&recordset);
}
