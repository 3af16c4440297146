#include "core/AppStartup.h"

#include "core/AppSettings.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/ConfigTableLayout.h"
#include "core/CoreHooks.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/os/MailAttachmentFolder.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <functional>

namespace {

// Long enough for the first form to be painted and answering before the desktop's files are written.
constexpr int kFileTypeRegistrationDelayMs = 1000;

void RunHook(const std::function<void()> &hook) {
    if (hook)
        hook();
}

// The first argument that is not an option names a report file to open.
QString ShellFileOf(const QStringList &arguments) {
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return QFileInfo(arguments[i]).absoluteFilePath();
    return {};
}

bool OpenShellFile(COrdersApp &app) {
    if (app.ShellFile().isEmpty())
        return true;
    app.Forms().SetOpeningForm(FORM_REPORT);
    return app.Forms().ReportTemplate()->OpenDocumentFile(app.ShellFile()) != nullptr;
}

} // namespace

bool AppStartup::InitInstance(COrdersApp &app) {
    app.Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
    MailAttachmentFolder::RemoveExpired();
    app.Forms().CreateDocTemplates();
    ReportMissingHooks(MissingParts(app));
    auto *frame = new CMainFrame(app);
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        delete frame;
        return false;
    }
    app.m_pMainWnd = frame;
    if (app.ShellFile().isEmpty())
        app.SetShellFile(ShellFileOf(QCoreApplication::arguments()));
    app.RecentFiles().ReadList(app.Profile());
    RunHook(GetCoreHooks().loadPageSetup);
    if (!OpenShellFile(app))
        return false;
    // The faces are drawn while the start-up screen waits; those it did not get to, before the main
    // window shows.
    app.ButtonFaces().Load();
    if (!app.ShowStartupScreen())
        return false;
    app.LoadButtonBitmaps(true);
    frame->InitialShowWindow(app.m_nCmdShow);
    frame->update();
    RunHook(GetCoreHooks().loadReportFontSettings);
    CWaitCursor wait;
    if (!app.SelectDatabase(true, true))
        return false;
    app.CompactAndOpenDatabase();
    // Left closed, the user has already refused the open's box: the login would only ask again.
    if (!app.Session().Database() || !app.Session().Database()->IsOpen())
        return false;
    if (!app.LogInToDatabase())
        return false;
    frame->OpenSuppliersForm();
    app.FileTypeRegistration().StartAfter(kFileTypeRegistrationDelayMs);
    return true;
}

int AppStartup::ExitInstance(COrdersApp &app) {
    app.FileTypeRegistration().Finish();
    RunHook(GetCoreHooks().savePageSetup);
    RunHook(GetCoreHooks().saveReportShowCmd);
    if (app.Session().Database() && app.Session().Database()->IsOpen()) {
        DropTemporaryConfigTable(*app.Session().Database());
        app.CloseDatabase();
    }
    app.Session().ReleaseDatabase();
    // Everything written since the close, the report side's settings too, goes to the disk at once.
    if (!app.Profile().GetProfilePath().isEmpty())
        AppSettings::FlushOrTell(app, !app.SettingsWriteRefused());
    app.LoadButtonBitmaps(false);
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;
    return 0;
}

QStringList AppStartup::MissingParts(const COrdersApp &app) {
    QStringList missing = GetCoreHooks().Missing();
    for (const auto &docTemplate : app.Forms().DocTemplates())
        if (!docTemplate->HasFactory())
            missing << docTemplate->FactoryName();
    return missing;
}

void AppStartup::DropTemporaryConfigTable(CDaoDatabase &database) {
    if (!ConfigTableLayout::IsEditorTable(database))
        return;
    try {
        database.DeleteTableDef(ConfigTableLayout::kTableName);
    } catch (const CDaoException &) {
        // Exit goes on: the editor takes a table left behind up again, and the next exit drops it.
    }
}
