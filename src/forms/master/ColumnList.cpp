/*
 * Sorts a table's fields into ordinary and trailing columns by the form's traits, and builds the
 * SELECT text from the result. Of fills names and tableIndex in step, so one position means the
 * same column in both, and SelectText keeps that order.
 */
#include "forms/master/ColumnList.h"

#include "forms/master/MasterFormTraits.h"
#include "platform/dao/DaoConstants.h"
#include "toolkit/CriteriaBuilder.h"

#include <algorithm>

namespace {

// The same field can fall on either side: a plain memo trails for Employees but is ordinary for
// Categories, whose memosTrail is false.
bool IsTrailing(const ColumnField &field, const MasterFormTraits &spec) {
    if (field.type == dbLongBinary)
        return true;
    if (spec.hyperlinksTrail && (field.attributes & dbHyperlinkField))
        return true;
    return spec.memosTrail && field.type == dbMemo;
}

} // namespace

QString ColumnList::SelectText() const {
    // Trailing fields alone give no query: a table of just "TableID" and a picture yields an empty
    // string.
    if (ordinaryCount == 0)
        return {};
    QStringList quoted;
    for (const QString &name : names)
        quoted << CriteriaBuilder::QuotedName(name);
    return QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

ColumnList ColumnList::Of(const std::vector<ColumnField> &fields, const MasterFormTraits &spec) {
    ColumnList list;
    std::vector<int> trailing;
    for (int i = 0; i < int(fields.size()); ++i) {
        if (IsTrailing(fields[size_t(i)], spec))
            trailing.push_back(i);
        else if (fields[size_t(i)].name.compare(QLatin1String("TableID"), Qt::CaseInsensitive) != 0) {
            list.names << fields[size_t(i)].name;
            list.tableIndex.push_back(i);
        }
    }
    // Counted before the trailing names are added, so positions 0 to ordinaryCount - 1 are the
    // ordinary columns.
    list.ordinaryCount = int(list.names.size());
    if (spec.pictures) {
        // Searches from the back, then rotates the find to the end while the rest keep their
        // order: trailing {3, 5, 8} with 3 and 5 binary becomes {3, 8, 5}.
        const auto lastBinary = std::find_if(trailing.rbegin(), trailing.rend(),
                                             [&](int i) { return fields[size_t(i)].type == dbLongBinary; });
        if (lastBinary != trailing.rend())
            std::rotate(std::next(lastBinary).base(), std::next(lastBinary).base() + 1, trailing.end());
    }
    for (const int i : trailing) {
        list.trailingPositions.push_back(int(list.names.size()));
        list.names << fields[size_t(i)].name;
        list.tableIndex.push_back(i);
    }
    return list;
}
