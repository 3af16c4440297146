/*
 * Keeps one dynaset open on the table for the writer's lifetime and adds each row through it:
 * start a record, set its fields, then update.
 */
#include "TableWriter.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

TableWriter::TableWriter(CDaoDatabase &database, const QString &table)
    : m_table(table), m_recordset(&database) {
    m_recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
}

void TableWriter::Append(const FieldValues &row) {
    try {
        m_recordset.AddNew();
        for (const auto &[field, value] : row) {
            if (value.IsNull())
                m_recordset.SetFieldValueNull(field);
            else
                m_recordset.SetFieldValue(field, value);
        }
        m_recordset.Update();
    } catch (const CDaoException &error) {
        // Drops the unfinished record before the error is passed on with its code unchanged.
        m_recordset.CancelUpdate();
        throw CDaoException(m_table + QStringLiteral(": ") + error.GetDescription(), error.GetErrorCode());
    }
}
