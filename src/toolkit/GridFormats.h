// The format texts a grid shows in its hint line and its validation messages, made from the date order
// ("dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd" or empty when the locale gives none of them).
#pragma once

#include <QString>

struct GridFormats {
    QString m_strDateFormat;
    QString m_strTimeFormat;
    QString m_strDateTimeFormat;
    QString m_strLatLongFormat;

    static GridFormats ForDateOrder(const QString &dateOrder);

    bool operator==(const GridFormats &) const = default;
};
