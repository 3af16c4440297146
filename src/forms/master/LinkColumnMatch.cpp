/*
 * Links each listed column to the first related field that meets a name, Currency or table-name
 * rule. Match tries the related fields in order for every column, so field order decides between
 * several candidates, and two columns may link to the same field.
 */
#include "forms/master/LinkColumnMatch.h"

#include "platform/dao/DaoConstants.h"

namespace {

// Case-sensitive, and true in either direction: "Customers" and "Customer" overlap, "customer"
// does not.
bool Overlap(const QString &a, const QString &b) {
    return a.contains(b) || b.contains(a);
}

bool IsPostal(const QString &name) {
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("POSTAL")) || upper.contains(QLatin1String("POSTCODE"));
}

// The position is that of the listed column. Postal names are excluded only from position 2 on,
// even when both names are equal.
bool NameRule(int position, const ColumnField &own, const ColumnField &related, const LinkRules &rules) {
    if (position < 2)
        return Overlap(own.name, related.name);
    if (rules.postal && IsPostal(own.name))
        return false;
    return own.name == related.name;
}

} // namespace

std::vector<int> LinkColumnMatch::Match(const QString &ownTable, const std::vector<ColumnField> &listed,
                                        const std::vector<ColumnField> &related, const LinkRules &rules) {
    std::vector<int> links(listed.size(), -1);
    bool tableNameUsed = false;
    for (int i = 0; i < int(listed.size()); ++i) {
        const ColumnField &own = listed[size_t(i)];
        for (int j = 0; j < int(related.size()); ++j) {
            const ColumnField &other = related[size_t(j)];
            const bool byName = NameRule(i, own, other, rules);
            const bool byCurrency = rules.currency && own.type == dbCurrency && other.type == dbCurrency;
            const bool byTableName =
                !tableNameUsed && i < rules.tableNameBefore && Overlap(other.name, ownTable);
            if (!byName && !byCurrency && !byTableName)
                continue;
            links[size_t(i)] = j;
            // Used up only when the table name alone made the link. For "Customers" with column 0
            // "Code" and related fields {"OrderID", "Customer"}, column 0 links to 1, and column 1
            // can then link by name or Currency only.
            tableNameUsed = tableNameUsed || (!byName && !byCurrency);
            break;
        }
    }
    return links;
}
