/*
 * Works out the eight rows of the link map from field names and types. TableRoles puts table names
 * into slots by their TableID defaults; DiscoverLinks then reads the fields of each slot's table
 * and lets RunPass carry out the passes listed for it in kDiscoverers. The passes of one slot
 * write into the same row in list order, so a later pass replaces an earlier link at the same
 * entry.
 */
#include "LinkDiscovery.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"

#include <cstdlib>

namespace LinkDiscovery {
namespace {

struct Field {
    QString name;
    short type;
};

using Fields = std::vector<Field>;

enum class NameRuleForm { Forward, Reverse };

// Limits where a table name may stand in for a field name. Matches by NameRule or by currency type
// are not bound by it.
enum class NameRuleWhere { Always, NotAtRelatedField0, NotForOwnField0, OwnField0Only, OwnFields0And1Only };

struct Pass {
    int relatedSlot;
    bool secondLink;
    bool postal;
    bool currency;
    NameRuleForm form;
    NameRuleWhere where;
    bool lastMatchWins;
};

struct Discoverer {
    int slot;
    std::vector<Pass> passes;
};

using enum NameRuleForm;
using enum NameRuleWhere;

// The order of passes counts: in slot 5 the pass over slot 0 follows the one over slot 2 and
// overwrites its link wherever both match the same field.
const Discoverer kDiscoverers[] = {
    {4,
     {{5, false, false, true, Forward, NotAtRelatedField0, false},
      {6, false, false, false, Forward, NotAtRelatedField0, false}}},
    {5,
     {{2, false, false, false, Forward, Always, true},
      {0, false, false, false, Forward, NotAtRelatedField0, true},
      {4, true, false, true, Reverse, NotForOwnField0, false}}},
    {6,
     {{1, false, true, false, Forward, NotAtRelatedField0, false},
      {3, false, true, false, Forward, Always, false},
      {7, false, false, false, Forward, Always, false},
      {4, true, false, false, Reverse, NotForOwnField0, false}}},
    {2, {{5, false, false, false, Reverse, OwnField0Only, false}}},
    {1,
     {{6, true, true, false, Reverse, OwnFields0And1Only, false},
      {4, false, false, false, Reverse, OwnFields0And1Only, false}}},
    {3, {{6, false, true, false, Reverse, Always, false}}},
    {7, {{6, false, false, true, Reverse, OwnField0Only, false}}},
    {0, {{5, false, false, false, Reverse, OwnFields0And1Only, false}}},
};

// Case-sensitive and true in either direction, so "Customer" and "CustomerID" overlap whichever
// comes first.
bool Overlap(const QString &a, const QString &b) {
    return a.contains(b) || b.contains(a);
}

Fields ReadFields(CDaoDatabase &database, const QString &table) {
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
    Fields fields;
    for (int i = 0; i < recordset.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        recordset.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        fields.push_back(
            {info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField, info.m_nType});
    }
    recordset.Close();
    return fields;
}

// Own fields 0 and 1 match on overlapping names; from field 2 on the names must be equal, and the
// postal exclusion applies only there.
bool NameRule(int own, const Field &ownField, const Field &related, bool postal) {
    if (own < 2)
        return Overlap(ownField.name, related.name);
    // A table has its role through a TableID field, so equal TableID names say nothing about a
    // relation.
    if (ownField.name != related.name || related.name == QLatin1String("TableID"))
        return false;
    const QString upper = related.name.toUpper();
    return !(postal &&
             (upper.contains(QLatin1String("POSTAL")) || upper.contains(QLatin1String("POSTCODE"))));
}

bool TableNameRuleAllowed(NameRuleWhere where, int own, int related) {
    switch (where) {
    case Always:
        return true;
    case NotAtRelatedField0:
        return related != 0;
    case NotForOwnField0:
        return own != 0;
    case OwnField0Only:
        return own == 0;
    case OwnFields0And1Only:
        return own <= 1;
    }
    return false;
}

void RunPass(const Pass &pass, const std::array<QString, 8> &roles, int ownSlot, const Fields &own,
             const Fields &related, LinkRow &row) {
    // One table-name match is allowed per pass, taken by the first field pair that no other rule
    // matched.
    bool tableNameRuleUsed = false;
    const QString relatedName = roles[pass.relatedSlot].trimmed();
    const QString ownName = roles[ownSlot].trimmed();
    // Stopping at 20 own fields keeps second links, written at 20 + i, inside the 40 entries of a
    // LinkRow.
    for (int i = 0; i < int(own.size()) && i < 20; ++i) {
        for (int j = 0; j < int(related.size()); ++j) {
            bool match = NameRule(i, own[i], related[j], pass.postal) ||
                         (pass.currency && own[i].type == dbCurrency && related[j].type == dbCurrency);
            if (!match && !tableNameRuleUsed && TableNameRuleAllowed(pass.where, i, j)) {
                match = pass.form == Forward ? Overlap(own[i].name, relatedName)
                                             : Overlap(related[j].name, ownName);
                tableNameRuleUsed = match;
            }
            if (!match)
                continue;
            // The link stores the role name as it was found; the trimmed copies serve only the
            // comparison.
            row[pass.secondLink ? 20 + i : i] = {roles[pass.relatedSlot], j};
            // Without lastMatchWins the first related field is kept; with it the scan goes on and
            // each further match overwrites the entry.
            if (!pass.lastMatchWins)
                break;
        }
    }
}

} // namespace

std::array<QString, 8> TableRoles(CDaoDatabase &database) {
    std::array<QString, 8> roles;
    for (int index = 0; index < database.GetTableDefCount(); ++index) {
        CDaoTableDefInfo table;
        database.GetTableDefInfo(index, table);
        if (table.m_strName.contains(QLatin1String("MSys")))
            continue;
        try {
            CDaoTableDef tableDef(&database);
            tableDef.Open(table.m_strName);
            CDaoFieldInfo tableId;
            tableDef.GetFieldInfo(QStringLiteral("TableID"), tableId, AFX_DAO_ALL_INFO);
            // A default of 15 gives slot 5. Text without a leading number reads as 0, gives -10
            // and fails the range check below.
            const int slot = std::atoi(tableId.m_strDefaultValue.toLatin1().constData()) - 10;
            if (slot >= 0 && slot < 8 && roles[slot].isEmpty())
                roles[slot] = table.m_strName;
        } catch (const CDaoException &) {
            // a table without a TableID field has no role
        }
    }
    return roles;
}

std::array<LinkRow, 8> DiscoverLinks(CDaoDatabase &database) {
    const std::array<QString, 8> roles = TableRoles(database);
    std::array<LinkRow, 8> rows;
    for (const Discoverer &discoverer : kDiscoverers) {
        const Fields own = ReadFields(database, roles[discoverer.slot]);
        for (const Pass &pass : discoverer.passes)
            RunPass(pass, roles, discoverer.slot, own, ReadFields(database, roles[pass.relatedSlot]),
                    rows[discoverer.slot]);
    }
    return rows;
}

} // namespace LinkDiscovery
