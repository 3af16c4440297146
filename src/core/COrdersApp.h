// The application object: start-up and exit, the database's selection, opening and login, and the
// settings store's reading and writing. Other code reaches it through AfxGetApp(). Its state is in parts,
// classes of their own that it owns and hands out by reference: the database in use with its files
// (Session), the user's passwords and rights (Security), the table forms (Forms), the table scheme
// (Scheme), the print and invoice settings (Printing, Invoicing), the button faces (ButtonFaces) and the
// picture commands' choices (Pictures). The framework's settings store, recent files and file type
// registration are reached through accessors of their own.
#pragma once

#include "core/DatabaseSession.h"
#include "core/InvoiceSettings.h"
#include "core/PictureChoices.h"
#include "core/PrintSettings.h"
#include "core/ReportFileTypeRegistration.h"
#include "core/SecurityState.h"
#include "core/TableForms.h"
#include "core/TableScheme.h"
#include "core/TableSlotScheme.h"
#include "platform/os/ProfileStore.h"
#include "platform/os/RecentFileList.h"
#include "toolkit/ButtonBitmaps.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class CDaoDatabase;
class CMainFrame;
class QWidget;
enum class AccessRight : char;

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

    // Button faces, title, reconfiguration. Loading draws every face the start-up screen left undrawn.
    void LoadButtonBitmaps(bool load);
    void UpdateMainTitle();
    bool ReconfigureTable(int slot);

    // The database in use, its files and what this run learnt of it.
    DatabaseSession &Session() { return m_session; }
    const DatabaseSession &Session() const { return m_session; }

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

    // The passwords, rights and login mark of the open database.
    SecurityState &Security() { return m_security; }
    const SecurityState &Security() const { return m_security; }

    // Security file. A missing one is not written at reading: the password to try comes from the hidden
    // copy (empty without one), and the file is written once that password has opened the database.
    void ReadSecurityFile();
    // False (the user told, the database password unchanged) when the file could not be written. With create,
    // an existing hidden copy holding another password is kept as it is.
    bool WriteSecurityFile(const QString &password, bool create);
    void ParseSecurityFile(const QByteArray &bytes);
    // Called once the database has opened with the database password: writes a security file found missing.
    void WritePendingSecurityFile();

    // Login on the open database: the application password, the user's rights from its own tables and
    // the link map found again; nothing of an earlier login carries over. False when the login failed.
    bool LogInToDatabase();
    bool CheckAccess(const QString &rights, AccessRight right);
    // The right on every table slot given, or the refusal notice once and false: a command that writes
    // several tables asks for all of them before it changes or asks anything.
    bool CheckAccessOn(std::span<const int> tableSlots, AccessRight right);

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

    // The table slots, link map, dependency-display selections and table roles of the open database.
    const TableScheme &Scheme() const { return m_scheme; }
    TableScheme &Scheme() { return m_scheme; }
    // The faces the navigation bars and command buttons are given; face i is Bitmap(i) while loaded.
    const ButtonBitmaps &ButtonFaces() const { return m_ButtonBitmaps; }
    ButtonBitmaps &ButtonFaces() { return m_ButtonBitmaps; }
    const PictureChoices &Pictures() const { return m_pictures; }
    PictureChoices &Pictures() { return m_pictures; }

    // A report file named on the command line, opened before the main window is shown.
    const QString &ShellFile() const { return m_strShellFile; }
    void SetShellFile(const QString &path) { m_strShellFile = path; }
    const ProfileStore &Profile() const { return m_Profile; }
    ProfileStore &Profile() { return m_Profile; }
    const CRecentFileList &RecentFiles() const { return m_RecentFiles; }
    CRecentFileList &RecentFiles() { return m_RecentFiles; }
    // The desktop is told of the report file type after start-up, or at exit when start-up never got
    // that far.
    ReportFileTypeRegistration &FileTypeRegistration() { return m_FileTypeRegistration; }
    // A settings write of the last close of the main window was refused; told with the flush at exit.
    bool SettingsWriteRefused() const { return m_bSettingsWriteRefused; }
    void SetSettingsWriteRefused(bool refused) { m_bSettingsWriteRefused = refused; }

    // Framework state: the main window and the way it is first shown, public as the framework's own
    // application members are.
    QWidget *m_pMainWnd = nullptr;
    int m_nCmdShow = 1;

private:
    // The session is declared before the forms, so that the database outlives the documents of their
    // templates.
    DatabaseSession m_session;
    SecurityState m_security;
    TableForms m_forms;
    PrintSettings m_printing;
    InvoiceSettings m_invoicing;
    TableScheme m_scheme;
    ButtonBitmaps m_ButtonBitmaps;
    PictureChoices m_pictures;
    QString m_strShellFile;
    ProfileStore m_Profile;
    CRecentFileList m_RecentFiles{10};
    ReportFileTypeRegistration m_FileTypeRegistration;
    bool m_bSettingsWriteRefused = false;
    COrdersApp *m_pPreviousApp = nullptr;
};

// The current application object; null when none exists.
COrdersApp *AfxGetApp();
