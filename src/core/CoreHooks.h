// What the report side, the setup dialogs and the column editor plug into the core, registered before
// start-up. Until a subsystem registers its part, the core's commands say it is not available yet.
#pragma once

#include "platform/ui/WinTypes.h"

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
};

CoreHooks &GetCoreHooks();
