#include "core/COrdersApp.h"

#include "core/AppStartup.h"
#include "core/CAboutDlg.h"
#include "core/CAccessNoticeDlg.h"
#include "core/CMainFrame.h"
#include "core/CSplashDlg.h"
#include "core/CoreHooks.h"
#include "core/DatabasePaths.h"
#include "core/DatabaseSelection.h"
#include "core/LoginRules.h"
#include "core/LoginService.h"
#include "core/SecurityFile.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/os/Help.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

COrdersApp *g_pCurrentApp = nullptr;

} // namespace

COrdersApp *AfxGetApp() {
    return g_pCurrentApp;
}

COrdersApp::COrdersApp()
    : m_DefaultDatabasePaths(DatabasePaths::DefaultDatabasePaths()),
      m_ownDatabase(std::make_unique<CDaoDatabase>()), m_pDatabase(m_ownDatabase.get()),
      m_pPreviousApp(g_pCurrentApp) {
    g_pCurrentApp = this;
    for (TableLink(&row)[kLinksPerSlot] : m_Links)
        for (TableLink &link : row)
            link = TableLink{QString(), 0};
}

COrdersApp::~COrdersApp() {
    if (m_ButtonBitmaps.IsLoaded())
        LoadButtonBitmaps(false);
    if (g_pCurrentApp == this)
        g_pCurrentApp = m_pPreviousApp;
}

bool COrdersApp::InitInstance() {
    return AppStartup::InitInstance(*this);
}

int COrdersApp::ExitInstance() {
    return AppStartup::ExitInstance(*this);
}

void COrdersApp::LoadButtonBitmaps(bool load) {
    if (load)
        m_ButtonBitmaps.Load();
    else
        m_ButtonBitmaps.Unload();
    for (int index = 0; index < kButtonBitmapCount; ++index)
        m_pButtonBitmaps[index] = m_ButtonBitmaps.Bitmap(index);
}

void COrdersApp::UpdateMainTitle() {
    if (!m_pMainWnd)
        return;
    QString title = m_pMainWnd->windowTitle();
    if (!title.contains(m_strTitleSuffix))
        title += m_strTitleSuffix;
    m_pMainWnd->setWindowTitle(title);
}

bool COrdersApp::ReconfigureTable(int slot) {
    CMainFrame *frame = MainFrame();
    return frame && frame->ReconfigureTable(slot);
}

bool COrdersApp::SelectDatabase(bool searchDefaults, bool check) {
    return DatabaseSelection::SelectDatabase(*this, searchDefaults, check);
}

void COrdersApp::CompactAndOpenDatabase() {
    DatabaseSelection::CompactAndOpenDatabase(*this);
}

bool COrdersApp::OpenDatabase() {
    return DatabaseSelection::OpenDatabase(*this);
}

bool COrdersApp::IsDatabaseUsable(CDaoDatabase *database) {
    if (!database)
        return false;
    if (database->IsOpen())
        return true;
    COrdersApp *app = AfxGetApp();
    return app && app->OpenDatabase();
}

bool COrdersApp::ChangeDatabasePassword(const QString &oldPassword, const QString &newPassword) {
    return DatabaseSelection::ChangeDatabasePassword(*this, oldPassword, newPassword);
}

bool COrdersApp::ChangeSystemPassword(const QString &path, const QString &oldPassword,
                                      const QString &newPassword) {
    return DatabaseSelection::ChangeSystemPassword(*this, path, oldPassword, newPassword);
}

bool COrdersApp::SwitchDatabase() {
    return DatabaseSelection::SwitchDatabase(*this);
}

QString COrdersApp::ConnectString() const {
    return QStringLiteral(";pwd=") + m_strAdminPassword;
}

bool COrdersApp::CloseDatabase() {
    try {
        if (m_pDatabase && m_pDatabase->IsOpen())
            m_pDatabase->Close();
        return true;
    } catch (const CDaoException &) {
        return false;
    }
}

namespace {

std::optional<QByteArray> ReadRecord(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(SecurityFile::kRecordSize);
}

} // namespace

void COrdersApp::ReadSecurityFile() {
    const QString folder = DatabasePaths::FolderOf(m_strDbPath);
    m_strSecPath = folder + m_strSecName;
    m_strPdbPath = folder + m_strPdbName;
    m_bSecurityFilePending = false;
    if (!QFile::exists(m_strSecPath)) {
        // The hidden copy may be the only copy of the password left: it is tried, never overwritten.
        const std::optional<QByteArray> copy = ReadRecord(m_strPdbPath);
        m_strAdminPassword = copy ? SecurityFile::ParseRecord(*copy) : QString();
        m_bSecurityFilePending = true;
        return;
    }
    const std::optional<QByteArray> record = ReadRecord(m_strSecPath);
    if (!record) {
        AfxMessageBox(QStringLiteral("Error in accessing Database Security file !!"));
        return;
    }
    ParseSecurityFile(*record);
}

void COrdersApp::WritePendingSecurityFile() {
    if (!std::exchange(m_bSecurityFilePending, false))
        return;
    WriteSecurityFile(m_strAdminPassword, true);
}

bool COrdersApp::WriteSecurityFile(const QString &password, bool create) {
    m_strPdbPath = DatabasePaths::FolderOf(m_strDbPath) + m_strPdbName;
    const QByteArray record = SecurityFile::BuildRecord(password);
    if (!SecurityFile::WriteRecordFile(m_strSecPath, record, m_strDbPath)) {
        AfxMessageBox(QStringLiteral("Error in accessing Database Security file !!"));
        return false;
    }
    m_strAdminPassword = password;
    if (create) {
        const std::optional<QByteArray> copy = ReadRecord(m_strPdbPath);
        if (copy && SecurityFile::ParseRecord(*copy) != password)
            return true;
    }
    // The hidden copy is only ever written; when it cannot be, it is left out.
    SecurityFile::WriteRecordFile(m_strPdbPath, record, m_strDbPath);
    return true;
}

void COrdersApp::ParseSecurityFile(const QByteArray &bytes) {
    m_strAdminPassword = SecurityFile::ParseRecord(bytes);
}

bool COrdersApp::LogInToDatabase() {
    LoginService::ResetLoginState(*this);
    if (!LoginService::CheckApplicationPassword(*this, m_pMainWnd))
        return false;
    LoginService::LoadUserAccessRights(*this);
    TableRoles::ClearTableNames(*this);
    m_TableRoles.DiscoverTableLinks(*this, 10, m_pMainWnd);
    m_bLoggedIn = true;
    return true;
}

bool COrdersApp::CheckAccess(const QString &rights, AccessRight right) {
    if (LoginRules::HasRight(m_bAccessControl, rights, right))
        return true;
    CAccessNoticeDlg notice(nullptr, CAccessNoticeDlg::kAccessRefused);
    notice.DoModal();
    return false;
}

void COrdersApp::WinHelp(UINT data, UINT command) {
    ::WinHelp(data, command);
}

bool COrdersApp::ShowStartupScreen() {
    CSplashDlg splash(nullptr);
    // The pictures the main frame and the forms show are drawn while the screen waits for the user, one
    // at each turn of its event loop, so that the screen's own paint and a key or a click on it are
    // answered between two.
    auto *drawing = new QTimer(&splash);
    QObject::connect(drawing, &QTimer::timeout, drawing, [this, drawing, picture = 0]() mutable {
        if (m_ButtonBitmaps.DrawNext())
            return;
        const CMainFrame *frame = MainFrame();
        if (!frame || !frame->DrawToolbarPicture(picture++))
            drawing->stop();
    });
    drawing->start(0);
    return splash.DoModal() != IDCANCEL;
}

void COrdersApp::OnAppAbout() {
    CAboutDlg about(nullptr);
    about.DoModal();
}

void COrdersApp::OnFilePageSetup() {
    if (!IsPageSetupEnabled())
        return;
    if (GetCoreHooks().runPageSetup)
        GetCoreHooks().runPageSetup(m_pMainWnd);
    else
        ReportMissingHook(QStringLiteral("runPageSetup"));
}

CMainFrame *COrdersApp::MainFrame() const {
    return dynamic_cast<CMainFrame *>(m_pMainWnd);
}
