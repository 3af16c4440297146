// The application object and the system's one shared store: the table forms (Forms()), the database
// connection, the paths and names of the database and its security file, the user's passwords and
// rights, the button bitmaps, the table slots, the link map and every setting the settings store keeps,
// the print and invoice settings in parts of their own (Printing(), Invoicing()). Other code reaches it
// through AfxGetApp() and reads its members directly or through the part that holds them.
#pragma once

#include "core/InvoiceSettings.h"
#include "core/PrintSettings.h"
#include "core/ReportFileTypeRegistration.h"
#include "core/TableForms.h"
#include "core/TableLink.h"
#include "core/TableRoles.h"
#include "core/TableSlot.h"
#include "core/TableSlotScheme.h"
#include "platform/os/ProfileStore.h"
#include "platform/os/RecentFileList.h"
#include "toolkit/ButtonBitmaps.h"

#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;
class CMainFrame;
class QWidget;
enum class AccessRight : char;

constexpr int kButtonBitmapCount = ButtonBitmaps::kCount;

class COrdersApp {
public:
    // The newest application object becomes the current one (AfxGetApp) until it is destroyed.
    COrdersApp();
    virtual ~COrdersApp();
    COrdersApp(const COrdersApp &) = delete;
    COrdersApp &operator=(const COrdersApp &) = delete;

    // Start-up: true when the application runs; false ends it (call ExitInstance then).
    virtual bool InitInstance();
    virtual int ExitInstance();

    // Button bitmaps, title, reconfiguration.
    void LoadButtonBitmaps(bool load);
    void UpdateMainTitle();
    bool ReconfigureTable(int slot);

    // Database selection, compaction and opening.
    bool SelectDatabase(bool searchDefaults, bool check);
    void CompactAndOpenDatabase();
    bool OpenDatabase();
    // Whether a form or dialog can use that database: open, or opened again by the current application.
    static bool IsDatabaseUsable(CDaoDatabase *database);
    bool ChangeDatabasePassword(const QString &oldPassword, const QString &newPassword);
    bool ChangeSystemPassword(const QString &path, const QString &oldPassword, const QString &newPassword);
    bool SwitchDatabase();
    // The connect string of the current database password.
    QString ConnectString() const;
    // Closes the database object when open; false (no message) when closing fails.
    bool CloseDatabase();

    // Security file. A missing one is not written at reading: the password to try comes from the hidden
    // copy (empty without one), and the file is written once that password has opened the database.
    void ReadSecurityFile();
    // False (the user told, m_strAdminPassword unchanged) when the file could not be written. With create, an
    // existing hidden copy holding another password is kept as it is.
    bool WriteSecurityFile(const QString &password, bool create);
    void ParseSecurityFile(const QByteArray &bytes);
    // Called once the database has opened with m_strAdminPassword: writes a security file found missing.
    void WritePendingSecurityFile();

    // Login on the open database: the application password, the user's rights from its own tables and
    // the link map found again; nothing of an earlier login carries over. False when the login failed.
    bool LogInToDatabase();
    bool CheckAccess(const QString &rights, AccessRight right);

    bool ShowStartupScreen();
    // Opens the help topic of a context number (HELP_CONTEXT) or the contents.
    void WinHelp(UINT data, UINT command = 0x0001);
    void OnAppAbout();
    void OnFilePageSetup();
    bool IsPageSetupEnabled() const { return !m_printing.IsPrinting(); }

    // The main frame, or null while there is none.
    CMainFrame *MainFrame() const;

    // The parts of the state, each behind its own class.
    TableForms &Forms() { return m_forms; }
    const TableForms &Forms() const { return m_forms; }
    PrintSettings &Printing() { return m_printing; }
    const PrintSettings &Printing() const { return m_printing; }
    InvoiceSettings &Invoicing() { return m_invoicing; }
    const InvoiceSettings &Invoicing() const { return m_invoicing; }

    // Framework state.
    QWidget *m_pMainWnd = nullptr;
    int m_nCmdShow = 1;
    // A report file named on the command line, opened before the main window is shown.
    QString m_strShellFile;
    ProfileStore m_Profile;
    // A settings write of the last close of the main window was refused; told with the flush at exit.
    bool m_bSettingsWriteRefused = false;
    CRecentFileList m_RecentFiles{10};
    // The desktop is told of the report file type after start-up, or at exit when start-up never
    // got that far.
    ReportFileTypeRegistration m_FileTypeRegistration;
    // Where the sample database is looked for, in order, and where the template lies.
    QStringList m_DefaultDatabasePaths;
    QString m_strTemplatePath;
    // Whether a user has logged in to the open database.
    bool m_bLoggedIn = false;
    // Counts the successful opens of the database, so that each opened database is told apart.
    int m_nDatabaseOpens = 0;
    // The database file whose pages were checked in this run, and whether the user chose to go on
    // reading it only because the check found it damaged.
    QString m_strCheckedDbPath;
    bool m_bDatabaseReadOnly = false;
    TableRoles m_TableRoles;

    // The store.
    QString m_strTitleSuffix;
    QString m_strRequestedDb;
    // The application's own database object; m_pDatabase is the one in use (a test may point it at
    // its own) and never owns it.
    std::unique_ptr<CDaoDatabase> m_ownDatabase;
    CDaoDatabase *m_pDatabase = nullptr;
    // The button faces the navigation bars and command buttons are given; m_pButtonBitmaps[i] is face i
    // while they are loaded.
    ButtonBitmaps m_ButtonBitmaps;
    const QPixmap *m_pButtonBitmaps[kButtonBitmapCount] = {};
    bool m_bLoadPictureFromFile = true;
    bool m_bSavePictureToFile = true;
    TableSlot m_TableSlots[kTableSlotCount];
    int m_nDependencyCols[kDependencyRows][kDependencyCols] = {};
    TableLink m_Links[kTableSlotCount][kLinksPerSlot];
    // The application password's verifier; empty when no password is set.
    QString m_strAppPassword;
    // The database password, read from the security file; the database is opened with it.
    QString m_strAdminPassword;
    // The administrator password's verifier from the "PASSWORD" table; empty when none is set.
    QString m_strAdminVerifier;
    bool m_bAccessControl = false;
    QString m_strRights[kTableSlotCount];
    QString m_strDbPath;
    QString m_strSecPath;
    QString m_strPdbPath;
    // The security file was missing at the last reading and is still to be written.
    bool m_bSecurityFilePending = false;
    QString m_strSecName = QStringLiteral("TEMP1");
    QString m_strPdbName = QStringLiteral("TEMP2");

private:
    TableForms m_forms;
    PrintSettings m_printing;
    InvoiceSettings m_invoicing;
    COrdersApp *m_pPreviousApp = nullptr;
};

// The current application object; null when none exists.
COrdersApp *AfxGetApp();
