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

namespace {

std::optional<QString> StoredField(const CDaoRecordset &recordset, int column) {
    if (column < 0)
        return std::nullopt;
    return LoginRules::StoredText(FormatVariant(recordset.GetFieldValue(column)));
}

bool EnsureOpen(COrdersApp &app) {
    return app.Session().Database() && (app.Session().Database()->IsOpen() || app.OpenDatabase());
}

// A password still kept as text from an older database is replaced by its verifier; a column too narrow
// for a verifier keeps it, to be replaced when the password is next set.
void ReplaceTextPasswords(CDaoRecordset &recordset, const PasswordColumns &columns) {
    const int passwordColumns[] = {columns.appPassword, columns.adminPassword};
    QList<std::pair<int, QString>> replacements;
    for (const int column : passwordColumns) {
        const std::optional<QString> stored = StoredField(recordset, column);
        if (stored && !LoginRules::IsPasswordVerifier(*stored))
            replacements.append({column, PasswordVerifier::Make(*stored)});
    }
    if (replacements.isEmpty())
        return;
    try {
        recordset.Edit();
        for (const auto &[column, verifier] : replacements)
            recordset.SetFieldValue(column, COleVariant(verifier));
        recordset.Update();
    } catch (const CDaoException &) {
        recordset.CancelUpdate();
    }
}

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
    try {
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PASSWORD"));
        columns = LoginRules::ClassifyPasswordColumns(FieldNames(recordset));
        app.Security().SetAppPassword({});
        app.Security().SetAdminVerifier({});
        if (!recordset.IsBOF()) {
            app.Security().SetAppPassword(StoredField(recordset, columns.appPassword).value_or(QString()));
            app.Security().SetAdminVerifier(
                StoredField(recordset, columns.adminPassword).value_or(QString()));
            if (const std::optional<QString> word = StoredField(recordset, columns.accessSwitch))
                app.Security().SetAccessControl(
                    LoginRules::SwitchWord(*word).value_or(app.Security().AccessControl()));
        }
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        CloseRecordset(&recordset);
        return false;
    }
    if (!app.Security().AppPassword().isEmpty()) {
        CAppPasswordDlg prompt(parent, app.Security().AppPassword());
        if (prompt.DoModal() == IDCANCEL) {
            CloseRecordset(&recordset);
            return false;
        }
    }
    ReplaceTextPasswords(recordset, columns);
    app.Security().SetAppPassword(
        StoredField(recordset, columns.appPassword).value_or(app.Security().AppPassword()));
    app.Security().SetAdminVerifier(
        StoredField(recordset, columns.adminPassword).value_or(app.Security().AdminVerifier()));
    CloseRecordset(&recordset);
    return true;
}

void LoginService::LoadUserAccessRights(COrdersApp &app) {
    if (!EnsureOpen(app))
        return;
    const QString logonName = LogonName();
    CDaoRecordset recordset(app.Session().Database());
    try {
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ACCESSCONTROL"));
        const QStringList names = FieldNames(recordset);
        const AccessControlColumns columns = LoginRules::ClassifyAccessControlColumns(names);
        recordset.Close();
        if (columns.logon < 0)
            throw CDaoException(
                QStringLiteral("The table \"ACCESSCONTROL\" has no column for the logon name !!"),
                daoErrSyntax);
        const QString &logonColumn = names[columns.logon];
        if (!SqlIdentifier::IsValid(logonColumn))
            throw CDaoException(SqlIdentifier::RefusalText(QStringLiteral("ACCESSCONTROL"), logonColumn),
                                daoErrSyntax);
        recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ACCESSCONTROL WHERE ") +
                                          CriteriaBuilder::QuotedName(logonColumn) + QStringLiteral(" = ") +
                                          CriteriaBuilder::QuotedLiteral(logonName));
        if (!recordset.IsBOF()) {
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
