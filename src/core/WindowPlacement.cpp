/*
 * Converts a window placement to and from one line of comma-separated numbers; both directions
 * must keep the same field order.
 */
#include "core/WindowPlacement.h"

#include "core/NumberList.h"

QString WINDOWPLACEMENT::Format() const {
    const int positions[8] = {minX, minY, maxX, maxY, normalLeft, normalTop, normalRight, normalBottom};
    return QString::number(flags) + QLatin1Char(',') + QString::number(showCmd) + QLatin1Char(',') +
           NumberList::Format(positions, 8);
}

bool WINDOWPLACEMENT::Parse(const QString &text) {
    // Parsed into a local array first, so that a short text cannot leave the members half changed.
    int numbers[10] = {};
    if (NumberList::Parse(text, numbers, 10) != 10)
        return false;
    flags = static_cast<UINT>(numbers[0]);
    showCmd = static_cast<UINT>(numbers[1]);
    minX = numbers[2];
    minY = numbers[3];
    maxX = numbers[4];
    maxY = numbers[5];
    normalLeft = numbers[6];
    normalTop = numbers[7];
    normalRight = numbers[8];
    normalBottom = numbers[9];
    // The length is not part of the text, so it is set here.
    length = sizeof(WINDOWPLACEMENT);
    return true;
}
