#include "core/DatabaseSelection.h"

#include "core/AppSettings.h"
#include "core/CAccessNoticeDlg.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/DatabasePaths.h"
#include "core/PaintingWait.h"
#include "core/SecurityFile.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoWorkspace.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kDatabaseFilter = QStringLiteral(
    "Zarvo Orders SQLite Files (ordersdb.mdb)|ordersdb.mdb|All Files (*.mdb)|*.mdb|Zarvo Orders Sample Files "
    "(sampledb.mdb)|sampledb.mdb||");

// Something stands at path: a file, or a folder or a link the open then names as the reason it fails.
bool IsDatabaseFile(const QString &path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool FindStoredOrDefault(COrdersApp &app, bool searchDefaults) {
    if (IsDatabaseFile(app.Session().DbPath()) && DatabasePaths::HasDatabaseExtension(app.Session().DbPath()))
        return true;
    if (!searchDefaults)
        return false;
    for (const QString &path : app.Session().DefaultDatabasePaths()) {
        app.Session().SetDbPath(path);
        if (IsDatabaseFile(path))
            return true;
    }
    return false;
}

// The notice (while check holds) and the file dialog, until a database file is chosen; false when the
// user gives up.
bool ChooseDatabaseFile(COrdersApp &app, bool check) {
    for (;;) {
        if (check) {
            CAccessNoticeDlg notice(nullptr, CAccessNoticeDlg::kDatabaseNotFound);
            if (notice.DoModal() == IDCANCEL)
                return false;
        }
        CFileDialog dialog(true, QStringLiteral(".mdb"), QStringLiteral("*.mdb"),
                           OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kDatabaseFilter,
                           app.m_pMainWnd);
        if (dialog.DoModal() != IDOK)
            return false;
        const QString path = dialog.GetPathName();
        if (DatabasePaths::HasDatabaseExtension(path)) {
            app.Session().SetDbPath(path);
            return true;
        }
        AfxMessageBox(QStringLiteral("Not a valid Database file for this version !!"),
                      MB_OK | MB_ICONEXCLAMATION);
        check = false;
    }
}

// Whether to go on with a damaged database, for reading only.
bool ChoosesReadOnly(const QString &damage) {
    return AfxMessageBox(damage + QStringLiteral("\n\nDo you wish to open it read-only, so that nothing "
                                                 "more is written to it ?"),
                         MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The database's pages are checked once per run of the program, at its first open. A damaged one is
// told to the user and opened only for reading, when they choose to go on; otherwise the open fails
// with the check's findings.
void CheckPagesOnce(COrdersApp &app) {
    if (app.Session().PagesChecked())
        return;
    const QString damage = app.Session().Database()->DamageFound();
    if (damage.isEmpty()) {
        app.Session().MarkPagesChecked(CheckedAccess::ReadWrite);
        return;
    }
    const QString description =
        QStringLiteral("The database file '%1' is damaged. Copy its data out or restore it from a backup. "
                       "The check found:\n%2")
            .arg(app.Session().DbPath(), damage);
    app.Session().Database()->Close();
    if (!ChoosesReadOnly(description))
        throw CDaoException(description, daoErrCorrupt);
    app.Session().MarkPagesChecked(CheckedAccess::ReadOnly);
    app.Session().Database()->Open(app.Session().DbPath(), false, true, app.ConnectString());
}

// Another program compacting the file (at its start, as this one does) holds it exclusively for as
// long as the copy takes: 3 seconds, and a second for every 20 MB of the file, a slow disk's pace.
constexpr qint64 kHoldWaitBaseMs = 3000;
constexpr qint64 kHoldWaitBytesPerMs = 20 * 1024;
constexpr qint64 kHoldWaitLongestMs = 60000;

int ExclusiveHoldWaitMs(const QString &path) {
    return int(std::min(kHoldWaitBaseMs + QFileInfo(path).size() / kHoldWaitBytesPerMs, kHoldWaitLongestMs));
}

// Waits for another program's exclusive hold on the selected file to end, under the wait cursor, the
// windows painted meanwhile; true once it has.
bool WaitsOutExclusiveHold(COrdersApp &app) {
    const CWaitCursor wait;
    bool released = false;
    PaintingWait::Run(
        [&released, path = app.Session().DbPath()] {
            released = CDaoWorkspace::WaitWhileHeldExclusively(path, ExclusiveHoldWaitMs(path));
        },
        app.m_pMainWnd);
    return released;
}

bool IsHeldByAnother(const CDaoException &error) {
    return error.GetErrorCode() == daoErrInUse || error.GetErrorCode() == daoErrExclusive;
}

QString HeldByAnotherText(const COrdersApp &app, const CDaoException &error) {
    if (error.GetErrorCode() != daoErrExclusive)
        return error.GetDescription();
    const QString path = app.Session().DbPath();
    return QStringLiteral("The database '%1' is opened exclusively by another user, who may be compacting it "
                          "or changing its password. It was still held after a wait of %2 seconds.")
        .arg(path)
        .arg((ExclusiveHoldWaitMs(path) + 500) / 1000);
}

// A file another program holds locked or open exclusively is the right file: the user may wait and try it
// again rather than look for another.
bool TriesAgainWhileInUse(const COrdersApp &app, const CDaoException &error) {
    return AfxMessageBox(HeldByAnotherText(app, error) + QStringLiteral("\n\nDo you wish to try again ?"),
                         MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// Opens the selected database shared, read-write unless the user chose to read a damaged one only,
// with the current password.
void OpenShared(COrdersApp &app) {
    app.Session().Database()->Open(app.Session().DbPath(), false, app.Session().OpensReadOnly(),
                                   app.ConnectString());
    CheckPagesOnce(app);
    app.Session().CountOpen();
    app.WritePendingSecurityFile();
}

struct LoginState {
    QString dbPath;
    QString appPassword;
    QString adminPassword;
    QString adminVerifier;
    bool accessControl = false;
    bool loggedIn = false;
    QString rights[kTableSlotCount];
    QString tableNames[kTableSlotCount];
    TableLink links[kTableSlotCount][kLinksPerSlot];

    explicit LoginState(const COrdersApp &app)
        : dbPath(app.Session().DbPath()), appPassword(app.Security().AppPassword()),
          adminPassword(app.Security().AdminPassword()), adminVerifier(app.Security().AdminVerifier()),
          accessControl(app.Security().AccessControl()), loggedIn(app.Security().IsLoggedIn()) {
        for (int slot = 0; slot < kTableSlotCount; ++slot) {
            rights[slot] = app.Security().Rights(slot);
            tableNames[slot] = app.Scheme().TableName(slot);
            std::copy(std::begin(app.Scheme().Links(slot)), std::end(app.Scheme().Links(slot)),
                      std::begin(links[slot]));
        }
    }

    void RestoreInto(COrdersApp &app) const {
        app.Security().SetAppPassword(appPassword);
        app.Security().SetAdminPassword(adminPassword);
        app.Security().SetAdminVerifier(adminVerifier);
        app.Security().SetAccessControl(accessControl);
        app.Security().SetLoggedIn(loggedIn);
        for (int slot = 0; slot < kTableSlotCount; ++slot) {
            app.Security().SetRights(slot, rights[slot]);
            app.Scheme().SetTableName(slot, tableNames[slot]);
            std::copy(std::begin(links[slot]), std::end(links[slot]), std::begin(app.Scheme().Links(slot)));
        }
    }
};

// The database selected before, with its names and its own login state, left closed.
void GoBackTo(COrdersApp &app, const LoginState &previous) {
    if (QFileInfo(app.Session().DbPath()) != QFileInfo(previous.dbPath)) {
        app.Session().SetDbPath(previous.dbPath);
        DatabaseSelection::NameSelectedDatabase(app);
    }
    previous.RestoreInto(app);
}

} // namespace

QString DatabaseSelection::OpenFailureText(const QString &reason) {
    const QString text = QStringLiteral("Could not open the SQLite database files !!\n\nPossible causes :\n"
                                        "1. SQLite Drivers not found.\n"
                                        "2. Not a valid SQLite database file for this version.\n"
                                        "3. The Security file does not match the database.\n"
                                        "4. The database password is invalid.\n"
                                        "5. You have copied from CD and it is READ only !!\n\n"
                                        "Do you wish to try finding the correct database ?");
    return reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason;
}

bool DatabaseSelection::SelectDatabase(COrdersApp &app, bool searchDefaults, bool check) {
    bool found = false;
    if (!app.Session().RequestedDb().isEmpty()) {
        app.Session().SetDbPath(
            DatabasePaths::ResolveRequested(app.Session().RequestedDb(), app.Session().DbPath()));
        found = true;
    }
    if (check)
        found = FindStoredOrDefault(app, searchDefaults);
    if (!found && !ChooseDatabaseFile(app, check)) {
        CMainFrame *frame = app.MainFrame();
        return frame && frame->CreateNewDatabase();
    }
    return NameSelectedDatabase(app);
}

bool DatabaseSelection::NameSelectedDatabase(COrdersApp &app) {
    const QString name = DatabasePaths::DatabaseName(app.Session().DbPath());
    if (DatabasePaths::IsTemplateName(name)) {
        AfxMessageBox(QStringLiteral("Cannot open TEMPLATE !!\nSelect another database file, or create a new "
                                     "database !!"));
        return false;
    }
    app.Session().NameAfter(name);
    // The widths held from now on are this database's, so that a close before any form opens writes
    // back what was stored.
    AppSettings::LoadColumnWidths(app);
    if (app.m_pMainWnd)
        app.m_pMainWnd->setWindowTitle(ApplicationTitle() + app.Session().TitleSuffix());
    app.ReadSecurityFile();
    return true;
}

void DatabaseSelection::CompactAndOpenDatabase(COrdersApp &app) {
    if (app.Session().Database() && app.CloseDatabase()) {
        try {
            // The main window is painted meanwhile: on a large file the compaction takes seconds.
            PaintingWait::Run(
                [path = app.Session().DbPath(), connect = app.ConnectString()] {
                    CDaoWorkspace::CompactInPlace(path, connect);
                },
                app.m_pMainWnd);
            // The compaction checked every page of the file it put in place.
            app.Session().MarkPagesChecked(CheckedAccess::ReadWrite);
        } catch (const CDaoException &error) {
            // Compacting only tidies the file: one in use by others, with a wrong password or on a
            // read-only disk is opened as it is, and the open checks a damaged one and tells the user.
            // A copy that renumbered records would have lost them to the program: that is told.
            if (error.GetErrorCode() == daoErrRowidsChanged)
                AfxMessageBox(error.GetDescription(), MB_OK | MB_ICONEXCLAMATION);
        }
    }
    OpenDatabase(app);
}

bool DatabaseSelection::OpenDatabase(COrdersApp &app) {
    if (!app.Session().Database())
        return false;
    // Open on another file than the selected one (a switch whose close failed) counts as not open.
    if (app.Session().Database()->IsOpen() && app.Session().Database()->GetName() != app.Session().DbPath() &&
        !app.CloseDatabase())
        return false;
    QString reason;
    for (bool failed = false; !app.Session().Database()->IsOpen() && !failed;) {
        try {
            OpenShared(app);
        } catch (const CDaoException &error) {
            if (error.GetErrorCode() == daoErrExclusive && WaitsOutExclusiveHold(app))
                continue;
            if (IsHeldByAnother(error) && !TriesAgainWhileInUse(app, error))
                return false;
            failed = !IsHeldByAnother(error);
            reason = error.GetDescription();
        }
    }
    while (!app.Session().Database()->IsOpen()) {
        if (AfxMessageBox(OpenFailureText(reason), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
            return false;
        app.Session().SetRequestedDb({});
        // The login stays with its database until another one has really opened: a retry given up leaves
        // the program as it was, never logged out into every right.
        const LoginState previous(app);
        if (!SelectDatabase(app, false, false)) {
            GoBackTo(app, previous);
            return false;
        }
        try {
            OpenShared(app);
        } catch (const CDaoException &error) {
            AfxMessageBox(error.GetDescription());
            GoBackTo(app, previous);
            return false;
        }
        if (QFileInfo(app.Session().DbPath()) == QFileInfo(previous.dbPath))
            continue;
        app.Security().ForgetLogin();
        if (previous.loggedIn && !app.LogInToDatabase()) {
            app.CloseDatabase();
            GoBackTo(app, previous);
            return false;
        }
    }
    return true;
}

bool DatabaseSelection::ChangeDatabasePassword(COrdersApp &app, const QString &oldPassword,
                                               const QString &newPassword) {
    if (!app.CloseDatabase())
        return false;
    try {
        app.Session().Database()->Open(app.Session().DbPath(), true, false,
                                       QStringLiteral(";pwd=") + oldPassword);
        app.Session().Database()->NewPassword(oldPassword, newPassword);
        app.Session().Database()->Close();
        return true;
    } catch (const CDaoException &) {
        app.CloseDatabase();
        return false;
    }
}

namespace {

// The security file still holds the old password: the database gets it back, so that the next start can
// open it.
void PutPasswordBack(COrdersApp &app, const QString &newPassword, const QString &oldPassword) {
    try {
        app.Session().Database()->NewPassword(newPassword, oldPassword);
        AfxMessageBox(QStringLiteral("The Administrator's password has not been changed !!"),
                      MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDaoException &error) {
        app.Security().SetAdminPassword(newPassword);
        AfxMessageBox(error.GetDescription() +
                          QStringLiteral("\n\nThe database password could not be put back: the database "
                                         "now opens only with the new Administrator's password, which "
                                         "the security file does not hold !!"),
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace

QString DatabaseSelection::PasswordTooLongText() {
    return QStringLiteral("The Administrator's password is too long !!\nThe security file holds at most %1 "
                          "bytes of it (letters outside English take two or three each).")
        .arg(SecurityFile::MaxPasswordBytes());
}

bool DatabaseSelection::ChangeSystemPassword(COrdersApp &app, const QString &path, const QString &oldPassword,
                                             const QString &newPassword) {
    // A password the security file cannot hold would lock the database at the next start.
    if (!SecurityFile::FitsPassword(newPassword)) {
        AfxMessageBox(PasswordTooLongText(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!app.CloseDatabase())
        return false;
    try {
        app.Session().Database()->Open(path, true, false, QStringLiteral(";pwd=") + oldPassword);
        app.Session().Database()->NewPassword(oldPassword, newPassword);
    } catch (const CDaoException &error) {
        AfxMessageBox(
            error.GetDescription() +
                QStringLiteral("\n\nYou must have exclusive use of the database before changing the system "
                               "password !!\nOther users on the system should log out before retrying "
                               "this operation !!"),
            MB_OK | MB_ICONEXCLAMATION);
        app.CloseDatabase();
        OpenDatabase(app);
        return false;
    }
    const bool written = app.WriteSecurityFile(newPassword, false);
    if (!written)
        PutPasswordBack(app, newPassword, oldPassword);
    app.CloseDatabase();
    return OpenDatabase(app) && written;
}

bool DatabaseSelection::SwitchTo(COrdersApp &app, const std::function<bool()> &select) {
    const LoginState previous(app);
    // A database that will not close stays the one in use; nothing is switched.
    if (!app.CloseDatabase())
        return false;
    app.Security().ForgetLogin();
    if (select() && OpenDatabase(app) && app.MainFrame() && app.LogInToDatabase()) {
        app.MainFrame()->OpenSuppliersForm();
        app.Session().SetRequestedDb({});
        return true;
    }
    app.CloseDatabase();
    app.Session().SetDbPath(previous.dbPath);
    app.Session().SetRequestedDb(previous.dbPath);
    previous.RestoreInto(app);
    if (SelectDatabase(app, false, false))
        OpenDatabase(app);
    app.Session().SetRequestedDb({});
    return false;
}

bool DatabaseSelection::SwitchDatabase(COrdersApp &app) {
    return SwitchTo(app, [&app] { return SelectDatabase(app, false, false); });
}
