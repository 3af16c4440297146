// The parts of a one-table SELECT that a dynaset is built from: the select list, the FROM text (the
// table and any alias) and everything after it (WHERE, ORDER BY), ordered by rowid (the table's own
// order) when the text names no order. A bare table name stands for SELECT * FROM that table.
// Anything else (joins, GROUP BY, UNION, DISTINCT) is refused.
#pragma once

#include <QString>

struct SelectQuery {
    QString selectList;
    QString fromClause;
    QString tail;
    // The ORDER BY part as the text names it ("ORDER BY ..."); empty when it names none.
    QString order;
    // The text names a condition or a limit after the table.
    bool narrowed = false;
    // The table named in the FROM text, unquoted.
    QString tableName;

    static SelectQuery Parse(const QString &sql);
};
