/*
 * Carries out the setup commands and registers them, with two further hooks, in the core's hook
 * table. The print width and database commands each loop between a table chooser and a dialog for
 * the chosen table, so cancelling the second dialog normally leads back to the chooser. RunEditor
 * is the shared way into the column editor, used by the database command and by ReconfigureTable.
 */
#include "setups/SetupCommands.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/MessageBox.h"
#include "setups/CColWidthSelectDlg.h"
#include "setups/CColWidthTableSelectDlg.h"
#include "setups/CConfigColPropsDlg.h"
#include "setups/CConfigColPropsTableSelectDlg.h"
#include "setups/CFormSizesDlg.h"
#include "setups/DependencyDisplays.h"

namespace {

void SlotNames(const TableScheme &scheme, QString names[kTableSlotCount]) {
    for (int slot = 0; slot < kTableSlotCount; ++slot)
        names[slot] = scheme.TableName(slot);
}

// The dialog's result, and whether the table's columns changed and whether it printed.
struct EditorRun {
    // The defaults also stand for an editor that could not be started: cancelled, nothing changed,
    // nothing printed.
    int result = IDCANCEL;
    bool changed = false;
    bool printed = false;
};

EditorRun RunEditor(CMainFrame &frame, int slot) {
    COrdersApp *app = AfxGetApp();
    // A closed database is opened on demand; if that fails, the default result sends
    // OnConfigDatabase back to its chooser.
    if (!app || !app->Session().Database() || (!app->Session().Database()->IsOpen() && !app->OpenDatabase()))
        return {};
    CConfigColPropsDlg dialog(&frame, app->Session().Database(), app->Scheme().TableName(slot));
    dialog.m_strRights = app->Security().Rights(slot);
    ColumnEditor &editor = dialog.m_editor;
    // The editor gets pointers to the application's own width arrays, not copies.
    editor.m_pGridWidths = app->Printing().GridColWidths(slot);
    editor.m_pPrintWidths = app->Printing().PrintColWidths(slot);
    for (int field = 0; field < kLinkedOwnFields; ++field) {
        editor.m_strFirstLinks[field] = app->Scheme().Links(slot)[field].strLinkedTable;
        // Links holds two runs of kLinkedOwnFields entries: field 0 has its first link at 0 and
        // its second at kLinkedOwnFields.
        editor.m_strSecondLinks[field] = app->Scheme().Links(slot)[kLinkedOwnFields + field].strLinkedTable;
    }
    // The lambda holds a reference to the frame, which must outlive the dialog.
    editor.m_saveSettings = [&frame] { frame.SaveFormSettings(); };
    EditorRun run;
    run.result = dialog.DoModal();
    run.changed = dialog.m_bChanged;
    run.printed = dialog.m_bPrinted;
    // Links are matched by field names, which the change may have altered.
    if (run.changed)
        for (int other = 0; other < kAppTableCount; ++other)
            frame.DiscoverTableLinks(other);
    return run;
}

} // namespace

void SetupCommands::OnSetupFormSizes(CMainFrame &frame) {
    CFormSizesDlg(&frame).DoModal();
}

void SetupCommands::OnSetupPrintColWidths(CMainFrame &frame) {
    COrdersApp *app = AfxGetApp();
    if (!app)
        return;
    QString slotNames[kTableSlotCount];
    SlotNames(app->Scheme(), slotNames);
    // Left by cancelling the chooser, by a failure to read the column names or by OK in the width
    // dialog.
    for (;;) {
        CColWidthTableSelectDlg chooser(&frame, slotNames, frame.m_nWidthTableSel);
        if (chooser.DoModal() != IDOK)
            return;
        // The chooser writes its choice into the frame's array, and Chosen turns that into a slot;
        // a result past the last slot falls back to slot 0.
        int slot = TableChoice::Chosen(frame.m_nWidthTableSel);
        if (slot >= kTableSlotCount)
            slot = 0;
        QString names[kPrintWidthCols];
        if (!frame.GetPrintColumnNames(app->Scheme().TableName(slot), names)) {
            AfxMessageBox(QStringLiteral("Error in retrieving column names !!"), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CColWidthSelectDlg widths(&frame, names, slot);
        const int result = widths.DoModal();
        // Widths kept by OK or by declining the restore are in the settings store at once.
        if (widths.m_bStored)
            frame.SaveFormSettings();
        if (result == IDOK)
            return;
    }
}

void SetupCommands::OnConfigDatabase(CMainFrame &frame) {
    COrdersApp *app = AfxGetApp();
    if (!app)
        return;
    // The editor rebuilds tables the forms have open.
    if (app->Forms().AnyFormOpen()) {
        AfxMessageBox(
            QStringLiteral(
                "Detected some forms to be open !!\nPlease Close all the forms before continuing !!"),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QString slotNames[kTableSlotCount];
    SlotNames(app->Scheme(), slotNames);
    for (;;) {
        CConfigColPropsTableSelectDlg chooser(&frame, slotNames, frame.m_nConfigTableSel);
        if (chooser.DoModal() != IDOK)
            return;
        int slot = TableChoice::Chosen(frame.m_nConfigTableSel);
        if (slot >= kTableSlotCount)
            slot = 0;
        const EditorRun run = RunEditor(frame, slot);
        // Printing ends the command even when the dialog was not closed with OK; otherwise the
        // chooser comes up again.
        if (run.result == IDOK || run.printed)
            return;
    }
}

// Opens the editor on one given slot without a chooser. True means that the table's columns
// changed, not that the dialog ended with OK; a slot out of range gives false before anything is
// opened.
bool SetupCommands::ReconfigureTable(CMainFrame &frame, int slot) {
    if (slot < 0 || slot >= kTableSlotCount)
        return false;
    return RunEditor(frame, slot).changed;
}

// Until this has run, the core's hook table does not hold these handlers, so it must come before
// the commands are used.
void SetupCommands::RegisterSetupHooks() {
    CoreHooks &hooks = GetCoreHooks();
    hooks.commands[ID_SETUP_FORM_SIZES] = &OnSetupFormSizes;
    hooks.commands[ID_SETUP_DEPENDENCY_DISPLAYS] = &DependencyDisplays::OnSetupDependencyDisplays;
    hooks.commands[ID_SETUP_PRINT_COL_WIDTHS] = &OnSetupPrintColWidths;
    hooks.commands[ID_CONFIG_DATABASE] = &OnConfigDatabase;
    hooks.reconfigureTable = &ReconfigureTable;
    hooks.selectDependencyTable = &DependencyDisplays::AskTable;
}
