// The main frame's view of the open database's schema: the table roles found by their "TableID"
// defaults, and the link map built from them. Messages about the database's tables are shown once per
// opened database, since the command-state updates scan at every idle until all roles are known.
#pragma once

#include "core/LinkDiscovery.h"

#include <QString>

class COrdersApp;
class QWidget;

class TableRoles {
public:
    // False without an open database (nothing else happens) or over the table limit.
    bool MapTableRoles(COrdersApp &app, QWidget *owner);
    // A slot 0 to 7 rebuilds that table's row of the link map; 10 rebuilds all eight.
    void DiscoverTableLinks(COrdersApp &app, int slot, QWidget *owner);
    // One table's row: reset first, left reset when the roles or a table cannot be read.
    void DiscoverLinksOf(COrdersApp &app, int slot, QWidget *owner, LinkDiscovery::FieldCache &cache);

private:
    // Names the opened database; messages shown for it are not shown again.
    QString m_strReportedFor;
};
