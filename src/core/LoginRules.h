// How the "PASSWORD" and "ACCESSCONTROL" tables are read: columns recognised by keywords in their
// upper-case names, the access-control switch words, and the rights strings.
#pragma once

#include "core/TableSlotScheme.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The rights a rights string grants, one letter each; adding a record is "C".
enum class AccessRight : char { Read = 'R', Edit = 'E', Add = 'C', Delete = 'D' };

constexpr char Letter(AccessRight right) {
    return static_cast<char>(right);
}

struct PasswordColumns {
    int appPassword = -1;
    int adminPassword = -1;
    int accessSwitch = -1;
    bool Complete() const { return appPassword >= 0 && adminPassword >= 0 && accessSwitch >= 0; }
};

struct AccessControlColumns {
    int logon = -1;
    std::array<int, kAppTableCount> rights{-1, -1, -1, -1, -1, -1, -1, -1};
    bool Complete() const;
};

class LoginRules {
public:
    // Each test on its own, a later column replacing an earlier one, until every role has a column.
    static PasswordColumns ClassifyPasswordColumns(const QStringList &names);
    static AccessControlColumns ClassifyAccessControlColumns(const QStringList &names);

    // On for "ON", "YES", "TRUE", off for "OFF", "NO", "FALSE" in any case; nothing for other text.
    static std::optional<bool> SwitchWord(const QString &text);
    // A stored text that counts: trimmed, and neither empty nor exactly "NULL"; else nothing.
    static std::optional<QString> StoredText(const QString &valueText);
    // A rights value as kept: trimmed and upper case; "", "NULL" and "NONE" give "".
    static QString NormalisedRights(const QString &valueText);
    // Whether a right holds: access control off, or its letter in the rights string.
    static bool HasRight(bool accessControl, const QString &rights, AccessRight right);
    // Whether a stored password has the form of a libsodium verifier rather than text.
    static bool IsPasswordVerifier(const QString &stored);
};
