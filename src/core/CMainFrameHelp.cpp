// The main frame's help commands: F1, Help Topics and what the context help mode asks for.
#include "core/CDocument.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CPasswordSetupDlg.h"
#include "core/CUserAccessDlg.h"
#include "core/CView.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/FormControlIds.h"
#include "platform/os/WindowHelp.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace {

// The column editor's page; its dialog lives above the core.
constexpr UINT kColumnEditorHelp = 98444;

HelpTopic GeneralHelp() {
    return {QStringLiteral("index"), QString()};
}

HelpTopic ContextTopic(UINT context) {
    return {QString::number(context), QString()};
}

// A slot without a case gives 0, and the callers turn that into a topic named "0" without checking
// it, so a new table slot needs its own case here.
UINT FormHelpContext(int slot) {
    switch (slot) {
    case SLOT_SUPPLIERS:
        return IDH_SUPPLIERS_FORM;
    case SLOT_CUSTOMERS:
        return IDH_CUSTOMERS_FORM;
    case SLOT_CATEGORIES:
        return IDH_CATEGORIES_FORM;
    case SLOT_EMPLOYEES:
        return IDH_EMPLOYEES_FORM;
    case SLOT_ORDER_DETAILS:
        return IDH_ORDER_DETAILS_FORM;
    case SLOT_PRODUCTS:
        return IDH_PRODUCTS_FORM;
    case SLOT_ORDERS:
        return IDH_ORDERS_FORM;
    case SLOT_SHIPPERS:
        return IDH_SHIPPERS_FORM;
    default:
        return 0;
    }
}

// The page of what a command opens or works on; none for the commands the General Help covers.
std::optional<HelpTopic> CommandHelp(UINT id) {
    // The ids of the commands that open a table form come from the slot table, so they are matched
    // by a loop ahead of the switch; an id found here never reaches the cases below.
    for (int slot = 0; slot < kAppTableCount; ++slot)
        if (SlotInfo(slot).openCommand == id)
            return ContextTopic(FormHelpContext(slot));
    switch (id) {
    case ID_SETUP_PASSWORDS:
        return ContextTopic(CPasswordSetupDlg::kHelpContext);
    case ID_SETUP_ACCESS_CONTROL:
        return ContextTopic(CUserAccessDlg::kHelpContext);
    case ID_CONFIG_DATABASE:
        return ContextTopic(kColumnEditorHelp);
    case ID_SETUP_FORM_SIZES:
    case ID_SETUP_DEPENDENCY_DISPLAYS:
    case ID_SETUP_PRINT_COL_WIDTHS:
    case ID_PRINT_DOTTED_LINES:
    case ID_PRINT_SOLID_LINES:
    case ID_PRINT_COL_HEADER_LINES:
    case ID_PRINT_COL_LINES:
    case ID_PRINT_NO_GRID_LINES:
        return HelpTopic{QStringLiteral("setups"), QString()};
    case ID_HELP:
    case ID_CONTEXT_HELP:
    case SC_CLOSE:
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        return HelpTopic{QStringLiteral("index"), QStringLiteral("keys")};
    case ID_FILE_SEND_MAIL:
        return HelpTopic{QStringLiteral("report"), QStringLiteral("mail")};
    default:
        break;
    }
    // What is left of the report side's commands: the report files, fonts and printing.
    const bool reportCommand = (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) || id == ID_FILE_NEW ||
                               id == ID_FILE_OPEN || GetCoreHooks().commands.count(id) > 0;
    // The hooks' command table counts here as a whole, so a command with a page of its own has to
    // be picked out by the switch first, as mailing is.
    if (reportCommand)
        return HelpTopic{QStringLiteral("report"), QString()};
    return std::nullopt;
}

// The view of a table form that holds the widget, or that a child window around it shows.
const CView *ViewOf(const QWidget *widget) {
    // A child window lies around its view, not inside it, so the climb through the parents has to
    // start from the widget it shows.
    if (const auto *child = qobject_cast<const QMdiSubWindow *>(widget))
        widget = child->widget();
    // The climb ends at the first top-level widget without testing it, so a control in a dialog
    // does not count as part of a form that is the dialog's parent. A null widget gives null.
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (const auto *view = dynamic_cast<const CView *>(widget))
            return view;
    return nullptr;
}

// An action carries its command id as the decimal text of its object name: "120" gives 120, while
// a name that is no number, or a null action, gives 0.
UINT CommandOf(const QAction *action) {
    bool isNumber = false;
    const UINT id = action ? action->objectName().toUInt(&isNumber) : 0;
    return isNumber ? id : 0;
}

} // namespace

// A command wins over the widget: one without a page of its own gets the General Help, and the
// widget is not looked at.
void CMainFrame::ShowHelpOf(QWidget *widget, QAction *command) {
    if (command) {
        ShowHelpTopic(CommandHelp(CommandOf(command)).value_or(GeneralHelp()));
        return;
    }
    if (const CView *view = ViewOf(widget); view && view->GetDocument()) {
        for (int slot = 0; slot < kAppTableCount; ++slot) {
            // The slot is recognised by the identity of the document's template. A view whose
            // template belongs to no slot falls through to the help of its window.
            if (m_app.Forms().TemplateOfSlot(slot) == view->GetDocument()->GetDocTemplate()) {
                ShowHelpTopic(ContextTopic(FormHelpContext(slot)));
                return;
            }
        }
    }
    ShowWindowHelp(widget);
}

void CMainFrame::ShowHelpOfActiveWindow() {
    QWidget *focus = QApplication::focusWidget();
    QMdiSubWindow *child = m_pMdiArea->activeSubWindow();
    // The focus may rest outside the active child window, on a tool bar for instance; the child
    // then stands in for it, so that the form the user works in is still the one explained.
    if (child && !(focus && child->isAncestorOf(focus)))
        focus = child;
    // No focus, or a focus in another top-level window, leads to the help of the main frame
    // itself.
    ShowHelpOf(focus && isAncestorOf(focus) ? focus : this, nullptr);
}

void CMainFrame::ShowHelpTopics() {
    const std::optional<HelpTopic> topic = WindowHelpOf(m_pMdiArea->activeSubWindow());
    ShowHelpTopic(topic.value_or(GeneralHelp()));
}
