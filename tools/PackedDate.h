// Dates as the system stores them in Long fields: year * 416 + month * 32 + day, and with a time of
// day that value * 1440 + minutes. 0 is no date.
#pragma once

#include <cstdint>

constexpr std::int32_t PackDate(int year, int month, int day) {
    return year * 416 + month * 32 + day;
}

constexpr std::int32_t PackDateTime(int year, int month, int day, int hours, int minutes) {
    return PackDate(year, month, day) * 1440 + hours * 60 + minutes;
}
