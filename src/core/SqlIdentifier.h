// Table and column names read from a database reach SQL text bare, so only names that cannot change
// what the text does are taken: a letter or "_" first, then letters, digits and "_", and no word the
// query language reserves.
#pragma once

#include <QString>

class SqlIdentifier {
public:
    static bool IsValid(const QString &name);
    // The message that refuses a table name, or a column name of a table.
    static QString RefusalText(const QString &tableName, const QString &columnName = QString());
};
