// Appends rows to one table through a dynaset, field by field, so that every value passes the
// layer's conversions and update checks.
#pragma once

#include "FieldValues.h"

#include "platform/dao/CDaoRecordset.h"

#include <QString>

class CDaoDatabase;

class TableWriter {
public:
    TableWriter(CDaoDatabase &database, const QString &table);

    // Throws CDaoException, naming the table, when a value or the row is refused.
    void Append(const FieldValues &row);

private:
    QString m_table;
    CDaoRecordset m_recordset;
};
