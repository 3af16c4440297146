// What the report side, the setup dialogs and the column editor plug into the core, registered before
// start-up. The finished program fills every hook: start-up checks that none is empty, and an empty one
// met later is reported as an internal error (ReportMissingHook), never taken for a feature to come.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class CCmdUI;
class CMainFrame;
class CReportDoc;
class DependencyDisplaySource;
class QMdiSubWindow;
class QWidget;
struct PopupResource;
struct PrintListRequest;

// Every hook below is named in Missing(); a new one is added there too.
struct CoreHooks {
    // Report side, at start-up and exit.
    std::function<void()> loadPageSetup;
    std::function<void()> savePageSetup;
    std::function<void()> loadReportFontSettings;
    std::function<void()> saveReportShowCmd;
    // The Page Setup dialog.
    std::function<void(QWidget *parent)> runPageSetup;
    // Main-frame commands whose work belongs to a later subsystem, by command id.
    std::map<UINT, std::function<void(CMainFrame &)>> commands;
    // Their update rules; a registered command without one is always enabled.
    std::map<UINT, std::function<void(CMainFrame &, CCmdUI &)>> commandUpdates;
    // The menu the main window shows while that child window is current; null for the main menu.
    std::function<const std::vector<PopupResource> *(QMdiSubWindow *)> childMenu;
    // The column editor for a table with too many fields: true when its columns changed.
    std::function<bool(CMainFrame &, int slot)> reconfigureTable;
    // The report generator's entries on the main frame.
    std::function<CReportDoc *(CMainFrame &)> getReportDocument;
    std::function<void(CMainFrame &, const PrintListRequest *, const PrintListRequest *)> printList;
    std::function<void(CMainFrame &)> pasteIntoReport;
    // The Order Details form's invoice command after the form's own checks: the invoice setup dialog
    // over the form, then the invoice of the one customer whose lines the request's master set holds
    // in its customerField.
    std::function<void(CMainFrame &, QWidget *form, const PrintListRequest &, int customerField)>
        printInvoice;
    // The print order dialog over an order-processing form (variant: a PrintOrderVariant), offering
    // that many combinations: true after OK, with the application's print choices set.
    std::function<bool(QWidget *parent, UINT variant, int combinations)> choosePrintOrder;
    // The dependency display setup's table choice over the active form's document: true after a choice
    // with a display row, which the main frame then holds as its caption, row and column list.
    std::function<bool(CMainFrame &, const DependencyDisplaySource &)> selectDependencyTable;

    // The names of the hooks and required commands no subsystem filled; empty in the finished program.
    QStringList Missing() const;
};

// A main-frame command whose work a subsystem registers in CoreHooks::commands.
struct RequiredCommand {
    UINT id;
    const char *name;
};
const std::vector<RequiredCommand> &RequiredCommands();
// The name a required command is reported by; the id for any other.
QString CommandHookName(UINT id);

CoreHooks &GetCoreHooks();

// An empty hook met at run time: a fault of how the program was built, logged and told to the user as an
// internal error (the work is not done).
void ReportMissingHook(const QString &name);
// The same for the names start-up found missing, in one box; nothing when there are none.
void ReportMissingHooks(const QStringList &names);
