/*
 * Runs the main window: menus, toolbar and accelerators are built from resource tables, and their
 * actions arrive by command id at OnCommand, which looks up one handler map. A matching set of
 * update rules decides which commands are enabled or checked. Work of other subsystems is reached
 * through GetCoreHooks, and a hook that is needed but absent is reported. LoadFrame has to succeed
 * before the window is used, since it makes the MDI area, the bars and the handlers. Closing
 * stores the settings first and then asks the child windows one by one.
 */
#include "core/CMainFrame.h"

#include "core/AppSettings.h"
#include "core/CDaoRecordView.h"
#include "core/CDocument.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CPasswordSetupDlg.h"
#include "core/CUserAccessDlg.h"
#include "core/CView.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/DatabaseCreation.h"
#include "core/DependencyDisplaySource.h"
#include "core/LoginRules.h"
#include "core/LoginService.h"
#include "core/MdiArrangement.h"
#include "core/MdiChildSwitching.h"
#include "core/MdiWindowList.h"
#include "core/RemoteUpdateMessages.h"
#include "core/RemoteUpdateRouter.h"
#include "core/RemoteUpdateTarget.h"
#include "core/SqlIdentifier.h"
#include "core/WindowPlacement.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/os/CharacterMap.h"
#include "platform/os/LockKeyWatcher.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CommandUpdates.h"
#include "platform/ui/ContextHelpMode.h"
#include "platform/ui/MessageBox.h"
#include "res/MainFrameResources.h"
#include "res/Resources.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The print modes that exclude one another. OnPrintMode walks this list to switch the others off,
// so a new mode belongs here and in PrintModeFlag.
constexpr UINT kPrintModes[] = {ID_PRINT_DOTTED_LINES, ID_PRINT_SOLID_LINES, ID_PRINT_COL_HEADER_LINES,
                                ID_PRINT_COL_LINES, ID_PRINT_NO_GRID_LINES};

QString Plain(const char *text) {
    return QString::fromLatin1(text);
}

// Whether an accelerator or an action of the window already answers keys.
bool IsShortcutTaken(const QKeySequence &keys, const std::map<UINT, QList<QAction *>> &actions) {
    // The accelerator table is searched as well as the actions, because BuildMenu hands out the
    // accelerator keys only after the menu items exist. Without this test an item could claim keys
    // that an accelerator is about to receive, and Qt runs neither of two actions with the same
    // shortcut.
    for (const AcceleratorResource &accelerator : MainAcceleratorResource())
        if (accelerator.keys == keys)
            return true;
    for (const auto &entry : actions)
        for (const QAction *action : entry.second)
            if (action->shortcuts().contains(keys))
                return true;
    return false;
}

} // namespace

CMainFrame::CMainFrame(COrdersApp &app) : m_app(app) {
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() {
    // The MDI area activates its remaining windows while QWidget's destructor closes them, after this
    // object is gone.
    if (m_pMdiArea)
        m_pMdiArea->disconnect(this);
}

bool CMainFrame::LoadFrame(UINT resourceId) {
    if (resourceId != IDR_MAINFRAME)
        return false;
    setWindowTitle(ApplicationTitle());
    // Every other window of the program, the report frames and the dialogs too, carries the same picture,
    // drawn once for all of them.
    const QIcon icon = LoadIconResource(IDI_MAINFRAME_LARGE);
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    // The area comes before everything that refers to it: the child switching takes a reference,
    // and the menu and window commands work on it. The two bars likewise exist before
    // InstallHandlers, whose rules ask whether they are visible.
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
    // A form opened over a maximized report keeps its own size (it has no maximize box) and the report
    // stays maximized behind it.
    m_pMdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_pMdiArea);
    // The signal also comes with no window when the program loses the focus. Asking for
    // currentSubWindow instead keeps the child's menu on the bar in that case.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this,
            [this] { ShowMenuOf(m_pMdiArea->currentSubWindow()); });
    m_pChildSwitching =
        std::make_unique<MdiChildSwitching>(*this, *m_pMdiArea, [this](UINT id) { TellActiveView(id); });
    m_pContextHelp = std::make_unique<ContextHelpMode>(
        this, [this](QWidget *widget, QAction *command) { ShowHelpOf(widget, command); });
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    InstallHandlers();
    return true;
}

void CMainFrame::AddCommand(UINT id, QAction *action) {
    action->setObjectName(QString::number(id));
    action->setStatusTip(CommandPrompt(id));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // One id can own several actions, such as a menu item, a toolbar button and items in child
    // menus. They all trigger the same OnCommand and are all registered for the same update rule.
    m_actions[id].append(action);
    CommandUpdates::Instance().AddAction(id, action);
}

CMainFrame::MenuSet CMainFrame::BuildMenuSet(const std::vector<PopupResource> &resource) {
    MenuSet set;
    for (const PopupResource &popup : resource) {
        if (popup.command) {
            auto *action = new QAction(Plain(popup.text), this);
            AddCommand(popup.command, action);
            set.bar.append(action);
            continue;
        }
        auto *menu = new QMenu(Plain(popup.text), this);
        set.bar.append(menu->menuAction());
        // The first popup of the bar counts as the file menu, whatever its text; the window menu
        // is recognised below by its cascade command.
        if (!set.fileMenu)
            set.fileMenu = menu;
        for (const MenuItemResource &item : popup.items) {
            if (!item.id) {
                menu->addSeparator();
                continue;
            }
            // The menu shows what follows the tab as the item's shortcut; keys no accelerator answers
            // yet are given to the item itself.
            const QString text = Plain(item.text);
            QAction *action = menu->addAction(text);
            // For a text such as "Copy\tCtrl+C" the section after the tab is "Ctrl+C". A text
            // without a tab gives an empty sequence, and the item gets no shortcut here.
            const QKeySequence keys =
                QKeySequence::fromString(text.section(QLatin1Char('\t'), 1), QKeySequence::PortableText);
            if (!keys.isEmpty() && !IsShortcutTaken(keys, m_actions))
                action->setShortcut(keys);
            AddCommand(item.id, action);
            // Held by the window as well, so its shortcut works whichever menu the bar shows.
            addAction(action);
            if (item.id == ID_FILE_MRU_FILE1)
                set.recent.append(action);
            if (item.id == ID_WINDOW_CASCADE)
                set.windowMenu = menu;
        }
    }
    return set;
}

// Sets are told apart by address, and ConnectListMenus keeps that address in its connections too.
// A set must therefore stay where it is once it has been shown or connected.
void CMainFrame::ShowMenuSet(MenuSet &set) {
    if (m_pShownMenu == &set)
        return;
    menuBar()->clear();
    for (QAction *action : set.bar)
        menuBar()->addAction(action);
    m_pShownMenu = &set;
}

void CMainFrame::ShowMenuOf(QMdiSubWindow *window) {
    const auto &childMenu = GetCoreHooks().childMenu;
    const std::vector<PopupResource> *resource = childMenu && window ? childMenu(window) : nullptr;
    if (!resource) {
        ShowMenuSet(m_mainMenu);
        return;
    }
    // The resource's address is the key, so windows that return the same resource share one menu
    // set, built the first time it is needed. New actions start out enabled, which is why all
    // update rules run once before the set is shown.
    auto found = m_childMenus.find(resource);
    if (found == m_childMenus.end()) {
        found = m_childMenus.emplace(resource, BuildMenuSet(*resource)).first;
        ConnectListMenus(found->second);
        CommandUpdates::Instance().UpdateAll();
    }
    ShowMenuSet(found->second);
}

void CMainFrame::ConnectListMenus(MenuSet &set) {
    MenuSet *shown = &set;
    if (set.fileMenu)
        connect(set.fileMenu, &QMenu::aboutToShow, this, [this, shown] { UpdateRecentFiles(*shown); });
    if (set.windowMenu)
        connect(set.windowMenu, &QMenu::aboutToShow, this,
                [this, shown] { MdiWindowList::Fill(*shown->windowMenu, *m_pMdiArea); });
}

void CMainFrame::BuildMenu() {
    // The set is stored in its member before ConnectListMenus takes its address; connecting a
    // temporary would leave the menus with a dangling pointer.
    m_mainMenu = BuildMenuSet(MainMenuResource());
    ShowMenuSet(m_mainMenu);
    ConnectListMenus(m_mainMenu);
    for (const AcceleratorResource &accelerator : MainAcceleratorResource()) {
        QList<QAction *> actions = m_actions[accelerator.id];
        // An accelerator whose command has no menu item gets an action held by the window alone,
        // so its keys still work. Where several actions exist only the first takes the keys, since
        // a shortcut on two active actions is ambiguous to Qt and triggers neither.
        if (actions.isEmpty()) {
            auto *action = new QAction(this);
            addAction(action);
            AddCommand(accelerator.id, action);
            actions = m_actions[accelerator.id];
        }
        QList<QKeySequence> keys = actions.first()->shortcuts();
        keys.append(accelerator.keys);
        actions.first()->setShortcuts(keys);
    }
}

void CMainFrame::BuildToolBar() {
    m_wndToolBar = addToolBar(QStringLiteral("Standard"));
    m_wndToolBar->setObjectName(QStringLiteral("ToolBar300"));
    m_wndToolBar->setMovable(false);
    m_wndToolBar->setFloatable(false);
    m_wndToolBar->setIconSize(QSize(21, 17));
    for (const UINT id : MainToolbarResource()) {
        if (!id) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction *action = m_wndToolBar->addAction(LoadToolbarIcon(id), CommandToolTip(id));
        action->setToolTip(CommandToolTip(id));
        AddCommand(id, action);
    }
}

bool CMainFrame::DrawToolbarPicture(int index) const {
    const QList<QAction *> items = m_wndToolBar->actions();
    // The index counts separators as well, because the toolbar lists them among its actions.
    // Asking for the pixmap makes the icon render at toolbar size; the picture itself is dropped.
    if (index < 0 || index >= items.size())
        return false;
    items[index]->icon().pixmap(m_wndToolBar->iconSize());
    return true;
}

void CMainFrame::BuildStatusBar() {
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QStringLiteral("StatusBar"));
    struct Indicator {
        const char *name;
        bool LockKeyState::*on;
    };
    static constexpr Indicator kIndicators[] = {{"CAP", &LockKeyState::capsLock},
                                                {"NUM", &LockKeyState::numLock},
                                                {"SCRL", &LockKeyState::scrollLock}};
    // The watcher's callback holds its own copy of this list. QPointer turns null when a label is
    // destroyed, so a late notice skips that label.
    std::vector<std::pair<QPointer<QLabel>, Indicator>> shown;
    for (const Indicator &indicator : kIndicators) {
        auto *label = new QLabel(Plain(indicator.name), m_wndStatusBar);
        label->setObjectName(Plain(indicator.name));
        // Its place stays while it shows nothing.
        label->setFixedWidth(label->sizeHint().width());
        m_wndStatusBar->addPermanentWidget(label);
        shown.emplace_back(label, indicator);
    }
    // Each indicator shows its name only while its lock key is on.
    new LockKeyWatcher(m_wndStatusBar, [shown](const LockKeyState &state) {
        for (const auto &[label, indicator] : shown)
            if (label)
                label->setText(state.*indicator.on ? Plain(indicator.name) : QString());
    });
}

void CMainFrame::SetMessageText(const QString &text) {
    m_wndStatusBar->showMessage(text);
}

// A second registration of an id replaces its handler. Without a rule the command has no entry in
// m_rules, and IsCommandEnabled then reports it as enabled.
void CMainFrame::On(UINT id, Handler handler, UpdateRule rule) {
    m_handlers[id] = std::move(handler);
    if (rule) {
        m_rules[id] = rule;
        CommandUpdates::Instance().AddHandler(id, this, rule);
    }
}

void CMainFrame::InstallHandlers() {
    const auto always = [](CCmdUI &cmdUI) { cmdUI.Enable(true); };
    // This rule does more than look: each update of such a command calls MapTableRoles, and the
    // command is enabled only if that succeeds.
    const auto needsDatabase = [this](CCmdUI &cmdUI) { cmdUI.Enable(MapTableRoles()); };
    On(
        ID_FILE_NEW, [this] { OnFileNew(); }, always);
    On(
        ID_FILE_OPEN, [this] { OnFileOpen(); }, always);
    On(
        ID_APP_EXIT, [this] { close(); }, always);
    On(
        ID_APP_ABOUT, [this] { m_app.OnAppAbout(); }, always);
    On(
        ID_FILE_PAGE_SETUP, [this] { m_app.OnFilePageSetup(); },
        [this](CCmdUI &cmdUI) { cmdUI.Enable(m_app.IsPageSetupEnabled()); });
    for (int slot = 0; slot < kAppTableCount; ++slot)
        On(
            SlotInfo(slot).openCommand, [this, slot] { OpenTableForm(slot); },
            [this, slot](CCmdUI &cmdUI) { cmdUI.Enable(!m_app.Forms().IsOpen(slot)); });
    On(
        ID_SETUP_FORM_SIZES, [this] { RunHook(ID_SETUP_FORM_SIZES); }, needsDatabase);
    On(
        ID_SETUP_DEPENDENCY_DISPLAYS, [this] { RunHook(ID_SETUP_DEPENDENCY_DISPLAYS); },
        [this](CCmdUI &cmdUI) {
            // Passing false keeps the rule from asking the user anything, but the call still
            // records the active view as its table's current one. The order details view is then
            // excluded, so the command stays disabled there.
            QWidget *view = SelectDependencyTable(false);
            cmdUI.Enable(view && view != m_app.Forms().ViewRecord(SLOT_ORDER_DETAILS)->View());
        });
    On(
        ID_SETUP_PRINT_COL_WIDTHS, [this] { RunHook(ID_SETUP_PRINT_COL_WIDTHS); }, needsDatabase);
    for (const UINT mode : kPrintModes)
        On(
            mode, [this, mode] { OnPrintMode(mode); },
            [this, mode](CCmdUI &cmdUI) { cmdUI.SetCheck(*PrintModeFlag(mode) ? 1 : 0); });
    // These four have no update rule and stay enabled; while a table form is open their handlers
    // answer with a message instead.
    On(ID_SETUP_PASSWORDS, [this] { OnSetupPasswords(); });
    On(ID_SETUP_ACCESS_CONTROL, [this] { OnSetupAccessControl(); });
    On(ID_OPEN_DATABASE, [this] { OnOpenDatabase(); });
    On(ID_CREATE_DATABASE, [this] { OnCreateDatabase(); });
    On(
        ID_CONFIG_DATABASE, [this] { OnConfigDatabase(); }, needsDatabase);
    On(
        ID_CHARMAP, [this] { OnCharMap(); }, always);
    On(
        ID_HELP_FINDER, [this] { ShowHelpTopics(); }, always);
    On(
        ID_HELP_INDEX, [this] { ShowHelpTopics(); }, always);
    On(
        ID_HELP, [this] { ShowHelpOfActiveWindow(); }, always);
    On(
        ID_CONTEXT_HELP, [this] { m_pContextHelp->Enter(); }, always);
    On(
        ID_VIEW_TOOLBAR, [this] { m_wndToolBar->setVisible(!m_wndToolBar->isVisible()); },
        [this](CCmdUI &cmdUI) { cmdUI.SetCheck(m_wndToolBar->isVisible() ? 1 : 0); });
    On(
        ID_VIEW_STATUS_BAR, [this] { m_wndStatusBar->setVisible(!m_wndStatusBar->isVisible()); },
        [this](CCmdUI &cmdUI) { cmdUI.SetCheck(m_wndStatusBar->isVisible() ? 1 : 0); });
    const auto hasChildren = [this](CCmdUI &cmdUI) { cmdUI.Enable(!m_pMdiArea->subWindowList().isEmpty()); };
    On(
        ID_WINDOW_CASCADE, [this] { MdiArrangement::Cascade(*m_pMdiArea); }, hasChildren);
    On(
        ID_WINDOW_TILE_HORZ, [this] { m_pMdiArea->tileSubWindows(); }, hasChildren);
    On(
        ID_WINDOW_ARRANGE, [this] { MdiArrangement::ArrangeIcons(*m_pMdiArea); }, hasChildren);
    On(
        ID_WINDOW_NEW, [] {}, [](CCmdUI &cmdUI) { cmdUI.Enable(false); });
    On(
        ID_NEXT_PANE, [this] { m_pMdiArea->activateNextSubWindow(); }, always);
    On(
        ID_PREV_PANE, [this] { m_pMdiArea->activatePreviousSubWindow(); }, always);
    // Any widget with the focus enables the edit commands, not just a text editor; RunEditCommand
    // then tries the method by name.
    const auto hasFocusEditor = [](CCmdUI &cmdUI) { cmdUI.Enable(QApplication::focusWidget() != nullptr); };
    On(
        ID_EDIT_CUT, [this] { RunEditCommand("cut"); }, hasFocusEditor);
    On(
        ID_EDIT_COPY, [this] { RunEditCommand("copy"); }, hasFocusEditor);
    On(
        ID_EDIT_PASTE, [this] { RunEditCommand("paste"); }, hasFocusEditor);
    On(
        ID_EDIT_UNDO, [this] { RunEditCommand("undo"); }, hasFocusEditor);
    const auto reportCommand = [this](CCmdUI &cmdUI) {
        const CoreHooks &hooks = GetCoreHooks();
        // A rule registered with the hooks decides first. Without one, the command is enabled
        // exactly when a hook for it exists, so a command nobody serves appears disabled.
        const auto rule = hooks.commandUpdates.find(cmdUI.m_nID);
        if (rule != hooks.commandUpdates.end())
            rule->second(*this, cmdUI);
        else
            cmdUI.Enable(hooks.commands.count(cmdUI.m_nID) > 0);
    };
    for (const UINT id : {ID_FILE_SAVE, ID_FILE_PRINT, ID_SELECT_TEXT_FONT, ID_FILE_SEND_MAIL})
        On(
            id, [this, id] { RunHook(id); }, reportCommand);
    // The report menu's own commands, as the report side registers them.
    for (const auto &entry : GetCoreHooks().commands)
        if (!m_handlers.count(entry.first)) {
            // Only ids without a handler get here, so a registered hook cannot displace a command
            // set up above. The list is read once, so a new command id has to be registered before
            // LoadFrame runs.
            const UINT id = entry.first;
            On(
                id, [this, id] { RunHook(id); }, reportCommand);
        }
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_REMOTEUPDATE_ORDDETAILS:
        return OnRemoteUpdateOrdDetails(wParam, lParam);
    case WM_REMOTEUPDATE_PRODUCTS:
        return OnRemoteUpdateProducts(wParam, lParam);
    case WM_REMOTEUPDATE_ORDERS:
        return OnRemoteUpdateOrders(wParam, lParam);
    default:
        return 0;
    }
}

LRESULT CMainFrame::OnRemoteUpdateOrdDetails(WPARAM senderViewId, LPARAM) {
    return RouteRemoteUpdate(WM_REMOTEUPDATE_ORDDETAILS, SLOT_ORDER_DETAILS, senderViewId);
}

LRESULT CMainFrame::OnRemoteUpdateProducts(WPARAM senderViewId, LPARAM) {
    return RouteRemoteUpdate(WM_REMOTEUPDATE_PRODUCTS, SLOT_PRODUCTS, senderViewId);
}

LRESULT CMainFrame::OnRemoteUpdateOrders(WPARAM senderViewId, LPARAM) {
    return RouteRemoteUpdate(WM_REMOTEUPDATE_ORDERS, SLOT_ORDERS, senderViewId);
}

// A notice for a form that is not open is dropped, and the result is 0 either way. The sender's
// view id travels along so that the router knows which form the change came from.
LRESULT CMainFrame::RouteRemoteUpdate(UINT message, int targetSlot, WPARAM senderViewId) {
    const TableForms &forms = m_app.Forms();
    if (forms.IsOpen(targetSlot))
        RemoteUpdateRouter::Deliver(message, static_cast<int>(senderViewId),
                                    forms.ViewRecord(targetSlot)->Get());
    return 0;
}

void CMainFrame::OnCommand(UINT id) {
    // The active form's BeforeCommand runs ahead of the command itself, even when the id turns out
    // to have no handler.
    TellActiveView(id);
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
        // Recent files bypass the handler map: the distance from the first id is the index in the
        // list, so ID_FILE_MRU_FILE1 + 2 opens the third entry.
        OpenReportFile(m_app.RecentFiles()[static_cast<int>(id - ID_FILE_MRU_FILE1)]);
        return;
    }
    const auto found = m_handlers.find(id);
    if (found != m_handlers.end())
        found->second();
}

void CMainFrame::TellActiveView(UINT id) {
    if (auto *view = ActiveRecordView())
        view->BeforeCommand(id);
}

CDaoRecordView *CMainFrame::ActiveRecordView() const {
    QMdiSubWindow *active = m_pMdiArea ? m_pMdiArea->currentSubWindow() : nullptr;
    return active ? dynamic_cast<CDaoRecordView *>(active->widget()) : nullptr;
}

bool CMainFrame::IsCommandEnabled(UINT id) {
    const auto found = m_rules.find(id);
    if (found == m_rules.end())
        return true;
    // The rule runs against a throwaway action, so the real menu items are left alone. A new
    // QAction is enabled, so a rule that only sets the check mark leaves the answer at true.
    QAction probe;
    CCmdUI probeUI(id, {&probe});
    found->second(probeUI);
    return probe.isEnabled();
}

bool CMainFrame::IsCommandChecked(UINT id) {
    const auto found = m_rules.find(id);
    if (found == m_rules.end())
        return false;
    QAction probe;
    // Only a checkable action can hold a check mark; without this the answer would be false
    // whatever the rule sets.
    probe.setCheckable(true);
    CCmdUI probeUI(id, {&probe});
    found->second(probeUI);
    return probe.isChecked();
}

// Returns the action registered first for the id, which is also the one that carries its
// accelerator keys, or null when the id has none.
QAction *CMainFrame::CommandAction(UINT id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() || found->second.isEmpty() ? nullptr : found->second.first();
}

void CMainFrame::RunHook(UINT id) {
    const auto &commands = GetCoreHooks().commands;
    const auto found = commands.find(id);
    if (found == commands.end()) {
        ReportMissingHook(CommandHookName(id));
        return;
    }
    found->second(*this);
}

void CMainFrame::InitialShowWindow(int nCmdShow) {
    WINDOWPLACEMENT placement;
    if (!ReadSettings(&placement)) {
        nCmdShow == static_cast<int>(SW_SHOWMAXIMIZED) ? showMaximized() : show();
        return;
    }
    // Any show command other than the normal one overrides the stored state. With SW_SHOWNORMAL
    // the window comes back as it was left, maximized for example.
    if (nCmdShow != static_cast<int>(SW_SHOWNORMAL))
        placement.showCmd = static_cast<UINT>(nCmdShow);
    // The stored right and bottom lie one past the last pixel, while QRect includes its corner:
    // left 100 and right 900 give 100 to 899, a width of 800. The geometry is set before the
    // state, so that a maximized window has a normal size to return to.
    setGeometry(QRect(QPoint(placement.normalLeft, placement.normalTop),
                      QPoint(placement.normalRight - 1, placement.normalBottom - 1)));
    switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        showMinimized();
        break;
    default:
        showNormal();
        break;
    }
}

WINDOWPLACEMENT CMainFrame::CurrentPlacement() const {
    WINDOWPLACEMENT placement;
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    placement.showCmd = isMaximized() ? SW_SHOWMAXIMIZED : isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    // While maximized or minimized, the window's own geometry is not the one to restore, so the
    // normal geometry is preferred and geometry() serves only when that is invalid. The 1 added
    // below undoes the subtraction in InitialShowWindow.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.normalLeft = normal.left();
    placement.normalTop = normal.top();
    placement.normalRight = normal.right() + 1;
    placement.normalBottom = normal.bottom() + 1;
    return placement;
}

void CMainFrame::closeEvent(QCloseEvent *event) {
    // The placement and form settings are written before any child is asked to close, while the
    // forms are still open. They are therefore stored even when a child refuses and the program
    // stays up.
    const WINDOWPLACEMENT placement = CurrentPlacement();
    // On the disk with what the windows and the report side write after this, in the one checked flush
    // at exit.
    m_app.SetSettingsWriteRefused(!WriteSettings(&placement));
    SaveFormSettings();
    m_app.RecentFiles().WriteList(m_app.Profile());
    if (!CloseAllChildWindows()) {
        event->ignore();
        return;
    }
    event->accept();
}

// One by one, as they were opened; a window that stays (an edit whose save failed, a report whose
// save was cancelled) keeps the rest open and becomes the active one. A form with an edit to save comes
// to the front first, so that a box its save shows stands over it.
bool CMainFrame::CloseAllChildWindows() {
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        if (auto *view = dynamic_cast<CDaoRecordView *>(window->widget()); view && view->HasPendingEdits())
            m_pMdiArea->setActiveSubWindow(window);
        if (window->close())
            continue;
        m_pMdiArea->setActiveSubWindow(window);
        return false;
    }
    return m_pMdiArea->subWindowList().isEmpty();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event) {
    // The drag was accepted for URLs of any kind, so the choice is made here: local files open one
    // after another and other URLs are skipped.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenReportFile(url.toLocalFile());
}

bool CMainFrame::ReadSettings(WINDOWPLACEMENT *placement) {
    return AppSettings::ReadSettings(*AfxGetApp(), placement);
}

bool CMainFrame::WriteSettings(const WINDOWPLACEMENT *placement) {
    return AppSettings::WriteSettings(*AfxGetApp(), placement);
}

void CMainFrame::LoadColumnWidths() {
    AppSettings::LoadColumnWidths(m_app);
}

void CMainFrame::SaveFormSettings() {
    AppSettings::SaveFormSettings(m_app);
}

bool CMainFrame::MapTableRoles() {
    return m_app.Scheme().Roles().MapTableRoles(m_app, this);
}

bool CMainFrame::AreTableRolesMapped() {
    return m_app.Scheme().AreTableRolesMapped();
}

void CMainFrame::DiscoverTableLinks(int slot) {
    m_app.Scheme().Roles().DiscoverTableLinks(m_app, slot, this);
}

bool CMainFrame::CheckApplicationPassword() {
    return LoginService::CheckApplicationPassword(m_app, this);
}

void CMainFrame::LoadUserAccessRights() {
    LoginService::LoadUserAccessRights(m_app);
}

bool CMainFrame::CreateNewDatabase() {
    return DatabaseCreation::CreateNewDatabase(m_app, this);
}

bool CMainFrame::ReconfigureTable(int slot) {
    const auto &reconfigure = GetCoreHooks().reconfigureTable;
    if (!reconfigure) {
        ReportMissingHook(QStringLiteral("reconfigureTable"));
        return false;
    }
    return reconfigure(*this, slot);
}

// Fills names, which must have room for kPrintWidthCols entries: "Seq" first, then field i - 1 at
// position i. Fields ID, TableID and Name give "Seq", "ID", "" and "Name", with the rest empty;
// the blank keeps later columns in their places. Fields beyond the array are ignored. With no open
// database it returns false and leaves names untouched.
bool CMainFrame::GetPrintColumnNames(const QString &table, QString names[kPrintWidthCols]) {
    if (!m_app.Session().Database() || !m_app.Session().Database()->IsOpen())
        return false;
    CDaoRecordset recordset(m_app.Session().Database());
    try {
        // A table missing from the database is the database's to report.
        CDaoTableDef(m_app.Session().Database()).Open(table);
        // The name becomes part of the SQL text below, so one that fails the test is thrown to the
        // handler at the end, which shows the refusal and returns false like any database error.
        if (!SqlIdentifier::IsValid(table))
            throw CDaoException(SqlIdentifier::RefusalText(table), daoErrTableNotFound);
        recordset.Open(dbOpenDynaset,
                       CriteriaBuilder::BuildSql(QStringLiteral("SELECT * "), table, QString(), false));
        names[0] = QStringLiteral("Seq");
        for (int i = 1; i < kPrintWidthCols; ++i) {
            names[i].clear();
            if (i - 1 >= recordset.GetFieldCount())
                continue;
            CDaoFieldInfo info;
            recordset.GetFieldInfo(i - 1, info, AFX_DAO_ALL_INFO);
            // The field's name in its source table is preferred; the recordset's own name serves
            // only where no source is given.
            const QString name = info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField;
            if (name.compare(QLatin1String("TableID"), Qt::CaseInsensitive) != 0)
                names[i] = name;
        }
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        CloseRecordset(&recordset);
        return false;
    }
    return CloseRecordset(&recordset);
}

void CMainFrame::OpenTableForm(int slot) {
    bool *openMark = m_app.Forms().OpenMark(slot);
    // A slot without a mark and a form already open both end here silently, so at most one form
    // per slot is opened.
    if (!openMark || *openMark)
        return;
    if (!m_app.CheckAccess(m_app.Security().Rights(slot), AccessRight::Read))
        return;
    CMultiDocTemplate *docTemplate = m_app.Forms().TemplateOfSlot(slot);
    if (!docTemplate) {
        ReportMissingHook(QStringLiteral("the %1 form's template").arg(Plain(SlotInfo(slot).roleName)));
        return;
    }
    *openMark = true;
    // Set before the document opens, because the child frame reads the opening form's code in
    // PreCreateWindow to find its stored size. The open mark is already set by then, so a repeated
    // command during the opening returns at once.
    m_app.Forms().SetOpeningForm(SlotInfo(slot).formCode);
    LoadColumnWidths();
    // A form whose frame or view could not be made has no view whose destruction clears the mark.
    if (!docTemplate->OpenDocumentFile(QString()))
        *openMark = false;
    m_app.UpdateMainTitle();
}

void CMainFrame::OnFileNew() {
    m_app.Forms().SetOpeningForm(FORM_REPORT);
    if (CMultiDocTemplate *docTemplate = ReportTemplate())
        docTemplate->OpenDocumentFile(QString());
}

CMultiDocTemplate *CMainFrame::ReportTemplate() {
    CMultiDocTemplate *docTemplate = m_app.Forms().ReportTemplate();
    if (!docTemplate)
        ReportMissingHook(QStringLiteral("the report template"));
    return docTemplate;
}

void CMainFrame::OnFileOpen() {
    CFileDialog dialog(true, QStringLiteral(".trf"), QString(),
                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       QStringLiteral("Orders Report Files (*.trf)|*.trf|All Files (*.*)|*.*||"), this);
    if (dialog.DoModal() == IDOK)
        OpenReportFile(dialog.GetPathName());
}

void CMainFrame::OpenReportFile(const QString &path) {
    // An empty path stops quietly, without the missing-template report. The path joins the recent
    // files only after the document has opened, and in absolute form, so that it does not depend
    // on the working directory.
    CMultiDocTemplate *docTemplate = path.isEmpty() ? nullptr : ReportTemplate();
    if (!docTemplate)
        return;
    m_app.Forms().SetOpeningForm(FORM_REPORT);
    if (docTemplate->OpenDocumentFile(path))
        m_app.RecentFiles().Add(QFileInfo(path).absoluteFilePath());
}

void CMainFrame::UpdateRecentFiles(MenuSet &set) {
    // The first item is never deleted: it marks the place of the list and shows a disabled
    // placeholder while the list is empty. The others are rebuilt each time the menu opens.
    QAction *first = set.recent.value(0);
    if (!first)
        return;
    for (int i = 1; i < set.recent.size(); ++i)
        delete set.recent[i];
    set.recent = {first};
    // Read after the old items are deleted, so that the item found to insert before is not one of
    // them. If the first item is the last in the menu this gives null, and insertAction then
    // appends.
    const QList<QAction *> items = set.fileMenu->actions();
    QAction *after = items.value(items.indexOf(first) + 1);
    const int count = m_app.RecentFiles().GetCount();
    first->setText(count ? QStringLiteral("&1 ") + m_app.RecentFiles()[0] : QStringLiteral("&Recent File"));
    first->setEnabled(count > 0);
    for (int i = 1; i < count; ++i) {
        // Numbers shown start at 1 while the list starts at 0, so the entry at i = 1 reads "&2"
        // and its path, and sends ID_FILE_MRU_FILE1 + 1.
        auto *action =
            new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(m_app.RecentFiles()[i]), set.fileMenu);
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        set.fileMenu->insertAction(after, action);
        set.recent.append(action);
    }
}

// Returns true when the command must stop, after telling the user why; false means no form is open
// and the caller may go on.
bool CMainFrame::RefuseWhileFormsOpen(const QString &text) {
    if (!m_app.Forms().AnyFormOpen())
        return false;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CMainFrame::OnSetupPasswords() {
    if (!RefuseWhileFormsOpen(
            QStringLiteral("Some database forms are open !!\nClose all the forms before continuing !!")))
        CPasswordSetupDlg(this).DoModal();
}

void CMainFrame::OnSetupAccessControl() {
    if (!RefuseWhileFormsOpen(
            QStringLiteral("Some database forms are open !!\nClose all the forms before continuing !!")))
        CUserAccessDlg(this).DoModal();
}

void CMainFrame::OnOpenDatabase() {
    if (RefuseWhileFormsOpen(QStringLiteral(
            "Detected some forms to be open !!\nPlease Close all the forms before continuing !!")))
        return;
    // The table names belong to the database being left, so they are cleared only when the switch
    // took place; otherwise they stay valid.
    if (m_app.SwitchDatabase())
        m_app.Scheme().ClearTableNames();
}

void CMainFrame::OnCreateDatabase() {
    if (RefuseWhileFormsOpen(QStringLiteral(
            "Detected some forms to be open !!\nPlease Close all the forms before continuing !!")))
        return;
    if (DatabaseCreation::CreateAndSwitch(m_app, this))
        m_app.Scheme().ClearTableNames();
}

void CMainFrame::OnConfigDatabase() {
    RunHook(ID_CONFIG_DATABASE);
}

void CMainFrame::OnCharMap() {
    StartCharacterMap();
}

bool *CMainFrame::PrintModeFlag(UINT id) {
    switch (id) {
    case ID_PRINT_SOLID_LINES:
        return &m_bPrintSolidLines;
    case ID_PRINT_COL_HEADER_LINES:
        return &m_bPrintColHeaderSepLines;
    case ID_PRINT_COL_LINES:
        return &m_bPrintColSepLines;
    case ID_PRINT_NO_GRID_LINES:
        return &m_bPrintNoGridLines;
    default:
        // Dotted lines answer for their own id and for any id not listed above, so the result is
        // never null.
        return &m_bPrintDottedLines;
    }
}

void CMainFrame::OnPrintMode(UINT id) {
    bool *flag = PrintModeFlag(id);
    *flag = !*flag;
    // Turning a mode on clears the others: choosing solid while dotted is on leaves solid alone.
    if (*flag) {
        for (const UINT other : kPrintModes)
            if (other != id)
                *PrintModeFlag(other) = false;
        return;
    }
    // Turning off the last mode falls back to dotted lines, so one is always on. Choosing dotted
    // while it is the only one on therefore changes nothing.
    bool anyOn = false;
    for (const UINT mode : kPrintModes)
        anyOn = anyOn || *PrintModeFlag(mode);
    if (!anyOn)
        m_bPrintDottedLines = true;
}

void CMainFrame::RunEditCommand(const char *method) {
    // The method is looked up by name at run time, so any focused widget with such a slot answers.
    // On one without it the call fails and nothing is changed.
    if (QWidget *focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, method);
}

CReportDoc *CMainFrame::GetReportDocument() {
    const auto &hook = GetCoreHooks().getReportDocument;
    if (!hook)
        ReportMissingHook(QStringLiteral("getReportDocument"));
    CReportDoc *document = hook ? hook(*this) : nullptr;
    // The flag lasts for one request: it is cleared after the hook has run, and also when there is
    // no hook, so a later call starts without it.
    m_bSkipReportPrompt = false;
    return document;
}

void CMainFrame::PrintList(const PrintListRequest *request, const PrintListRequest *joined) {
    const auto &hook = GetCoreHooks().printList;
    if (hook)
        hook(*this, request, joined);
    else
        ReportMissingHook(QStringLiteral("printList"));
}

void CMainFrame::PasteIntoReport() {
    const auto &hook = GetCoreHooks().pasteIntoReport;
    if (hook)
        hook(*this);
    else
        ReportMissingHook(QStringLiteral("pasteIntoReport"));
}

QWidget *CMainFrame::SelectDependencyTable(bool ask) {
    // Each cast passes a null on, so the chain ends with no record unless the active window holds
    // a CView that is also an update target and whose document is a dependency source. In that
    // case null is returned and nothing is recorded.
    QMdiSubWindow *active = m_pMdiArea ? m_pMdiArea->activeSubWindow() : nullptr;
    auto *view = active ? dynamic_cast<CView *>(active->widget()) : nullptr;
    auto *source = view ? dynamic_cast<const DependencyDisplaySource *>(view->GetDocument()) : nullptr;
    auto *target = dynamic_cast<RemoteUpdateTarget *>(view);
    RemoteUpdateTargetPtr *record =
        source && target ? m_app.Forms().ViewRecord(source->DependencyFormSlot()) : nullptr;
    if (!record)
        return nullptr;
    // Recorded before the question, so a command the user then cancels records the view too.
    record->Set(view, target);
    // The order details view is returned without a question even when ask is true. For other views
    // the hook puts the question, and its false answer turns the result into null.
    if (!ask || record == m_app.Forms().ViewRecord(SLOT_ORDER_DETAILS))
        return view;
    const auto &hook = GetCoreHooks().selectDependencyTable;
    if (!hook) {
        ReportMissingHook(QStringLiteral("selectDependencyTable"));
        return nullptr;
    }
    return hook(*this, *source) ? view : nullptr;
}
