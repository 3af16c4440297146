/*
 * Replaces only the first underscore and a trailing one; later ones stay, and names without any
 * pass unchanged.
 */
#include "setups/ColumnLabel.h"

QString MakeColumnLabel(QString name) {
    const qsizetype first = name.indexOf(QLatin1Char('_'));
    if (first < 0)
        return name;
    if (name.endsWith(QLatin1Char('_'))) {
        name[first] = QLatin1Char('<');
        name[name.size() - 1] = QLatin1Char('>');
    } else {
        name[first] = QLatin1Char('-');
    }
    return name;
}
