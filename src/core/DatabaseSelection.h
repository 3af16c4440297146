// Finding, compacting, opening and switching the one database, and changing its password.
#pragma once

#include <QString>

#include <functional>

class COrdersApp;

class DatabaseSelection {
public:
    static bool SelectDatabase(COrdersApp &app, bool searchDefaults, bool check);
    // Names the selected file: security file names, title suffix, main title and the password from its
    // security file. False (the user told) for the template database.
    static bool NameSelectedDatabase(COrdersApp &app);
    static void CompactAndOpenDatabase(COrdersApp &app);
    static bool OpenDatabase(COrdersApp &app);
    static bool ChangeDatabasePassword(COrdersApp &app, const QString &oldPassword,
                                       const QString &newPassword);
    static bool ChangeSystemPassword(COrdersApp &app, const QString &path, const QString &oldPassword,
                                     const QString &newPassword);
    // Closes the database, lets select choose another one, opens it and logs in to it; on any failure
    // the previous database is opened again with its own login state, rights and link map.
    static bool SwitchTo(COrdersApp &app, const std::function<bool()> &select);
    static bool SwitchDatabase(COrdersApp &app);

    static QString PasswordTooLongText();
    // The open-failure box's text; reason, the database layer's description of the failure, becomes
    // its last paragraph.
    static QString OpenFailureText(const QString &reason = QString());
};
