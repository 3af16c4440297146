// The column editor's temporary table "Config": its nine columns in order. Only a table of that name
// with exactly these columns is the editor's own, to be emptied, refilled and dropped at exit; a user's
// table of the same name is left alone.
#pragma once

#include <QString>
#include <QStringList>

class CDaoDatabase;

namespace ConfigTableLayout {

inline const QString kTableName = QStringLiteral("Config");

const QStringList &ColumnNames();
// False also when there is no such table or it cannot be read.
bool IsEditorTable(CDaoDatabase &database);
bool Exists(CDaoDatabase &database);

} // namespace ConfigTableLayout
