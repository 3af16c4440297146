/*
 * Recognises the column editor's temporary table by comparing a table's fields with one fixed list
 * of names. Database exceptions become false, so callers get a plain yes or no.
 */
#include "core/ConfigTableLayout.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"

const QStringList &ConfigTableLayout::ColumnNames() {
    static const QStringList names = {
        QStringLiteral("ColPos"),       QStringLiteral("ColName"),      QStringLiteral("DataType"),
        QStringLiteral("NumTextChars"), QStringLiteral("GridColWidth"), QStringLiteral("DefValue"),
        QStringLiteral("ValidatnRule"), QStringLiteral("Required"),     QStringLiteral("ZeroFldLen"),
    };
    return names;
}

bool ConfigTableLayout::Exists(CDaoDatabase &database) {
    try {
        CDaoTableDefInfo info;
        // The lookup is the test: it throws for a table that is not there, and the info it fills
        // is not used.
        database.GetTableDefInfo(kTableName, info);
        return true;
    } catch (const CDaoException &) {
        return false;
    }
}

bool ConfigTableLayout::IsEditorTable(CDaoDatabase &database) {
    try {
        CDaoTableDef tableDef(&database);
        tableDef.Open(kTableName);
        const QStringList &names = ColumnNames();
        // Without the count check, a table with a tenth column after the nine would pass the loop.
        if (tableDef.GetFieldCount() != names.size())
            return false;
        for (int i = 0; i < names.size(); ++i) {
            CDaoFieldInfo field;
            tableDef.GetFieldInfo(i, field, AFX_DAO_PRIMARY_INFO);
            // Position and letter case both count: "colpos", or two columns swapped, makes it a
            // user's table.
            if (field.m_strName != names.at(i))
                return false;
        }
        return true;
    } catch (const CDaoException &) {
        return false;
    }
}
