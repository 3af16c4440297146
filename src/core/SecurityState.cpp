/*
 * Answers whether a right is held by passing the rights string and the access-control switch to
 * LoginRules, and clears what belongs to one login.
 */
#include "core/SecurityState.h"

#include "core/LoginRules.h"

#include <utility>

bool SecurityState::HasRight(int slot, AccessRight right) const {
    return Grants(Rights(slot), right);
}

bool SecurityState::Grants(const QString &rights, AccessRight right) const {
    return LoginRules::HasRight(m_bAccessControl, rights, right);
}

void SecurityState::ForgetLogin() {
    m_strAppPassword.clear();
    m_strAdminVerifier.clear();
    m_bAccessControl = false;
    for (QString &rights : m_strRights)
        rights.clear();
    m_bLoggedIn = false;
}

// Reads and clears the flag in one step, so a second call returns false until it is set again.
bool SecurityState::TakeSecurityFilePending() {
    return std::exchange(m_bSecurityFilePending, false);
}
