/*
 * Checks the conversion between calendar dates, their packed whole numbers and their text in a
 * given order of day, month and year. The first test fixes the number layout, and the next runs
 * Decode and Encode over one table, so its rows must convert both ways. The rest cover stored
 * values without a date, text that Encode must refuse, and an empty order. For refused text Encode
 * returns no value, which is not the same as the empty string it returns for empty text.
 */
#include "toolkit/PackedDate.h"

#include <gtest/gtest.h>

namespace {

// A year spans 416 = 13 * 32 and a month 32, so months up to 12 and days up to 31 cannot run into
// each other, and a later date packs to a larger number. The parts here are 832416 + 128 + 20.
constexpr long long kApril20 = 2001 * 416 + 4 * 32 + 20; // 832564
// A date-time is the packed date times the 1440 minutes of a day, plus the minute of the day:
// 832564 * 1440 + 845 = 1198893005.
constexpr long long kApril20At1405 = kApril20 * 1440 + 14 * 60 + 5;

TEST(PackedDate, PacksAndUnpacksDatesAndDateTimes) {
    EXPECT_EQ(PackedDate::Pack({2001, 4, 20}), 832564);
    EXPECT_EQ(PackedDate::PackDateTime({2001, 4, 20}, 14 * 60 + 5), 1198893005);
    EXPECT_EQ(PackedDate::Unpack(832564), (DateParts{2001, 4, 20}));
    EXPECT_EQ(PackedDate::Unpack(PackedDate::Pack({1999, 12, 31})), (DateParts{1999, 12, 31}));
}

TEST(PackedDate, DecodesAndEncodesInEachOrder) {
    struct Case {
        const char *order;
        bool withTime;
        long long value;
        const char *text;
    };
    const Case cases[] = {
        {"dd/mm/yyyy", false, kApril20, "20/04/2001"},
        {"mm/dd/yyyy", false, kApril20, "04/20/2001"},
        {"yyyy/mm/dd", false, kApril20, "2001/04/20"},
        {"DD/MM/YYYY", false, kApril20, "20/04/2001"},
        {"dd/mm/yyyy", false, PackedDate::Pack({2004, 2, 29}), "29/02/2004"},
        {"mm/dd/yyyy", false, PackedDate::Pack({1000, 1, 1}), "01/01/1000"},
        {"dd/mm/yyyy", true, kApril20At1405, "20/04/2001,14:05"},
        {"yyyy/mm/dd", true, kApril20At1405, "2001/04/20,14:05"},
        {"mm/dd/yyyy", true, kApril20 * 1440, "04/20/2001,00:00"},
        {"dd/mm/yyyy", true, kApril20 * 1440 + 23 * 60 + 59, "20/04/2001,23:59"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.text);
        EXPECT_EQ(PackedDate::Decode(QString::number(c.value), c.withTime, QLatin1String(c.order)),
                  QLatin1String(c.text));
        EXPECT_EQ(PackedDate::Encode(QLatin1String(c.text), c.withTime, QLatin1String(c.order)),
                  QString::number(c.value));
    }
}

TEST(PackedDate, DecodesStoredValuesWithoutADate) {
    struct Case {
        const char *stored;
        bool withTime;
        const char *shown;
    };
    // withTime decides the shape of the result, whatever the stored text looks like: a zero date
    // gains ",00:00" or loses it. 1439 / 1440 leaves a date part of 0, so nothing is shown,
    // although a plain 0 shows as zeros.
    const Case cases[] = {
        {"0", false, "00/00/0000"},
        {"0", true, "00/00/0000,00:00"},
        {"00/00/0000", true, "00/00/0000,00:00"},
        {"00/00/0000,00:00", false, "00/00/0000"},
        {"", false, ""},
        {"1439", true, ""}, // a time without a date part
        {"-5", false, ""},
        {"abc", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PackedDate::Decode(QLatin1String(c.stored), c.withTime, QStringLiteral("dd/mm/yyyy")),
                  QLatin1String(c.shown));
    }
}

TEST(PackedDate, EncodesOnlyTextThatIsADateOfTheOrder) {
    struct Case {
        const char *order;
        bool withTime;
        const char *text;
        std::optional<const char *> stored;
    };
    // The last minute of 9999 packs to 4159999 * 1440 + 1439 = 5990399999, past the 32-bit limit
    // of 2147483647.
    const Case cases[] = {
        {"dd/mm/yyyy", false, "00/00/0000", "0"},
        {"dd/mm/yyyy", true, "00/00/0000,00:00", "0"},
        {"dd/mm/yyyy", true, "00/00/0000,14:05", "0"}, // no date, so no date-time
        {"dd/mm/yyyy", false, "", ""},
        {"dd/mm/yyyy", false, "31/04/2001", std::nullopt},
        {"dd/mm/yyyy", false, "29/02/2003", std::nullopt},
        {"dd/mm/yyyy", false, "04/20/2001", std::nullopt},
        {"dd/mm/yyyy", false, "2a/04/2001", std::nullopt},
        {"dd/mm/yyyy", false, "20-04-2001", std::nullopt},
        {"dd/mm/yyyy", true, "20/04/2001 14:05", std::nullopt},
        {"dd/mm/yyyy", true, "20/04/2001,24:00", std::nullopt},
        {"dd/mm/yyyy", true, "20/04/2001,ab:cd", std::nullopt},
        {"dd/mm/yyyy", true, "31/12/9999,23:59", std::nullopt}, // beyond a Long
        {"", false, "04/20/2001", std::nullopt},                // the locale gave no order
        {"", false, "00/00/0000", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.text);
        const std::optional<QString> stored =
            PackedDate::Encode(QLatin1String(c.text), c.withTime, QLatin1String(c.order));
        // ASSERT leaves the test on a mismatch, so *c.stored below is read only when it holds a
        // text.
        ASSERT_EQ(stored.has_value(), c.stored.has_value());
        if (stored) {
            EXPECT_EQ(stored->toStdString(), std::string(*c.stored));
        }
    }
}

// Decode falls back to month first when no order is given, while Encode refuses 04/20/2001 for the
// same empty order.
TEST(PackedDate, ShowsTheEmptyOrderAsMonthFirst) {
    EXPECT_EQ(PackedDate::Decode(QString::number(kApril20), false, QString()), QStringLiteral("04/20/2001"));
}

} // namespace
