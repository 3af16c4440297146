// What the application knows of the user's security on the open database: the database password of
// the security file, the verifiers of the "PASSWORD" table, the access-control switch, the rights per
// table of the "ACCESSCONTROL" table, and whether a user has logged in.
#pragma once

#include "core/TableSlotScheme.h"

#include <QString>

#include <array>

enum class AccessRight : char;

class SecurityState {
public:
    // The application password's verifier; empty when no password is set.
    const QString &AppPassword() const { return m_strAppPassword; }
    void SetAppPassword(const QString &verifier) { m_strAppPassword = verifier; }
    // The database password, read from the security file; the database is opened with it.
    const QString &AdminPassword() const { return m_strAdminPassword; }
    void SetAdminPassword(const QString &password) { m_strAdminPassword = password; }
    // The administrator password's verifier from the "PASSWORD" table; empty when none is set.
    const QString &AdminVerifier() const { return m_strAdminVerifier; }
    void SetAdminVerifier(const QString &verifier) { m_strAdminVerifier = verifier; }

    bool AccessControl() const { return m_bAccessControl; }
    void SetAccessControl(bool on) { m_bAccessControl = on; }
    // The rights string of a table slot, as the access-control table gave it.
    const QString &Rights(int slot) const { return m_strRights.at(slot); }
    void SetRights(int slot, const QString &rights) { m_strRights.at(slot) = rights; }
    // Whether the slot's rights hold the right, or access control is off.
    bool HasRight(int slot, AccessRight right) const;
    // The same test for a rights string a form took when it opened.
    bool Grants(const QString &rights, AccessRight right) const;

    bool IsLoggedIn() const { return m_bLoggedIn; }
    void SetLoggedIn(bool loggedIn) { m_bLoggedIn = loggedIn; }
    // Forgets the verifiers, switch and rights of an earlier login; the database password stays.
    void ForgetLogin();

    // The security file was missing at the last reading and is still to be written.
    void SetSecurityFilePending(bool pending) { m_bSecurityFilePending = pending; }
    // Whether it was pending; it is not from now on.
    bool TakeSecurityFilePending();

private:
    QString m_strAppPassword;
    QString m_strAdminPassword;
    QString m_strAdminVerifier;
    bool m_bAccessControl = false;
    std::array<QString, kTableSlotCount> m_strRights;
    bool m_bLoggedIn = false;
    bool m_bSecurityFilePending = false;
};
