// Lists of integers kept in one settings value: decimal numbers joined by "," with no blanks.
#pragma once

#include <QString>

class NumberList {
public:
    // Reads up to count numbers from text into values, in order, as "%d,%d,..." reads them: each number
    // may follow blanks and carry a sign, and a "," must follow it directly. Stops at the first number
    // that does not parse; the entries after it keep their values. Returns how many were read.
    static int Parse(const QString &text, int *values, int count);
    static QString Format(const int *values, int count);
    // The leading number of text as atoi reads it: blanks, a sign, digits; 0 when there is none. A number
    // past the int range is clamped to it.
    static int Atoi(const QString &text);
};
