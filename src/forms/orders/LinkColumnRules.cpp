/*
 * Fills one related table's pair of cells in the link map by giving a main column the first
 * related column that passes a rule. Names are tried first, then currency types if the rule asks
 * for them, then the table name. A main column without a match keeps the cells it had, so the map
 * has to hold its defaults before MapPair runs.
 */
#include "forms/orders/LinkColumnRules.h"

#include "platform/dao/DaoConstants.h"

namespace {

bool EitherContains(const QString &a, const QString &b) {
    return a.contains(b, Qt::CaseSensitive) || b.contains(a, Qt::CaseSensitive);
}

bool IsPostalName(const QString &name) {
    const QString upper = name.toUpper();
    return upper.contains(QStringLiteral("POSTAL")) || upper.contains(QStringLiteral("POSTCODE"));
}

bool NameRule(int mainIndex, const QString &mainName, const QString &relatedName, const LinkPairRule &rule) {
    if (!EitherContains(mainName, relatedName))
        return false;
    // Main columns 0 and 1 link on a contained name, as "Product" does with "ProductID"; later
    // ones need equal names.
    if (mainIndex < 2)
        return true;
    if (mainName != relatedName || relatedName == QStringLiteral("TableID"))
        return false;
    return !(rule.postalExclusion && IsPostalName(relatedName));
}

bool TableNameRule(int mainIndex, int relatedIndex, const QString &mainName, const QString &relatedName,
                   const LinkPairRule &rule) {
    // An empty text is contained in any name, so without this test it would match the first column
    // tried.
    if (rule.tableName.isEmpty())
        return false;
    if (rule.orderDetailsPair)
        return mainIndex != 0 && EitherContains(relatedName, rule.tableName);
    if (rule.skipRelatedZero && relatedIndex == 0)
        return false;
    return EitherContains(mainName, rule.tableName);
}

} // namespace

namespace LinkColumnRules {

void MapPair(const std::vector<LinkColumn> &mainColumns, const std::vector<LinkColumn> &relatedColumns,
             const LinkPairRule &rule, int pair, LinkMapRow *map) {
    bool tableNameRuleUsed = false;
    const int mainCount = std::min<int>(static_cast<int>(mainColumns.size()), kLinkMapRows);
    for (int i = 0; i < mainCount; ++i) {
        const LinkColumn &main = mainColumns[i];
        for (int j = 0; j < static_cast<int>(relatedColumns.size()); ++j) {
            const LinkColumn &related = relatedColumns[j];
            bool match = NameRule(i, main.name, related.name, rule);
            if (!match && rule.currencyRule)
                match = main.type == dbCurrency && related.type == dbCurrency;
            // The flag is spent on the first hit, so the table name can't link several main
            // columns to this table.
            if (!match && !tableNameRuleUsed && TableNameRule(i, j, main.name, related.name, rule)) {
                match = true;
                tableNameRuleUsed = true;
            }
            if (!match)
                continue;
            map[i][2 * pair] = j;
            // The even cell holds the related column and the odd one the key flag: outside an
            // Order Details pair, related column 0 in pair 1 gives map[i][2] = 0 and map[i][3] =
            // 1.
            map[i][2 * pair + 1] = (rule.orderDetailsPair ? i == 0 : j == 0) ? 1 : 0;
            break;
        }
    }
}

} // namespace LinkColumnRules
