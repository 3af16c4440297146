/*
 * Turns the column names and cell texts of the security tables into column indexes, a switch state
 * and rights strings. The functions keep no state, and names are upper-cased before the keyword
 * tests, so keywords must be in upper case.
 */
#include "core/LoginRules.h"

namespace {

bool Has(const QString &upperName, const char *keyword) {
    return upperName.contains(QLatin1String(keyword));
}

bool IsRightsColumn(const QString &upperName, int slot) {
    const TableSlotInfo &info = SlotInfo(slot);
    // The second keyword is optional and may be null, hence the test before its use.
    return Has(upperName, info.rightsKeyword) ||
           (info.altRightsKeyword && Has(upperName, info.altRightsKeyword));
}

} // namespace

bool AccessControlColumns::Complete() const {
    if (logon < 0)
        return false;
    for (const int column : rights)
        if (column < 0)
            return false;
    return true;
}

PasswordColumns LoginRules::ClassifyPasswordColumns(const QStringList &names) {
    PasswordColumns columns;
    // The scan stops once each role is filled, so columns after that point can no longer replace
    // one.
    for (int i = 0; i < names.size() && !columns.Complete(); ++i) {
        const QString upper = names[i].toUpper();
        // The tests do not exclude each other: "Application Admin" holds both APPL and ADMIN and
        // takes both roles.
        if (Has(upper, "APPL"))
            columns.appPassword = i;
        if (Has(upper, "SYS") || Has(upper, "MAN") || Has(upper, "ADMIN"))
            columns.adminPassword = i;
        if (Has(upper, "ACCESS CONTROL") || Has(upper, "ACL"))
            columns.accessSwitch = i;
    }
    return columns;
}

AccessControlColumns LoginRules::ClassifyAccessControlColumns(const QStringList &names) {
    AccessControlColumns columns;
    for (int i = 0; i < names.size() && !columns.Complete(); ++i) {
        const QString upper = names[i].toUpper();
        if (Has(upper, "USER") || Has(upper, "LOGON") || Has(upper, "NAME"))
            columns.logon = i;
        // One column may serve several tables, when its name holds the keywords of more than one
        // slot.
        for (int slot = 0; slot < kAppTableCount; ++slot)
            if (IsRightsColumn(upper, slot))
                columns.rights[slot] = i;
    }
    return columns;
}

// The text is not trimmed here, so "Yes" is on but " Yes" gives nothing; callers pass text that
// StoredText has trimmed.
std::optional<bool> LoginRules::SwitchWord(const QString &text) {
    const QString upper = text.toUpper();
    if (upper == QLatin1String("ON") || upper == QLatin1String("YES") || upper == QLatin1String("TRUE"))
        return true;
    if (upper == QLatin1String("OFF") || upper == QLatin1String("NO") || upper == QLatin1String("FALSE"))
        return false;
    return std::nullopt;
}

std::optional<QString> LoginRules::StoredText(const QString &valueText) {
    const QString trimmed = valueText.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("NULL"))
        return std::nullopt;
    return trimmed;
}

QString LoginRules::NormalisedRights(const QString &valueText) {
    const QString upper = valueText.trimmed().toUpper();
    if (upper == QLatin1String("NULL") || upper == QLatin1String("NONE"))
        return {};
    return upper;
}

bool LoginRules::HasRight(bool accessControl, const QString &rights, AccessRight right) {
    // With "RE" the user may read and edit but not add, as there is no C. With access control off
    // the string is not looked at.
    return !accessControl || rights.contains(QLatin1Char(Letter(right)));
}

bool LoginRules::IsPasswordVerifier(const QString &stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}
