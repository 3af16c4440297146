/*
 * Finds the links of a table by comparing its fields with those of the related tables, following a
 * fixed list of passes for each slot. PassesOf gives the list, the related tables come in the same
 * order, and Match tests field pairs by name, by type and by table name and writes the index of
 * the related field into the row. An own field has two entries there, kLinkedOwnFields apart, and
 * a pass writes into one of them. A later pass overwrites an earlier one's link in the same entry,
 * so the order of the passes is part of the rules.
 */
#include "core/LinkMatcher.h"

#include "core/TableSlotScheme.h"
#include "platform/dao/DaoConstants.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace {

using Form = TableNameForm;
using Cond = TableNameCondition;

// The values stand in the order of LinkPass's members: related slot, secondLink, postal, currency,
// form, condition, lastMatchWins. The map is built once and lives until the program ends, so
// references into it stay good.
const std::map<int, std::vector<LinkPass>> &AllPasses() {
    static const std::map<int, std::vector<LinkPass>> passes = {
        {SLOT_ORDER_DETAILS,
         {{SLOT_PRODUCTS, false, false, true, Form::Forward, Cond::NotAtRelatedField0, false},
          {SLOT_ORDERS, false, false, false, Form::Forward, Cond::NotAtRelatedField0, false}}},
        {SLOT_PRODUCTS,
         {{SLOT_CATEGORIES, false, false, false, Form::Forward, Cond::Always, true},
          {SLOT_SUPPLIERS, false, false, false, Form::Forward, Cond::NotAtRelatedField0, true},
          {SLOT_ORDER_DETAILS, true, false, true, Form::Reverse, Cond::NotForOwnField0, false}}},
        {SLOT_ORDERS,
         {{SLOT_CUSTOMERS, false, true, false, Form::Forward, Cond::NotAtRelatedField0, false},
          {SLOT_EMPLOYEES, false, true, false, Form::Forward, Cond::Always, false},
          {SLOT_SHIPPERS, false, false, false, Form::Forward, Cond::Always, false},
          {SLOT_ORDER_DETAILS, true, false, false, Form::Reverse, Cond::NotForOwnField0, false}}},
        {SLOT_CATEGORIES, {{SLOT_PRODUCTS, false, false, false, Form::Reverse, Cond::OwnField0Only, false}}},
        {SLOT_CUSTOMERS,
         {{SLOT_ORDERS, true, true, false, Form::Reverse, Cond::OwnFields01Only, false},
          {SLOT_ORDER_DETAILS, false, false, false, Form::Reverse, Cond::OwnFields01Only, false}}},
        {SLOT_EMPLOYEES, {{SLOT_ORDERS, false, true, false, Form::Reverse, Cond::Always, false}}},
        {SLOT_SHIPPERS, {{SLOT_ORDERS, false, false, true, Form::Reverse, Cond::OwnField0Only, false}}},
        {SLOT_SUPPLIERS, {{SLOT_PRODUCTS, false, false, false, Form::Reverse, Cond::OwnFields01Only, false}}},
    };
    return passes;
}

bool IsPostalName(const QString &name) {
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("POSTAL")) || upper.contains(QLatin1String("POSTCODE"));
}

bool NameRule(const LinkPass &pass, int ownIndex, const QString &own, const QString &related) {
    // Own fields 0 and 1 match on a partial name; from field 2 on the names must be equal. The
    // exclusions below therefore do not touch the first two fields.
    if (ownIndex <= 1)
        return LinkMatcher::Overlap(own, related);
    return own == related && own != QLatin1String("TableID") && !(pass.postal && IsPostalName(own));
}

bool TableNameAllowed(Cond condition, int ownIndex, int relatedIndex) {
    switch (condition) {
    case Cond::Always:
        return true;
    case Cond::NotAtRelatedField0:
        return relatedIndex != 0;
    case Cond::NotForOwnField0:
        return ownIndex != 0;
    case Cond::OwnField0Only:
        return ownIndex == 0;
    case Cond::OwnFields01Only:
        return ownIndex <= 1;
    }
    return false;
}

bool TableNameRule(const LinkPass &pass, int ownIndex, int relatedIndex, const LinkTable &own,
                   const LinkTable &related) {
    // The condition looks at positions only, so a pass can, for example, keep a related table's
    // field 0 out of this rule.
    if (!TableNameAllowed(pass.condition, ownIndex, relatedIndex))
        return false;
    // Forward compares the own field with the related table's name, Reverse the related field with
    // the own table's name.
    if (pass.form == Form::Forward)
        return LinkMatcher::Overlap(own.fields[ownIndex].name, related.name);
    return LinkMatcher::Overlap(related.fields[relatedIndex].name, own.name);
}

} // namespace

const std::vector<LinkPass> &LinkMatcher::PassesOf(int slot) {
    // A slot without an entry makes at() throw std::out_of_range.
    return AllPasses().at(slot);
}

// "Customer" and "Customers" overlap; "CustomerID" and "Customers" do not, as neither holds the
// whole of the other.
bool LinkMatcher::Overlap(const QString &a, const QString &b) {
    return a.contains(b) || b.contains(a);
}

void LinkMatcher::Reset(LinkRow &row) {
    // Index -1 marks no link. Match does not clear entries, so links of an earlier table would
    // stay without this.
    for (TableLink &link : row)
        link = TableLink{QString(), -1};
}

void LinkMatcher::Match(const LinkTable &own, const std::vector<LinkPass> &passes,
                        const std::vector<LinkTable> &related, const QStringList &relatedNames,
                        LinkRow &row) {
    // Each pass uses its table-name rule for one own field at most.
    std::vector<bool> tableNameRuleUsed(passes.size(), false);
    const int ownCount = std::min<int>(static_cast<int>(own.fields.size()), kLinkedOwnFields);
    for (int i = 0; i < ownCount; ++i) {
        const LinkField &ownField = own.fields[i];
        for (std::size_t p = 0; p < passes.size(); ++p) {
            const LinkPass &pass = passes[p];
            const LinkTable &other = related[p];
            TableLink &entry = row[pass.secondLink ? kLinkedOwnFields + i : i];
            for (int j = 0; j < other.fields.size(); ++j) {
                const LinkField &relatedField = other.fields[j];
                bool matched =
                    NameRule(pass, i, ownField.name, relatedField.name) ||
                    (pass.currency && ownField.type == dbCurrency && relatedField.type == dbCurrency);
                // Tried last, so a pair that matches by name or type does not use up the pass's
                // single table-name match.
                if (!matched && !tableNameRuleUsed[p] && TableNameRule(pass, i, j, own, other)) {
                    matched = true;
                    tableNameRuleUsed[p] = true;
                }
                if (!matched)
                    continue;
                // Reached on a match only: a pass that finds nothing leaves an earlier pass's link
                // in place.
                entry = TableLink{relatedNames[static_cast<int>(p)], j};
                // With matches at related fields 2 and 5, the link is 2 when the loop breaks here
                // and 5 when lastMatchWins lets it run on.
                if (!pass.lastMatchWins)
                    break;
            }
        }
    }
}
