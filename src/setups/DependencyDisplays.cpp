/*
 * Leads from the active form to the column dialog for one of its dependency tables.
 * OnSetupDependencyDisplays asks the main frame for a table, which brings control to AskTable with
 * the document's lists. AskTable leaves its answer in the main frame's m_pDepDlg members and
 * caption, and the column dialog is then built from those.
 */
#include "setups/DependencyDisplays.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/DependencyDisplaySource.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/MessageBox.h"
#include "setups/CDependencyColumnsDlg.h"
#include "setups/CDependencyTableDlg.h"
#include "setups/TableChoice.h"

// Equals the lowest nameIndex that TargetFor gives for the form, so the two must change together.
int DependencyDisplays::FirstName(Form form) {
    return form == Form::Products ? 4 : 5;
}

// The two numbers of a target index different lists: Suppliers on the Products form takes row
// DEP_SUPPLIERS of the display flags but name 4 of the document.
std::optional<DependencyDisplays::Target> DependencyDisplays::TargetFor(Form form, int slot) {
    if (form == Form::Products) {
        if (slot == SLOT_SUPPLIERS)
            return Target{DEP_SUPPLIERS, 4};
        if (slot == SLOT_CATEGORIES)
            return Target{DEP_CATEGORIES, 5};
        return std::nullopt;
    }
    if (slot == SLOT_CUSTOMERS)
        return Target{DEP_CUSTOMERS, 5};
    if (slot == SLOT_EMPLOYEES)
        return Target{DEP_EMPLOYEES, 6};
    if (slot == SLOT_SHIPPERS)
        return Target{DEP_SHIPPERS, 7};
    return std::nullopt;
}

QString DependencyDisplays::Caption(const QString &tableName) {
    return QStringLiteral("Sel") + tableName + QStringLiteral("Dependency Table Display Cols.");
}

bool DependencyDisplays::AskTable(CMainFrame &frame, const DependencyDisplaySource &source) {
    COrdersApp *app = AfxGetApp();
    const int formSlot = source.DependencyFormSlot();
    // Forms other than Products and Orders have no dependency rows here, so they end without a
    // message.
    if (!app || (formSlot != SLOT_PRODUCTS && formSlot != SLOT_ORDERS))
        return false;
    const Form form = formSlot == SLOT_PRODUCTS ? Form::Products : Form::OrdersReceived;
    const QString *tableNames = source.DependencyTableNames();
    int choice[TableChoice::kBoxes] = {};
    CDependencyTableDlg dialog(&frame, tableNames, choice, FirstName(form));
    if (dialog.DoModal() != IDOK)
        return false;
    const int slot = TableChoice::Chosen(choice);
    const std::optional<Target> target = TargetFor(form, slot);
    // A slot without a target and a document without columns for the slot both end as null and
    // share the message below.
    const ColumnRef *columns = target ? source.DependencyColumns(slot) : nullptr;
    if (!columns) {
        MessageBox(&frame, QStringLiteral("Operation Cancelled !!"), QStringLiteral("FATAL ERROR"),
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The main frame receives pointers, not copies, so the flags, columns and names must stay
    // alive until the column dialog closes.
    frame.m_strDepDlgCaption = Caption(tableNames[target->nameIndex]);
    frame.m_pDepDlgSelection = app->Scheme().DependencyCols(target->row);
    frame.m_pDepDlgColumns = columns;
    frame.m_pDepDlgTableNames = tableNames;
    return true;
}

void DependencyDisplays::OnSetupDependencyDisplays(CMainFrame &frame) {
    // Cleared first so that columns left from an earlier run cannot pass the test below.
    frame.m_strDepDlgCaption.clear();
    frame.m_pDepDlgColumns = nullptr;
    if (!frame.SelectDependencyTable(true) || !frame.m_pDepDlgColumns || !frame.m_pDepDlgSelection)
        return;
    CDependencyColumnsDlg(&frame, frame.m_strDepDlgCaption, frame.m_pDepDlgSelection, frame.m_pDepDlgColumns)
        .DoModal();
}
