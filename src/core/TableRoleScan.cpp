/*
 * Walks the database's tables and gives each one a role from the default value of its "TableID"
 * field. Run counts the tables and passes each role found to the caller's sink, while names unfit
 * for SQL are collected as refusals in the outcome. Report then turns that outcome into message
 * boxes and a verdict. The two are separate so that a caller can scan without showing anything.
 */
#include "core/TableRoleScan.h"

#include "core/NumberList.h"
#include "core/SqlIdentifier.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"

namespace {

// The refusal for a table whose own name or one of whose column names is not a valid identifier.
QString NameRefusal(const QString &tableName, CDaoTableDef &tableDef) {
    // The table name is checked before the columns, and the first bad name ends the check, so a
    // table yields at most one refusal. The TableDef must already be open, since its fields are
    // read here.
    if (!SqlIdentifier::IsValid(tableName))
        return SqlIdentifier::RefusalText(tableName);
    for (int i = 0; i < tableDef.GetFieldCount(); ++i) {
        CDaoFieldInfo field;
        tableDef.GetFieldInfo(i, field, AFX_DAO_PRIMARY_INFO);
        if (!SqlIdentifier::IsValid(field.m_strName))
            return SqlIdentifier::RefusalText(tableName, field.m_strName);
    }
    return {};
}

// The role slot of the table, -1 for none; a refusal is added instead of a role.
int ExamineTable(CDaoDatabase &database, const QString &tableName, QStringList &refusals) {
    CDaoTableDef tableDef(&database);
    try {
        tableDef.Open(tableName);
        CDaoFieldInfo field;
        tableDef.GetFieldInfo(QStringLiteral("TableID"), field, AFX_DAO_ALL_INFO);
        int slot = TableRoleScan::RoleSlotOf(field.m_strDefaultValue);
        // Names are checked only for a table that has a role, so an unrelated table with an odd
        // name causes no message.
        if (slot >= 0) {
            const QString refusal = NameRefusal(tableName, tableDef);
            if (!refusal.isEmpty()) {
                refusals.append(refusal);
                slot = -1;
            }
        }
        tableDef.Close();
        return slot;
    } catch (const CDaoException &) {
        // One table that raises a DAO exception is passed over and the scan goes on with the next.
        return -1;
    }
}

} // namespace

bool TableRoleScanOutcome::WithinLimit() const {
    // The limit itself is allowed: 16 counted tables pass, 17 do not.
    return countedTables <= kMaxTables;
}

TableRoleScanOutcome TableRoleScan::Run(CDaoDatabase &database, const Sink &sink) {
    TableRoleScanOutcome outcome;
    const int count = database.GetTableDefCount();
    for (int i = 0; i < count; ++i) {
        CDaoTableDefInfo info;
        database.GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
        if (info.m_strName.contains(QLatin1String("MSys")))
            continue;
        ++outcome.countedTables;
        const int slot = ExamineTable(database, info.m_strName, outcome.refusals);
        // Two tables with the same default value both reach the sink, in TableDef order; the sink
        // decides which one keeps the slot.
        if (slot >= 0)
            sink(slot, info.m_strName);
    }
    return outcome;
}

bool TableRoleScan::Report(const TableRoleScanOutcome &outcome, QWidget *owner) {
    // Refusals are shown but do not affect the result, which depends on the table count alone.
    for (const QString &refusal : outcome.refusals)
        MessageBox(owner, refusal, QStringLiteral("FATAL ERROR"), MB_OK | MB_ICONEXCLAMATION);
    if (outcome.WithinLimit())
        return true;
    MessageBox(owner, LimitText(), QStringLiteral("FATAL ERROR"), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool TableRoleScan::RunAndReport(CDaoDatabase &database, QWidget *owner, const Sink &sink) {
    return Report(Run(database, sink), owner);
}

int TableRoleScan::RoleSlotOf(const QString &defaultValue) {
    // Widened before the subtraction so that a very large negative default cannot overflow int. A
    // default of "16" gives slot 6, while "9" gives -1 and "18" gives 8, both outside the range
    // and so no role.
    const long long slot = static_cast<long long>(NumberList::Atoi(defaultValue)) - kTableIdBase;
    return slot >= 0 && slot < kAppTableCount ? static_cast<int>(slot) : -1;
}

QString TableRoleScan::LimitText() {
    return QStringLiteral("Max number of tables allowed in Database = %1 !!").arg(kMaxTables);
}

QString TableRoleScan::MissingRoleText(int slot) {
    // SlotInfo throws for a slot outside 0 to 7. Slot 6 names the Orders Received table and the
    // default value 16.
    const TableSlotInfo &info = SlotInfo(slot);
    return QStringLiteral("The %1 table cannot be found: no table of this database has a \"TableID\" column "
                          "whose default value is %2.\nOperation Cancelled !!")
        .arg(QLatin1String(info.roleName))
        .arg(info.tableId);
}
