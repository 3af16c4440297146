/*
 * Makes a new database by copying the template file and selecting the copy. CreateNewDatabase asks
 * until the name is valid and unused, then copies, sets the session's path and has
 * DatabaseSelection derive the names from it. It does not open the database; CreateAndSwitch wraps
 * it in SwitchTo, which opens it and logs in.
 */
#include "core/DatabaseCreation.h"

#include "core/CCreateDatabaseDlg.h"
#include "core/COrdersApp.h"
#include "core/DatabasePaths.h"
#include "core/DatabaseSelection.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString TargetFolder(const DatabaseSession &session) {
    const QString current = DatabasePaths::FolderOf(session.DbPath());
    // The stored path may point to a folder that is gone, such as an unmounted disk; the first
    // default place is used then.
    if (!current.isEmpty() && QFileInfo(current).isDir())
        return current;
    return DatabasePaths::FolderOf(session.DefaultDatabasePaths().value(0));
}

// Copies the template under a temporary name and renames the copy into place, so an interrupted copy is
// never taken for a database.
bool CopyTemplate(const QString &templatePath, const QString &target) {
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a partial file left by an interrupted run would make
    // every later try fail.
    QFile::remove(partial);
    if (!QFile::copy(templatePath, partial))
        return false;
    // QFile::copy takes over the template's permissions, and a template installed read-only would
    // give a database that cannot be written.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // QFile::rename refuses an existing target too, so a database that appeared since the caller's
    // check is kept.
    if (QFile::rename(partial, target))
        return true;
    QFile::remove(partial);
    return false;
}

} // namespace

QString DatabaseCreation::TemplatePath(const DatabaseSession &session) {
    if (!session.TemplatePath().isEmpty())
        return session.TemplatePath();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Template.mdb");
}

QString DatabaseCreation::NameProblem(const QString &name) {
    // The first character may not be a blank, "." or "-", and no separator is allowed, so the file
    // stays in the target folder and is not hidden.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_ .-]*$"));
    if (name.isEmpty())
        return QStringLiteral("Enter a name for the new database !!");
    if (!allowed.match(name).hasMatch() || name.size() > 64)
        return QStringLiteral(
            "Not a valid database name !!\nUse letters, digits, blanks, \".\", \"-\" and \"_\" only.");
    // NameSelectedDatabase refuses this name as well, so a copy made under it could not be
    // selected.
    if (DatabasePaths::IsTemplateName(name))
        return QStringLiteral(
            "Cannot open TEMPLATE !!\nSelect another database file, or create a new database !!");
    return {};
}

bool DatabaseCreation::CreateNewDatabase(COrdersApp &app, QWidget *parent) {
    const QString templatePath = TemplatePath(app.Session());
    if (!QFileInfo(templatePath).isFile()) {
        AfxMessageBox(QStringLiteral("Cannot find the template database !!\n") + templatePath,
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CCreateDatabaseDlg dialog(parent);
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return false;
        QString name = dialog.m_strName;
        // The extension is added again below: "Sales.MDB" becomes "Sales" and then "Sales.mdb",
        // and ".mdb" alone counts as an empty name.
        if (name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
            name.chop(4);
        const QString problem = NameProblem(name);
        if (!problem.isEmpty()) {
            AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        const QString folder = TargetFolder(app.Session());
        // FolderOf keeps the closing separator, so the name follows directly.
        const QString target = folder + name + QStringLiteral(".mdb");
        if (QFileInfo::exists(target)) {
            AfxMessageBox(
                QStringLiteral("The database \"%1\" exists already !!\nEnter another name.").arg(target),
                MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (!QDir().mkpath(folder) || !CopyTemplate(templatePath, target)) {
            AfxMessageBox(QStringLiteral("Could not create the database \"%1\" !!").arg(target),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The path must be set first, as NameSelectedDatabase reads the name from it.
        app.Session().SetDbPath(target);
        return DatabaseSelection::NameSelectedDatabase(app);
    }
}

bool DatabaseCreation::CreateAndSwitch(COrdersApp &app, QWidget *parent) {
    // SwitchTo closes the current database and forgets the login before it runs this; false makes
    // it restore the previous path and login.
    return DatabaseSelection::SwitchTo(app, [&app, parent] { return CreateNewDatabase(app, parent); });
}
