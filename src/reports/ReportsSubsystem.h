// Plugs the report side into the core: the report document template (301), the page setup, the report
// fonts and frame state at start-up and exit, the report menu and its commands, and the print-list
// generator. Called once by the program before the application starts.
#pragma once

class CMainFrame;
class CReportView;
class QMdiSubWindow;

void RegisterReportHooks();
// The report view of the main frame's current child window; null when that is no report.
CReportView *ActiveReportView(CMainFrame &frame);
