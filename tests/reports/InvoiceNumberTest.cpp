// Invoice numbers: the date and time written out field by field, never added up.
#include "reports/InvoiceNumber.h"

#include <gtest/gtest.h>

namespace {

// Builds fixed moments and checks the invoice number made from each. The number is day, month,
// four-digit year, hour, minute and second in a row, so one moment gives one 14-digit text. It is
// compared as text because a leading zero counts.
QDateTime At(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(InvoiceNumber, IsTheZeroPaddedDateAndTime) {
    struct Case {
        QDateTime time;
        const char *number;
    };
    // The second row runs 05 01 2027 09 04 03: without the padding, its fields could not be told
    // apart.
    const Case cases[] = {
        {At(2026, 12, 14, 15, 30, 45), "14122026153045"},
        {At(2027, 1, 5, 9, 4, 3), "05012027090403"},
        {At(2026, 12, 31, 23, 59, 59), "31122026235959"},
        {At(2027, 1, 1, 0, 0, 0), "01012027000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(InvoiceNumber(c.time), QString::fromLatin1(c.number));
    }
}

TEST(InvoiceNumber, TimesWhoseFieldsAddUpAlikeGetNumbersOfTheirOwn) {
    // Summed, each pair would give the same number.
    const QDateTime pairs[][2] = {
        {At(2026, 12, 14, 15, 30, 45), At(2026, 12, 14, 15, 30, 46)},
        {At(2026, 12, 14, 15, 30, 45), At(2026, 12, 14, 15, 31, 44)},
        {At(2026, 1, 2, 10, 0, 0), At(2026, 2, 1, 10, 0, 0)},
    };
    // In the second pair, 30 + 45 and 31 + 44 are both 75; in the third, day and month change
    // places.
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair[0].toString(Qt::ISODate).toStdString());
        EXPECT_NE(InvoiceNumber(pair[0]), InvoiceNumber(pair[1]));
    }
}

} // namespace
