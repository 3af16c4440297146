/*
 * Builds the four format texts; an empty date order leaves the date text empty and the date-time
 * text as ",hh:mm".
 */
#include "toolkit/GridFormats.h"

GridFormats GridFormats::ForDateOrder(const QString &dateOrder) {
    GridFormats formats;
    formats.m_strDateFormat = dateOrder;
    formats.m_strTimeFormat = QStringLiteral("hh:mm");
    formats.m_strDateTimeFormat = dateOrder + QStringLiteral(",hh:mm");
    formats.m_strLatLongFormat = QStringLiteral("deg:min:sec.tenths direction <dd:mm:ss.t [N;S;E;W]>");
    return formats;
}
