// Dates and date-times kept as whole numbers in Long fields: a date as year * 416 + month * 32 + day,
// a date-time as that value * 1440 + hours * 60 + minutes; 0 means no date.
#pragma once

#include "toolkit/DateText.h"

#include <QString>
#include <optional>

class PackedDate {
public:
    static long long Pack(const DateParts &date);
    static DateParts Unpack(long long value);
    static long long PackDateTime(const DateParts &date, int minutesOfDay);

    // The display text of a stored value's text: "0" and the placeholders give the placeholder
    // ("00/00/0000" or "00/00/0000,00:00"), a value without a date part the empty text, any other the
    // date (and ",hh:mm") in the order. The empty text stays empty.
    static QString Decode(const QString &storedText, bool withTime, const QString &order);
    // The stored number's text for a display text; the placeholders and a date-time without a date give
    // "0", the empty text stays empty. Nothing when the text is no date of the order (or too large for a
    // Long), so that no garbage is stored.
    static std::optional<QString> Encode(const QString &displayText, bool withTime, const QString &order);

    static bool IsPlaceholder(const QString &text);
};
