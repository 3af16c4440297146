// The scan that finds the application tables by the default value of their "TableID" column (10 + the
// table's slot), whatever their names, and checks the database's table limit. The main frame and the
// table documents share it; each writes the roles found by its own rule.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CDaoDatabase;
class QWidget;

struct TableRoleScanOutcome {
    int countedTables = 0;
    // Tables with a role whose table or column names cannot go into SQL; they get no role.
    QStringList refusals;
    bool WithinLimit() const;
};

class TableRoleScan {
public:
    using Sink = std::function<void(int slot, const QString &tableName)>;

    // Reads the TableDefs in their own order; names holding "MSys" are neither examined nor counted.
    // A table that cannot be read, or has no "TableID" field, counts but has no role.
    static TableRoleScanOutcome Run(CDaoDatabase &database, const Sink &sink);
    // Shows the outcome's refusals and, over the limit, "Max number of tables allowed in Database = 16 !!"
    // under "FATAL ERROR"; true when the outcome is within the limit.
    static bool Report(const TableRoleScanOutcome &outcome, QWidget *owner);
    // Run and Report.
    static bool RunAndReport(CDaoDatabase &database, QWidget *owner, const Sink &sink);

    // The slot a "TableID" default value gives, read as atoi reads it; -1 for no role.
    static int RoleSlotOf(const QString &defaultValue);
    static QString LimitText();
    // What a form says when no table of the database has the role of slot's table.
    static QString MissingRoleText(int slot);
};
