/*
 * Decides whether a name can stand unquoted in SQL text and words the message for one that cannot.
 * IsValid tests length first, then the characters, and last the reserved words, so the word lookup
 * sees only ASCII names of at most 64 characters.
 */
#include "core/SqlIdentifier.h"

#include <QSet>

namespace {

constexpr int kMaxIdentifierLength = 64;

// Words SQLite never takes as a bare name.
const QSet<QString> &ReservedWords() {
    // Built on the first call and shared afterwards. Entries must be in upper case, since IsValid
    // looks names up in that form.
    static const QSet<QString> words = {
        "ADD",
        "ALL",
        "ALTER",
        "AND",
        "AS",
        "AUTOINCREMENT",
        "BETWEEN",
        "CASE",
        "CHECK",
        "COLLATE",
        "COMMIT",
        "CONSTRAINT",
        "CREATE",
        "CROSS",
        "CURRENT_DATE",
        "CURRENT_TIME",
        "CURRENT_TIMESTAMP",
        "DEFAULT",
        "DEFERRABLE",
        "DELETE",
        "DISTINCT",
        "DROP",
        "ELSE",
        "ESCAPE",
        "EXCEPT",
        "EXISTS",
        "FILTER",
        "FOREIGN",
        "FROM",
        "FULL",
        "GLOB",
        "GROUP",
        "HAVING",
        "IN",
        "INDEX",
        "INDEXED",
        "INNER",
        "INSERT",
        "INTERSECT",
        "INTO",
        "IS",
        "ISNULL",
        "JOIN",
        "LEFT",
        "LIKE",
        "LIMIT",
        "NATURAL",
        "NOT",
        "NOTHING",
        "NOTNULL",
        "NULL",
        "ON",
        "OR",
        "ORDER",
        "OUTER",
        "OVER",
        "PRIMARY",
        "REFERENCES",
        "REGEXP",
        "RETURNING",
        "RIGHT",
        "ROLLBACK",
        "SELECT",
        "SET",
        "TABLE",
        "THEN",
        "TO",
        "TRANSACTION",
        "UNION",
        "UNIQUE",
        "UPDATE",
        "USING",
        "VALUES",
        "WHEN",
        "WHERE",
        "WINDOW",
    };
    return words;
}

// QChar::isLetter would also take letters outside ASCII, which must be refused here.
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool SqlIdentifier::IsValid(const QString &name) {
    if (name.isEmpty() || name.size() > kMaxIdentifierLength)
        return false;
    if (!IsAsciiLetter(name[0]) && name[0] != QLatin1Char('_'))
        return false;
    for (const QChar c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != QLatin1Char('_'))
            return false;
    // Case is folded, so "Order" and "order" are both refused as ORDER, while "Orders" passes.
    return !ReservedWords().contains(name.toUpper());
}

QString SqlIdentifier::RefusalText(const QString &tableName, const QString &columnName) {
    const QString rule = QStringLiteral("Names may hold only letters, digits and \"_\", must begin with a "
                                        "letter\nand must not be a word of the query language !!");
    // Null, not empty, selects the table message: a column whose name is a non-null empty string
    // still gets the column message.
    if (columnName.isNull())
        return QStringLiteral("The table name \"%1\" cannot be used !!\n").arg(tableName) + rule;
    // Both names go in with one arg call, so a "%2" inside the column name is not replaced by the
    // table name.
    return QStringLiteral("The column name \"%1\" of table \"%2\" cannot be used !!\n")
               .arg(columnName, tableName) +
           rule;
}
