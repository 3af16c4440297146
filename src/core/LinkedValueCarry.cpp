/*
 * Copies a record's changed linked values into related tables, with one UPDATE for each table that
 * has fields to set. Carry first has the edit rights checked, answering through a callback whether
 * a table has rows to change, and then writes the tables in the order EditRights gives. The check
 * and the UPDATE both take their condition from RowsToRewrite, so they speak of the same rows.
 */
#include "core/LinkedValueCarry.h"

#include "core/COrdersApp.h"
#include "core/EditRights.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/RecordsetHelpers.h"

#include <QStringList>

#include <algorithm>

bool LinkedValueCarry::SaveChanges(const CDaoRecordset &record, int field) {
    switch (record.GetEditMode()) {
    case dbEditInProgress:
        return record.GetFieldValue(field) != record.GetStoredFieldValue(field);
    case dbEditAdd:
        // A record being added has no stored value to compare with, so each field counts as
        // changed.
        return true;
    default:
        return false;
    }
}

BoundCondition LinkedValueCarry::RowsToRewrite(const CarriedValues &copy) {
    BoundCondition rows = copy.rows;
    rows.text +=
        QStringLiteral("AND ") + CriteriaBuilder::BoundDiffers(copy.fields, copy.values, rows.parameters);
    return rows;
}

bool LinkedValueCarry::AnyRow(CDaoDatabase &database, const QString &table, const BoundCondition &rows) {
    CDaoRecordset found(&database);
    found.Open(dbOpenDynaset,
               QStringLiteral("SELECT * FROM %1 WHERE %2").arg(CriteriaBuilder::QuotedName(table), rows.text),
               dbReadOnly, rows.parameters);
    return GetLastRecordPosition(&found) != -1;
}

void LinkedValueCarry::Carry(COrdersApp &app, CDaoDatabase &database, int formSlot,
                             const std::vector<CarriedValues> &copies, const QString &refusal) {
    // A copy without fields is treated as absent, so the check and the write both skip it and no
    // UPDATE with an empty SET is built.
    const auto copyInto = [&copies](int slot) {
        return std::find_if(copies.begin(), copies.end(), [slot](const CarriedValues &copy) {
            return copy.tableSlot == slot && !copy.fields.empty();
        });
    };
    const auto rowsChange = [&](int slot) {
        const auto copy = copyInto(slot);
        return copy != copies.end() && AnyRow(database, app.Scheme().TableName(slot), RowsToRewrite(*copy));
    };
    EditRights::CheckWithinSave(app, formSlot, rowsChange, refusal);
    for (const int slot : EditRights::TablesCarriedInto(formSlot)) {
        const auto copy = copyInto(slot);
        if (copy == copies.end())
            continue;
        BoundCondition rows = RowsToRewrite(*copy);
        QStringList assignments;
        for (size_t i = 0; i < copy->fields.size() && i < copy->values.size(); ++i) {
            // Pushed before the number is taken, so size() is the number of this value: after two
            // parameters in the condition the first assignment reads ?3. The numbers let SET use
            // later parameters than the WHERE that follows it.
            rows.parameters.push_back(copy->values[i]);
            assignments << CriteriaBuilder::QuotedName(copy->fields[i]) +
                               QStringLiteral(" = ?%1").arg(rows.parameters.size());
        }
        database.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(CriteriaBuilder::QuotedName(app.Scheme().TableName(slot)),
                                  assignments.join(QStringLiteral(", ")), rows.text),
                         rows.parameters, dbFailOnError);
    }
}
