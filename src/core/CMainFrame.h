// The application's MDI main window: menu, toolbar and status bar, its own placement, and the commands
// that belong to no document: the table forms, setups, security, database, grid-line print modes,
// report files and the character map. The refresh messages between forms come here too.
#pragma once

#include "core/TableSlotScheme.h"
#include "platform/ui/CMessageTarget.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMultiDocTemplate;
class COrdersApp;
struct ColumnRef;
class CReportDoc;
struct PrintListRequest;
class QAction;
class MdiChildSwitching;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
struct PopupResource;
class QStatusBar;
class QToolBar;
class CCmdUI;
class CDaoRecordView;
class ContextHelpMode;
struct WINDOWPLACEMENT;

class CMainFrame : public QMainWindow, public CMessageTarget {
public:
    explicit CMainFrame(COrdersApp &app);
    ~CMainFrame() override;

    // Builds menu, toolbar, accelerators, status bar and icon of resource id; false when that fails.
    bool LoadFrame(UINT resourceId);
    // Restores the saved placement (reading every application setting) and shows the window.
    void InitialShowWindow(int nCmdShow);
    // Draws the picture of the toolbar's item at index now rather than when the toolbar is first shown;
    // false past the last item.
    bool DrawToolbarPicture(int index) const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Runs a command as its menu item or toolbar button does.
    void OnCommand(UINT id);
    // Whether a command is enabled and checked now, as its update rule says.
    bool IsCommandEnabled(UINT id);
    bool IsCommandChecked(UINT id);
    QAction *CommandAction(UINT id) const;

    // Settings (the store of the application object).
    static bool ReadSettings(WINDOWPLACEMENT *placement);
    static bool WriteSettings(const WINDOWPLACEMENT *placement);
    void LoadColumnWidths();
    void SaveFormSettings();

    // Schema and login.
    bool MapTableRoles();
    bool AreTableRolesMapped();
    void DiscoverTableLinks(int slot);
    void DiscoverSuppliersLinks() { DiscoverTableLinks(SLOT_SUPPLIERS); }
    void DiscoverCustomersLinks() { DiscoverTableLinks(SLOT_CUSTOMERS); }
    void DiscoverCategoriesLinks() { DiscoverTableLinks(SLOT_CATEGORIES); }
    void DiscoverEmployeesLinks() { DiscoverTableLinks(SLOT_EMPLOYEES); }
    void DiscoverOrderDetailsLinks() { DiscoverTableLinks(SLOT_ORDER_DETAILS); }
    void DiscoverProductsLinks() { DiscoverTableLinks(SLOT_PRODUCTS); }
    void DiscoverOrdersLinks() { DiscoverTableLinks(SLOT_ORDERS); }
    void DiscoverShippersLinks() { DiscoverTableLinks(SLOT_SHIPPERS); }
    bool CheckApplicationPassword();
    void LoadUserAccessRights();

    // Database commands.
    bool CreateNewDatabase();
    bool ReconfigureTable(int slot);
    // "Seq" and the source-field names of the table's fields (TableID and the rest up to 20 empty).
    bool GetPrintColumnNames(const QString &table, QString names[kPrintWidthCols]);

    // Table forms.
    void OpenTableForm(int slot);
    void OpenSuppliersForm() { OpenTableForm(SLOT_SUPPLIERS); }
    void OnSuppliers() { OpenTableForm(SLOT_SUPPLIERS); }
    void OnCustomers() { OpenTableForm(SLOT_CUSTOMERS); }
    void OnCategories() { OpenTableForm(SLOT_CATEGORIES); }
    void OnShippers() { OpenTableForm(SLOT_SHIPPERS); }
    void OnEmployees() { OpenTableForm(SLOT_EMPLOYEES); }
    void OnProducts() { OpenTableForm(SLOT_PRODUCTS); }
    void OnOrderDetails() { OpenTableForm(SLOT_ORDER_DETAILS); }
    void OnOrdersReceived() { OpenTableForm(SLOT_ORDERS); }

    // Commands of the frame itself.
    void OnFileNew();
    void OnFileOpen();
    void OnOpenDatabase();
    void OnCreateDatabase();
    void OnSetupPasswords();
    void OnSetupAccessControl();
    void OnConfigDatabase();
    void OnCharMap();
    // Flips one grid-line print mode; exactly one mode stays on, dotted being the fallback.
    void OnPrintMode(UINT id);

    // The report generator and the dependency setups, as their subsystems register them.
    CReportDoc *GetReportDocument();
    void PrintList(const PrintListRequest *request, const PrintListRequest *joined);
    void PasteIntoReport();
    // The active view when it is an order-processing form's; with ask, after the user chose one of its
    // dependency tables (null after Cancel).
    QWidget *SelectDependencyTable(bool ask);

    // The refresh bus: wParam the sender's view id. Nothing while the target form is closed.
    LRESULT OnRemoteUpdateOrdDetails(WPARAM senderViewId, LPARAM);
    LRESULT OnRemoteUpdateProducts(WPARAM senderViewId, LPARAM);
    LRESULT OnRemoteUpdateOrders(WPARAM senderViewId, LPARAM);

    QMdiArea *MdiArea() const { return m_pMdiArea; }
    // Says what a command did on the status bar, until the next prompt there replaces it.
    void SetMessageText(const QString &text);

    QString m_strDepDlgCaption;
    const ColumnRef *m_pDepDlgColumns = nullptr;
    const QString *m_pDepDlgTableNames = nullptr;
    int *m_pDepDlgSelection = nullptr;
    int m_nWidthTableSel[kTableSlotCount] = {1};
    int m_nConfigTableSel[kTableSlotCount] = {1};
    bool m_bSkipReportPrompt = false;
    bool m_bPrintSolidLines = false;
    bool m_bPrintDottedLines = true;
    bool m_bPrintColHeaderSepLines = false;
    bool m_bPrintColSepLines = false;
    bool m_bPrintNoGridLines = false;
    bool m_bInvoiceMode = false;
    bool m_bApplyMarkup = false;
    bool m_bAddToTotals = true;
    int m_nRequestedReportKind = -1;
    int m_nCurrentReportKind = -1;
    QStatusBar *m_wndStatusBar = nullptr;
    QToolBar *m_wndToolBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(CCmdUI &)>;

    // The popups of one menu resource, built once; the menu bar shows one set at a time.
    struct MenuSet {
        QList<QAction *> bar;
        QMenu *fileMenu = nullptr;
        QMenu *windowMenu = nullptr;
        QList<QAction *> recent;
    };
    MenuSet BuildMenuSet(const std::vector<PopupResource> &resource);
    // The recent files and the open windows are filled in as their menus open.
    void ConnectListMenus(MenuSet &set);
    void ShowMenuSet(MenuSet &set);
    // The report menu while a report is current, the main menu otherwise.
    void ShowMenuOf(QMdiSubWindow *window);
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void AddCommand(UINT id, QAction *action);
    void InstallHandlers();
    void On(UINT id, Handler handler, UpdateRule rule = {});
    // A registered command's work; an unregistered one is reported as an internal error.
    void RunHook(UINT id);
    // The report template; null (reported as an internal error) when start-up made none.
    CMultiDocTemplate *ReportTemplate();
    bool RefuseWhileFormsOpen(const QString &text);
    // Exit's close of every child window; false when one stays open.
    bool CloseAllChildWindows();
    void OpenReportFile(const QString &path);
    void UpdateRecentFiles(MenuSet &set);
    bool *PrintModeFlag(UINT id);
    WINDOWPLACEMENT CurrentPlacement() const;
    void RunEditCommand(const char *method);
    // The table form of the active child window; null when a report or nothing is active.
    CDaoRecordView *ActiveRecordView() const;
    // The active form hears of every command of the frame before it runs.
    void TellActiveView(UINT id);
    // Delivers to the form of targetSlot while it is open.
    LRESULT RouteRemoteUpdate(UINT message, int targetSlot, WPARAM senderViewId);
    // F1 and the context help mode: the page of the command clicked, else of the form, the report or
    // the dialog the widget is in, else the General Help.
    void ShowHelpOf(QWidget *widget, QAction *command);
    // F1 in the main window: the help of the widget with the focus, else of the active child window.
    void ShowHelpOfActiveWindow();
    // Help Topics: the page the active child window names (the report's), else the General Help.
    void ShowHelpTopics();

    COrdersApp &m_app;
    QMdiArea *m_pMdiArea = nullptr;
    // Gone before the area, whose windows still come and go while QWidget's destructor closes them.
    std::unique_ptr<MdiChildSwitching> m_pChildSwitching;
    std::unique_ptr<ContextHelpMode> m_pContextHelp;
    MenuSet m_mainMenu;
    std::map<const void *, MenuSet> m_childMenus;
    MenuSet *m_pShownMenu = nullptr;
    std::map<UINT, QList<QAction *>> m_actions;
    std::map<UINT, Handler> m_handlers;
    std::map<UINT, UpdateRule> m_rules;
};
