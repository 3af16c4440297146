/*
 * Creates the editor's table when it is missing and swaps its rows for a new set. Both entry
 * points ask ConfigTableLayout whether an existing table is the editor's own before they go on:
 * Prepare returns the refusal as text, Replace throws it.
 */
#include "setups/ConfigTable.h"

#include "core/ConfigTableLayout.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoTransaction.h"

namespace {

const QString kForeignTable = QStringLiteral("The database holds a table named \"Config\" that is not "
                                             "the\ncolumn editor's own !!\nRename that table before "
                                             "using the column editor !!");

void Create(CDaoDatabase &database) {
    CDaoTableDef tableDef(&database);
    tableDef.Create(ConfigTableLayout::kTableName);
    for (const QString &name : ConfigTableLayout::ColumnNames()) {
        CDaoFieldInfo field;
        field.m_strName = name;
        field.m_nType = dbText;
        field.m_lSize = 255;
        // A row's texts may be empty, for instance a column without a default, and must still be
        // storable.
        field.m_bAllowZeroLength = true;
        tableDef.CreateField(field);
    }
    tableDef.Append();
}

} // namespace

std::optional<QString> ConfigTable::Prepare(CDaoDatabase &database) {
    if (!ConfigTableLayout::Exists(database)) {
        Create(database);
        return std::nullopt;
    }
    if (!ConfigTableLayout::IsEditorTable(database))
        return kForeignTable;
    return std::nullopt;
}

void ConfigTable::Replace(CDaoDatabase &database, const std::vector<ConfigRow> &rows) {
    // Checked here as well, because the DELETE below would empty a table of the same name that
    // belongs to someone else.
    if (!ConfigTableLayout::IsEditorTable(database))
        throw CDaoException(kForeignTable, daoErrInvalidArgument);
    // Delete and refill share one transaction, so a failure halfway does not leave the table empty
    // or partly filled.
    DaoTransaction transaction(database);
    database.Execute(QStringLiteral("DELETE FROM ") + ConfigTableLayout::kTableName, dbFailOnError);
    CDaoRecordset recordset(&database);
    recordset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + ConfigTableLayout::kTableName);
    for (const ConfigRow &row : rows) {
        recordset.AddNew();
        // Values are set by index, so the table's columns must stand in the order of ConfigColumn.
        for (int column = 0; column < kConfigColumnCount; ++column)
            recordset.SetFieldValue(column, COleVariant(row[size_t(column)], VT_BSTRT));
        recordset.Update();
    }
    recordset.Close();
    transaction.Commit();
}
