// "Setup Dependency Table Displays": which of the active Products or Orders Received form's dependency
// tables is set up, its row of display flags, and the column dialog on that row. The main frame finds the
// active form and hands its document's lists to AskTable through the core's selectDependencyTable hook.
#pragma once

#include <QString>

#include <optional>

class CMainFrame;
class DependencyDisplaySource;

namespace DependencyDisplays {

enum class Form { Products, OrdersReceived };

struct Target {
    int row = 0;       // of the application's dependency-display rows
    int nameIndex = 0; // of the document's table names, for the caption
};

// The first of the document's table names that the table dialog offers.
int FirstName(Form form);
// What the chosen table slot sets up on that form; nothing for a slot the form has no row for.
std::optional<Target> TargetFor(Form form, int slot);
QString Caption(const QString &tableName);

// Runs the table dialog over the Products or Orders Received document's names; on a choice with a row,
// fills the main frame's caption, row and column list and returns true.
bool AskTable(CMainFrame &frame, const DependencyDisplaySource &source);

void OnSetupDependencyDisplays(CMainFrame &frame);

} // namespace DependencyDisplays
