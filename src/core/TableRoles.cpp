#include "core/TableRoles.h"

#include "core/COrdersApp.h"
#include "core/TableRoleScan.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

namespace {

QString OpenedDatabaseKey(const DatabaseSession &session) {
    return session.DbPath() + QLatin1Char('#') + QString::number(session.DatabaseOpens());
}

// The discoverers in the order a full discovery runs them.
constexpr int kDiscoveryOrder[kAppTableCount] = {SLOT_ORDER_DETAILS, SLOT_PRODUCTS,  SLOT_ORDERS,
                                                 SLOT_CATEGORIES,    SLOT_CUSTOMERS, SLOT_EMPLOYEES,
                                                 SLOT_SHIPPERS,      SLOT_SUPPLIERS};

} // namespace

bool TableRoles::MapTableRoles(COrdersApp &app, QWidget *owner) {
    if (!app.Session().Database() || !app.Session().Database()->IsOpen())
        return false;
    if (AreTableRolesMapped(app))
        return true;
    TableRoleScanOutcome outcome;
    try {
        outcome = TableRoleScan::Run(*app.Session().Database(), [&app](int slot, const QString &name) {
            if (app.m_TableSlots[slot].strTableName.isEmpty())
                app.m_TableSlots[slot].strTableName = name;
        });
    } catch (const CDaoException &) {
        return false;
    }
    const QString key = OpenedDatabaseKey(app.Session());
    if (m_strReportedFor == key)
        return outcome.WithinLimit();
    if (!outcome.refusals.isEmpty() || !outcome.WithinLimit())
        m_strReportedFor = key;
    return TableRoleScan::Report(outcome, owner);
}

bool TableRoles::AreTableRolesMapped(const COrdersApp &app) {
    for (int slot = 0; slot < kAppTableCount; ++slot)
        if (app.m_TableSlots[slot].strTableName.isEmpty())
            return false;
    return true;
}

void TableRoles::DiscoverTableLinks(COrdersApp &app, int slot, QWidget *owner) {
    LinkDiscovery::FieldCache cache;
    if (slot >= 0 && slot < kAppTableCount) {
        DiscoverLinksOf(app, slot, owner, cache);
        return;
    }
    if (slot != 10)
        return;
    for (const int each : kDiscoveryOrder)
        DiscoverLinksOf(app, each, owner, cache);
}

void TableRoles::DiscoverLinksOf(COrdersApp &app, int slot, QWidget *owner,
                                 LinkDiscovery::FieldCache &cache) {
    LinkMatcher::Reset(app.m_Links[slot]);
    if (!MapTableRoles(app, owner))
        return;
    LinkDiscovery::Run(slot, *app.Session().Database(), app.m_TableSlots, app.m_Links[slot], cache);
}

void TableRoles::ClearTableNames(COrdersApp &app) {
    for (TableSlot &tableSlot : app.m_TableSlots)
        tableSlot.strTableName.clear();
}
