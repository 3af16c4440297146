// "Setup Dependency Table Displays": which of the active Products or Orders Received form's dependency
// tables is set up, its row of display flags, and the column dialog on that row. The active form's
// view and lists come through the core's selectDependencyTable hook, which calls AskTable.
#pragma once

#include "setups/DependencyColumn.h"

#include <QString>

#include <functional>
#include <optional>

class CMainFrame;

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

// Runs the table dialog over the document's 16 names; on a choice with a row, fills the main frame's
// caption, row and column list (columnsOf gives a slot's 20 offers) and returns true.
bool AskTable(CMainFrame &frame, Form form, const QString *tableNames,
              const std::function<const DependencyColumn *(int slot)> &columnsOf);

void OnSetupDependencyDisplays(CMainFrame &frame);

} // namespace DependencyDisplays
