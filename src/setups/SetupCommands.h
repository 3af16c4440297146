// The Setups menu commands and the column editor's entries, as the main frame reaches them through the
// core's hooks. RegisterSetupHooks runs once at start-up, before the main frame is built.
#pragma once

class CMainFrame;

namespace SetupCommands {

void RegisterSetupHooks();

void OnSetupFormSizes(CMainFrame &frame);
void OnSetupPrintColWidths(CMainFrame &frame);
void OnConfigDatabase(CMainFrame &frame);
// The editor on the slot's table; true when its columns were changed.
bool ReconfigureTable(CMainFrame &frame, int slot);

} // namespace SetupCommands
