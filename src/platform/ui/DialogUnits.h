// Dialog layouts are given in dialog units of the system's dialog font: 1.5 px across, 1.625 px down.
#pragma once

#include <QRect>

inline int DialogUnitsToPixelsX(int units) {
    return qRound(units * 1.5);
}
inline int DialogUnitsToPixelsY(int units) {
    return qRound(units * 1.625);
}

inline QRect MapDialogRect(const QRect &units) {
    return QRect(DialogUnitsToPixelsX(units.x()), DialogUnitsToPixelsY(units.y()),
                 DialogUnitsToPixelsX(units.width()), DialogUnitsToPixelsY(units.height()));
}
