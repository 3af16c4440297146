// Dates and times as the user sees and types them: day, month and year joined by "/" in the date order
// ("dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", or empty when the locale gives none), times as "hh:mm".
#pragma once

#include <QString>
#include <optional>

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;

    // The empty date, shown as "00/00/0000".
    bool IsEmpty() const { return year == 0 && month == 0 && day == 0; }
    bool operator==(const DateParts &) const = default;
};

// The line of a date or time refusal that sends the user to where this desktop sets the date format
// the program reads: the locale's LC_TIME, which the desktop's Region & Language settings choose.
inline constexpr const char *kDateFormatAdvice =
    "If Format not shown, check Region & Language (LC_TIME) format.";

inline constexpr const char *kEmptyDateText = "00/00/0000";
inline constexpr const char *kEmptyDateTimeText = "00/00/0000,00:00";

// Day and month with two digits, the year with as many as it has; "dd/mm/yyyy" writes day/month/year,
// "yyyy/mm/dd" year/month/day and every other order, the empty one too, month/day/year.
QString FormatDateText(const DateParts &date, const QString &order);
// Reads a ten-character date text in the order (case ignored): separators where the order puts them,
// digits everywhere else, and a day that exists in its month and year. All zeros give the empty date.
// With the empty order only an all-zero text reads: no date is taken from text in an unknown order.
std::optional<DateParts> ParseDateText(const QString &text, const QString &order);
// A date as a cell takes it: one ParseDateText reads, in the years 1000 to 2099, or the empty date.
std::optional<DateParts> ParseEnteredDate(const QString &text, const QString &order);

QString FormatTimeText(int minutesOfDay);
// "hh:mm" with two digits each, hours 0 to 23 and minutes 0 to 59; the minutes of the day.
std::optional<int> ParseTimeText(const QString &text);
