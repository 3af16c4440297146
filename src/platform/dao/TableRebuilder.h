// Gives an existing table a new column list where SQLite cannot alter it in place: a new table is
// filled from the old one (rowids, data and the auto-increment counter kept), the old one dropped,
// the new one renamed and the indexes made again. The caller holds the savepoint around it.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QString>
#include <QStringList>

#include <vector>

class DaoConnection;

namespace TableRebuilder {

// sources[i] names the old column that fills fields[i]; an empty name leaves it null.
void Rebuild(DaoConnection &connection, const QString &table, const std::vector<CDaoFieldInfo> &fields,
             const QStringList &sources);
QString CreateStatement(const QString &table, const std::vector<CDaoFieldInfo> &fields);

} // namespace TableRebuilder
