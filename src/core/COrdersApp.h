// The application object: start-up and exit, the database's selection, opening and login, the
// templates and open marks of the table forms, and every setting the settings store keeps. Other code
// reaches it through AfxGetApp(). Parts of its state are classes of their own that it owns and hands out
// by reference: the database in use with its files (Session), the user's passwords and rights
// (Security), the table scheme (Scheme), the button faces (ButtonFaces) and the picture commands'
// choices (Pictures). The framework's settings store, recent files and file type registration are
// reached through accessors of their own.
#pragma once

#include "core/DatabaseSession.h"
#include "core/PictureChoices.h"
#include "core/RemoteUpdateTarget.h"
#include "core/ReportFileTypeRegistration.h"
#include "core/SecurityState.h"
#include "core/TableScheme.h"
#include "core/TableSlotScheme.h"
#include "platform/os/ProfileStore.h"
#include "platform/os/RecentFileList.h"
#include "toolkit/ButtonBitmaps.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CDaoDatabase;
class CDialog;
class CMainFrame;
class CMultiDocTemplate;
class QPrinter;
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

    bool ShowStartupScreen();
    // Opens the help topic of a context number (HELP_CONTEXT) or the contents.
    void WinHelp(UINT data, UINT command = 0x0001);
    void OnAppAbout();
    void OnFilePageSetup();
    bool IsPageSetupEnabled() const { return !m_bPrinting; }

    // The main frame, or null while there is none.
    CMainFrame *MainFrame() const;
    // Whether any of the eight table forms is open.
    bool AnyFormOpen() const;
    bool *OpenMark(int slot);
    CMultiDocTemplate *TemplateOfSlot(int slot) const;
    // A document template the application owns from now on, for as long as it lives (AddDocTemplate).
    CMultiDocTemplate *AddDocTemplate(UINT resourceId, const QString &documentName);
    // The nine templates of start-up, each kept in its member.
    void CreateDocTemplates();
    const std::vector<std::unique_ptr<CMultiDocTemplate>> &DocTemplates() const { return m_docTemplates; }

    // The table slots, link map, dependency-display selections and table roles of the open database.
    const TableScheme &Scheme() const { return m_Scheme; }
    TableScheme &Scheme() { return m_Scheme; }
    // The faces the navigation bars and command buttons are given; face i is Bitmap(i) while loaded.
    const ButtonBitmaps &ButtonFaces() const { return m_ButtonBitmaps; }
    ButtonBitmaps &ButtonFaces() { return m_ButtonBitmaps; }
    const PictureChoices &Pictures() const { return m_Pictures; }
    PictureChoices &Pictures() { return m_Pictures; }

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
    // The report side's page setup and the printer reports print on: made on first use, kept as long
    // as the application.
    std::unique_ptr<CDialog> m_pPageSetup;
    std::unique_ptr<QPrinter> m_pReportPrinter;

    // The store.
    CMultiDocTemplate *m_pSupplierTemplate = nullptr;
    CMultiDocTemplate *m_pCustomerTemplate = nullptr;
    CMultiDocTemplate *m_pCategoryTemplate = nullptr;
    CMultiDocTemplate *m_pReportTemplate = nullptr;
    CMultiDocTemplate *m_pEmployTemplate = nullptr;
    CMultiDocTemplate *m_pOrdDetailsTemplate = nullptr;
    CMultiDocTemplate *m_pOrdersTemplate = nullptr;
    CMultiDocTemplate *m_pProductsTemplate = nullptr;
    CMultiDocTemplate *m_pShipperTemplate = nullptr;
    bool m_bSuppliersOpen = false;
    bool m_bCategoriesOpen = false;
    bool m_bCustomersOpen = false;
    bool m_bEmployeesOpen = false;
    bool m_bOrdersOpen = false;
    bool m_bOrdDetailsOpen = false;
    bool m_bProductsOpen = false;
    bool m_bShippersOpen = false;
    bool m_bPrinting = false;
    bool m_bListPrintFormat = true;
    bool m_bSmallPrintFonts = false;
    int m_nOpeningForm = 0;
    // The refresh targets: each order-processing view records itself when it is created and clears
    // the record when it is destroyed.
    RemoteUpdateTargetPtr m_pOrdDetailsView;
    RemoteUpdateTargetPtr m_pOrdersView;
    RemoteUpdateTargetPtr m_pProductsView;
    int m_nPrintColWidths[kTableSlotCount][kPrintWidthCols] = {};
    int m_nGridColWidths[kTableSlotCount][kGridWidthCols] = {};
    // The database part of the sections the widths above were read from; none until they are read.
    std::optional<QString> m_strWidthsDatabase;
    double m_dTaxRate = 0.0;
    QString m_strMailAddress;
    QString m_strMailAttachFor;
    QString m_strMailAttention;
    int m_nPrintCombOrdDetails[kTableSlotCount] = {1};
    int m_nPrintCombProducts[kTableSlotCount] = {1};
    int m_nPrintCombOrders[kTableSlotCount] = {0, 1};
    int m_nTitleColour = 0;
    QString m_strLogoPath;
    QString m_strCompanyTaxNo;
    QString m_strInvoiceTitle;
    QString m_strCompanyName;
    QString m_strCompanyAddress;
    QString m_strCompanyPhone;
    QString m_strCompanyFax;
    QString m_strCompanyEMail;
    QString m_strInvoiceClause;

private:
    // Declared before the templates, so that the database outlives the documents they hold.
    DatabaseSession m_session;
    SecurityState m_security;
    TableScheme m_Scheme;
    ButtonBitmaps m_ButtonBitmaps;
    PictureChoices m_Pictures;
    QString m_strShellFile;
    ProfileStore m_Profile;
    CRecentFileList m_RecentFiles{10};
    ReportFileTypeRegistration m_FileTypeRegistration;
    bool m_bSettingsWriteRefused = false;
    // Owns the templates the members above point to.
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_docTemplates;
    COrdersApp *m_pPreviousApp = nullptr;
};

// The current application object; null when none exists.
COrdersApp *AfxGetApp();
