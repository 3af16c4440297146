/*
 * Runs a query and copies its result into maps keyed by field name, so of two columns with the
 * same name only the later value is kept.
 */
#include "RowReader.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

std::vector<Row> ReadRows(CDaoDatabase &database, const QString &sql) {
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, sql);
    std::vector<Row> rows;
    for (; !recordset.IsEOF(); recordset.MoveNext()) {
        Row row;
        for (int i = 0; i < recordset.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            recordset.GetFieldInfo(i, info);
            row.insert(info.m_strName, recordset.GetFieldValue(i));
        }
        rows.push_back(row);
    }
    recordset.Close();
    return rows;
}
