/*
 * Turns a request to edit, add or delete a column into the table's complete new field list, then
 * writes it as a redesign, a rename or not at all. MakePlan works on field lists alone, without a
 * database. Apply starts the transaction, looks for records, reads the fields and plans from them,
 * so the plan rests on what the table holds at that moment. In a plan, the source names and
 * present-field indexes run parallel to the fields.
 */
#include "setups/ColumnStructureChange.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/dao/FieldType.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// A field on its way into the plan: source names the column whose values it takes, empty for none,
// and from is its index in the present list, -1 for an added one.
struct Entry {
    CDaoFieldInfo field;
    QString source;
    int from;
};

// Size and attributes are compared as FieldType gives them for the type, not as the raw members.
bool SameStorage(const CDaoFieldInfo &a, const CDaoFieldInfo &b) {
    return a.m_nType == b.m_nType &&
           FieldType::SizeOf(a.m_nType, a.m_lSize) == FieldType::SizeOf(b.m_nType, b.m_lSize) &&
           FieldType::AttributesOf(a.m_nType, a.m_lAttributes) ==
               FieldType::AttributesOf(b.m_nType, b.m_lAttributes);
}

// Name and position are left out: RenamedField compares names itself and detects moves through the
// plan's from indexes.
bool SameDescription(const CDaoFieldInfo &a, const CDaoFieldInfo &b) {
    return SameStorage(a, b) && a.m_bRequired == b.m_bRequired &&
           a.m_bAllowZeroLength == b.m_bAllowZeroLength && a.m_strDefaultValue == b.m_strDefaultValue &&
           a.m_strValidationRule == b.m_strValidationRule && a.m_strValidationText == b.m_strValidationText;
}

// Gives the later of two names that are equal without regard to case, as "Price" and "PRICE" are;
// empty when there is no clash.
QString DuplicateName(const std::vector<CDaoFieldInfo> &fields) {
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].m_strName.compare(fields[j].m_strName, Qt::CaseInsensitive) == 0)
                return fields[j].m_strName;
    return {};
}

// The one field whose name alone differs when the plan is a rename in place.
std::optional<size_t> RenamedField(const std::vector<CDaoFieldInfo> &present,
                                   const ColumnStructureChange::Plan &plan) {
    // Nothing means a redesign is needed, an index below present.size() is the single field to
    // rename, and present.size() itself says there is nothing to write.
    if (plan.fields.size() != present.size())
        return std::nullopt;
    std::optional<size_t> renamed;
    for (size_t i = 0; i < present.size(); ++i) {
        // Swapping the first two fields gives from 1, 0, so a move is not mistaken for two
        // renames.
        if (plan.from[i] != int(i) || !SameDescription(present[i], plan.fields[i]))
            return std::nullopt;
        // The comparison is exact, so changing "price" to "Price" is a rename too.
        if (present[i].m_strName != plan.fields[i].m_strName) {
            if (renamed)
                return std::nullopt;
            renamed = i;
        }
    }
    return renamed ? renamed : std::optional<size_t>(present.size());
}

} // namespace

bool ColumnStructureChange::IsTableId(const CDaoFieldInfo &field) {
    return field.m_strName.compare(QLatin1String("TableID"), Qt::CaseInsensitive) == 0;
}

ColumnStructureChange::Plan ColumnStructureChange::MakePlan(const std::vector<CDaoFieldInfo> &present,
                                                            const Request &request) {
    // TableID is held apart while the request is applied, since column and position count the
    // other fields only; from still refers to the full present list.
    std::vector<Entry> entries;
    std::optional<Entry> tableId;
    for (size_t i = 0; i < present.size(); ++i) {
        Entry entry{present[i], present[i].m_strName, int(i)};
        if (IsTableId(present[i]))
            tableId = entry;
        else
            entries.push_back(entry);
    }
    Plan plan;
    const int count = int(entries.size());
    const bool namesColumn = request.kind == Kind::Edit || request.kind == Kind::Delete;
    if (namesColumn && (request.column < 0 || request.column >= count)) {
        plan.refusal = QStringLiteral("The table has no column number %1.").arg(request.column + 1);
        return plan;
    }
    // Position 1 gives index 0, as does anything lower; with size 3, position 9 gives 3, which
    // appends.
    const auto insertAt = [&](int size) { return std::clamp(request.position - 1, 0, size); };
    switch (request.kind) {
    case Kind::Delete:
        entries.erase(entries.begin() + request.column);
        break;
    case Kind::Edit: {
        const Entry old = entries[size_t(request.column)];
        entries.erase(entries.begin() + request.column);
        // A column of another type starts empty; one of the same type keeps its values.
        const QString source = SameStorage(old.field, request.edited) ? old.source : QString();
        // The place is counted with the old entry already out: moving A to position 3 in A, B, C
        // leaves B, C, so index 2 is the end and the result is B, C, A.
        entries.insert(entries.begin() + insertAt(int(entries.size())),
                       Entry{request.edited, source, old.from});
        break;
    }
    case Kind::Add:
        entries.insert(entries.begin() + insertAt(count), Entry{request.edited, QString(), -1});
        break;
    case Kind::KeepTableIdLast:
        break;
    }
    if (tableId)
        entries.push_back(*tableId);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].field.m_nOrdinalPosition = short(i);
        plan.fields.push_back(entries[i].field);
        plan.sources << entries[i].source;
        plan.from.push_back(entries[i].from);
    }
    const QString duplicate = DuplicateName(plan.fields);
    if (!duplicate.isEmpty())
        plan.refusal =
            QStringLiteral("Field not updated !!\nReason:\nA column named \"%1\" already exists\nin this "
                           "table !!")
                .arg(duplicate);
    else if (plan.fields.empty())
        plan.refusal = QStringLiteral("Field not deleted !!\nReason:\nA table keeps at least one column !!");
    return plan;
}

ColumnStructureChange::Outcome ColumnStructureChange::Apply(CDaoDatabase &database, const QString &table,
                                                            const Request &request) {
    Outcome outcome;
    try {
        CDaoTableDef tableDef(&database);
        tableDef.Open(table);
        // Under the write lock no other user adds a row between the check and the change.
        DaoTransaction transaction(database);
        Request checked = request;
        if (request.plannedOnEmptyTable && tableDef.HoldsRecords()) {
            if (request.kind == Kind::Edit) {
                outcome.tableHoldsRecords = true;
                return outcome;
            }
            // MakePlan clamps this to the end of the list, just before TableID; a delete does not
            // read position.
            checked.position = std::numeric_limits<int>::max();
            outcome.addedLast = request.kind == Kind::Add;
        }
        // The catalogue read once, not once per field.
        const std::vector<CDaoFieldInfo> present =
            database.Connection().Catalogue().Fields(tableDef.GetName());
        outcome.plan = MakePlan(present, checked);
        if (!outcome.plan.refusal.isEmpty()) {
            outcome.description = outcome.plan.refusal;
            return outcome;
        }
        const std::optional<size_t> renamed = RenamedField(present, outcome.plan);
        if (!renamed)
            tableDef.RedesignFields(outcome.plan.fields, outcome.plan.sources);
        else if (*renamed < present.size())
            tableDef.SetFieldName(present[*renamed].m_strName, outcome.plan.fields[*renamed].m_strName);
        transaction.Commit();
        // Set only once Commit has returned, so an exception from an earlier step leaves it false.
        outcome.applied = true;
    } catch (const CDaoException &error) {
        outcome.description = error.GetDescription();
    }
    return outcome;
}
