// New databases are copies of the template database: the user names one, it is made beside the current
// database (or in the first default place) and selected.
#pragma once

#include <QString>

class COrdersApp;
class DatabaseSession;
class QWidget;

class DatabaseCreation {
public:
    // Asks for the name, copies the template and selects the copy as a chosen file is selected. False
    // when nothing was made (Cancel, or a failure the user was told of).
    static bool CreateNewDatabase(COrdersApp &app, QWidget *parent);
    // Creates a database and switches to it with a login; the previous one comes back on any failure.
    static bool CreateAndSwitch(COrdersApp &app, QWidget *parent);

    // The template database: the session's own setting, else Template.mdb beside the program.
    static QString TemplatePath(const DatabaseSession &session);
    // Why a name cannot name a new database; empty when it can.
    static QString NameProblem(const QString &name);
};
