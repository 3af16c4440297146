// The order in which the application comes up and goes down.
#pragma once

#include <QStringList>

class COrdersApp;
class CDaoDatabase;

class AppStartup {
public:
    static bool InitInstance(COrdersApp &app);
    static int ExitInstance(COrdersApp &app);
    // The hooks and template factories no subsystem registered; start-up reports them as an internal
    // error, and the finished program has none.
    static QStringList MissingParts(const COrdersApp &app);
    // Drops the column editor's temporary "Config" table; a table of that name with other columns is
    // a user's and is kept. Any database error is passed over.
    static void DropTemporaryConfigTable(CDaoDatabase &database);
};
