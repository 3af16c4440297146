// In which order the user writes day, month and year, as found by formatting 20 April 2001.
#pragma once

#include <QDate>
#include <QString>

enum class DateOrder { DayFirst, MonthFirst, YearFirst };

// The date every order is found from.
inline QDate DateOrderProbe() {
    return QDate(2001, 4, 20);
}

// Which of the probe's day, month and year comes first in probeText (the probe date in the user's short
// format) when the text shows all three as numbers; failing that the first of d, M, y in the short date
// pattern; failing that day first. Never undecided, so a typed date is always read in a definite order.
DateOrder DateOrderOf(const QString &probeText, const QString &shortDatePattern);
