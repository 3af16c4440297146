/*
 * Fills the application's table scheme from the open database: first the table names per slot,
 * then the link rows that depend on them. Every link discovery goes through MapTableRoles, which
 * scans only while a slot still lacks its table. The key of the database last reported on keeps
 * repeated scans from showing the same messages.
 */
#include "core/TableRoles.h"

#include "core/COrdersApp.h"
#include "core/TableRoleScan.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

namespace {

// The open count is part of the key, so a database opened again at the same path can be reported
// on afresh once that count has changed.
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
    if (app.Scheme().AreTableRolesMapped())
        return true;
    TableRoleScanOutcome outcome;
    try {
        outcome = TableRoleScan::Run(*app.Session().Database(),
                                     [&scheme = app.Scheme()](int slot, const QString &name) {
                                         // The first table found for a slot keeps it, and names
                                         // set before the scan are not overwritten.
                                         if (scheme.TableName(slot).isEmpty())
                                             scheme.SetTableName(slot, name);
                                     });
    } catch (const CDaoException &) {
        // Names the sink had already stored stay in the scheme, so a later scan only fills the
        // slots still empty.
        return false;
    }
    const QString key = OpenedDatabaseKey(app.Session());
    if (m_strReportedFor == key)
        return outcome.WithinLimit();
    // The key is stored before the messages appear, so a scan that runs while a box is open finds
    // it and stays silent.
    if (!outcome.refusals.isEmpty() || !outcome.WithinLimit())
        m_strReportedFor = key;
    return TableRoleScan::Report(outcome, owner);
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
    LinkMatcher::Reset(app.Scheme().Links(slot));
    if (!MapTableRoles(app, owner))
        return;
    // The database pointer can be followed because MapTableRoles returned true only after finding
    // it open. True does not mean that each slot has a table, so some records passed here may have
    // empty names.
    LinkDiscovery::Run(slot, *app.Session().Database(), app.Scheme().Slots(), app.Scheme().Links(slot),
                       cache);
}
