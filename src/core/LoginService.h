// The login on the open database: the "PASSWORD" table's application password, administrator password
// and access-control switch, the prompt for the application password, and the user's rights per table
// from the "ACCESSCONTROL" table row of the logon name.
#pragma once

#include <QString>
#include <QStringList>

class CDaoRecordset;
class COrdersApp;
class QWidget;

class LoginService {
public:
    // True when the user may go on: no application password, or the right one typed.
    static bool CheckApplicationPassword(COrdersApp &app, QWidget *parent);
    static void LoadUserAccessRights(COrdersApp &app);
    // The names of the recordset's fields, in order, for the keyword tests of the security tables.
    static QStringList FieldNames(const CDaoRecordset &recordset);
    // The user's logon name, as the access-control table lists it.
    static QString LogonName();
};
