/*
 * Keeps the current application object and carries out its requests on the state it owns.
 * Start-up, exit and the work on the database go to AppStartup and DatabaseSelection, which get
 * this object to work on. The security file, the login, the access checks and the start-up screen
 * are handled here. ReadSecurityFile supplies the password to open the database with,
 * WritePendingSecurityFile may follow only once that has worked, and LogInToDatabase then fills
 * the rights that the access checks read.
 */
#include "core/COrdersApp.h"

#include "core/AppStartup.h"
#include "core/CAboutDlg.h"
#include "core/CAccessNoticeDlg.h"
#include "core/CMainFrame.h"
#include "core/CSplashDlg.h"
#include "core/CoreHooks.h"
#include "core/DatabaseSelection.h"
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

namespace {

COrdersApp *g_pCurrentApp = nullptr;

} // namespace

COrdersApp *AfxGetApp() {
    return g_pCurrentApp;
}

COrdersApp::COrdersApp() : m_pPreviousApp(g_pCurrentApp) {
    g_pCurrentApp = this;
}

// An object that is not the current one leaves the pointer alone. Nested objects have to go newest
// first, since each puts back the pointer it saved at its construction.
COrdersApp::~COrdersApp() {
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
    if (!load) {
        m_ButtonBitmaps.Unload();
        return;
    }
    m_ButtonBitmaps.Load();
    for (int index = 0; index < ButtonBitmaps::kCount; ++index)
        m_ButtonBitmaps.Bitmap(index);
}

void COrdersApp::UpdateMainTitle() {
    if (!m_pMainWnd)
        return;
    QString title = m_pMainWnd->windowTitle();
    // The suffix is looked for first, so that repeated calls do not append it again.
    if (!title.contains(m_session.TitleSuffix()))
        title += m_session.TitleSuffix();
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
    return QStringLiteral(";pwd=") + m_security.AdminPassword();
}

// No database, or one already closed, counts as success.
bool COrdersApp::CloseDatabase() {
    try {
        CDaoDatabase *database = m_session.Database();
        if (database && database->IsOpen())
            database->Close();
        return true;
    } catch (const CDaoException &) {
        return false;
    }
}

namespace {

// No value means only that the file could not be opened. A file shorter than kRecordSize gives the
// bytes it has, and the parser receives that shorter array.
std::optional<QByteArray> ReadRecord(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(SecurityFile::kRecordSize);
}

} // namespace

void COrdersApp::ReadSecurityFile() {
    m_session.LocateSecurityFiles();
    // Cleared before anything is read, so that a mark left by an earlier database cannot cause a
    // file to be written for this one.
    m_security.SetSecurityFilePending(false);
    if (!QFile::exists(m_session.SecPath())) {
        // The hidden copy may be the only copy of the password left: it is tried, never overwritten.
        const std::optional<QByteArray> copy = ReadRecord(m_session.PdbPath());
        m_security.SetAdminPassword(copy ? SecurityFile::ParseRecord(*copy) : QString());
        m_security.SetSecurityFilePending(true);
        return;
    }
    const std::optional<QByteArray> record = ReadRecord(m_session.SecPath());
    // The file exists but cannot be opened. As the pending mark is already cleared,
    // WritePendingSecurityFile will not replace it later.
    if (!record) {
        AfxMessageBox(QStringLiteral("Error in accessing Database Security file !!"));
        return;
    }
    ParseSecurityFile(*record);
}

void COrdersApp::WritePendingSecurityFile() {
    if (!m_security.TakeSecurityFilePending())
        return;
    // The create flag keeps a hidden copy that holds another password from being overwritten here.
    WriteSecurityFile(m_security.AdminPassword(), true);
}

bool COrdersApp::WriteSecurityFile(const QString &password, bool create) {
    m_session.LocateHiddenCopy();
    const QByteArray record = SecurityFile::BuildRecord(password);
    if (!SecurityFile::WriteRecordFile(m_session.SecPath(), record, m_session.DbPath())) {
        AfxMessageBox(QStringLiteral("Error in accessing Database Security file !!"));
        return false;
    }
    // The password in memory changes only after the security file has been written, so a failed
    // write leaves both this value and the hidden copy as they were.
    m_security.SetAdminPassword(password);
    if (create) {
        const std::optional<QByteArray> copy = ReadRecord(m_session.PdbPath());
        // With create, a copy holding "A" while the new password is "B" ends the method before the
        // overwrite, and still with true, since the security file itself is written. A copy that
        // matches or cannot be opened goes on to the write below.
        if (copy && SecurityFile::ParseRecord(*copy) != password)
            return true;
    }
    // The hidden copy is only ever written; when it cannot be, it is left out.
    SecurityFile::WriteRecordFile(m_session.PdbPath(), record, m_session.DbPath());
    return true;
}

void COrdersApp::ParseSecurityFile(const QByteArray &bytes) {
    m_security.SetAdminPassword(SecurityFile::ParseRecord(bytes));
}

bool COrdersApp::LogInToDatabase() {
    // The earlier login is dropped before the password is checked, so a refused login does not
    // leave the former user's rights in force.
    m_security.ForgetLogin();
    if (!LoginService::CheckApplicationPassword(*this, m_pMainWnd))
        return false;
    LoginService::LoadUserAccessRights(*this);
    m_scheme.ClearTableNames();
    m_scheme.Roles().DiscoverTableLinks(*this, 10, m_pMainWnd);
    // The mark is set last, when the rights and the link map are in place.
    m_security.SetLoggedIn(true);
    return true;
}

bool COrdersApp::CheckAccess(const QString &rights, AccessRight right) {
    if (m_security.Grants(rights, right))
        return true;
    CAccessNoticeDlg notice(nullptr, CAccessNoticeDlg::kAccessRefused);
    notice.DoModal();
    return false;
}

bool COrdersApp::CheckAccessOn(std::span<const int> tableSlots, AccessRight right) {
    // The first slot that lacks the right ends the loop: CheckAccess gets that slot's rights to
    // show its notice, so the user sees one refusal however many slots fail. An empty list gives
    // true.
    for (const int slot : tableSlots)
        if (!m_security.HasRight(slot, right))
            return CheckAccess(m_security.Rights(slot), right);
    return true;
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
    // The button faces are drawn first, one a call; then the counter kept in the lambda goes
    // through the toolbar pictures 0, 1, 2 and so on until the frame refuses a number. Without a
    // main frame the timer stops after the faces. The timer is a child of the splash dialog, so it
    // cannot fire once that is gone.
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
    // Tested here as well as by whoever enables the command, so that page setup cannot start
    // during printing.
    if (!IsPageSetupEnabled())
        return;
    if (GetCoreHooks().runPageSetup)
        GetCoreHooks().runPageSetup(m_pMainWnd);
    else
        ReportMissingHook(QStringLiteral("runPageSetup"));
}

// The cast gives null both for no main window and for one of another class, so callers have to
// test the result.
CMainFrame *COrdersApp::MainFrame() const {
    return dynamic_cast<CMainFrame *>(m_pMainWnd);
}
