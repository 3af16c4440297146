/*
 * Checks how dates and currency amounts follow the locale service in force. A test builds a fixed
 * service from a named locale or a pattern, puts it in force with a scope object, and calls free
 * functions that take no locale and so depend on that scope. The plain currency test passes its
 * format directly and needs no scope. The last test nests scopes and ends on the system's own
 * service.
 */
#include "platform/os/LocaleService.h"
#include "platform/os/FixedLocaleService.h"
#include "platform/os/SystemLocaleService.h"

#include <gtest/gtest.h>

namespace {

// Turns the order into words so that a failed comparison prints "month first" and not a bare
// number.
const char *NameOf(DateOrder order) {
    switch (order) {
    case DateOrder::DayFirst:
        return "day first";
    case DateOrder::MonthFirst:
        return "month first";
    case DateOrder::YearFirst:
        return "year first";
    }
    // Reached for a value outside the three enumerators, since the switch has no default.
    return "?";
}

TEST(LocaleService, ShortDateOrderOfNamedLocales) {
    struct Case {
        const char *locale;
        DateOrder order;
    };
    const Case cases[] = {
        {"en_GB", DateOrder::DayFirst},   {"de_DE", DateOrder::DayFirst},
        {"en_US", DateOrder::MonthFirst}, // 4/20/01: no leading zeros
        {"ja_JP", DateOrder::YearFirst},  {"sv_SE", DateOrder::YearFirst},
        {"hu_HU", DateOrder::YearFirst}, // 2001. 04. 20. ends in a dot, not in the day
        {"ko_KR", DateOrder::YearFirst},  {"ar_EG", DateOrder::DayFirst}, // digits of its own
    };
    for (const auto &c : cases) {
        const FixedLocaleService locale{QLocale(c.locale)};
        const LocaleServiceScope scope(locale);
        SCOPED_TRACE(c.locale);
        // Adds the probe date as this locale writes it to a failure message, which shows the text
        // the order was read from.
        SCOPED_TRACE(locale.FormatShortDate(DateOrderProbe()).toStdString());
        EXPECT_STREQ(NameOf(GetUserDateOrder()), NameOf(c.order));
    }
}

TEST(LocaleService, ShortDateOrderFallsBackToThePatternThenToDayFirst) {
    struct Case {
        const char *pattern;
        DateOrder order;
    };
    const Case cases[] = {
        {"yyyy/MM/dd", DateOrder::YearFirst},
        {"MMM d, yyyy", DateOrder::MonthFirst}, // a month name: the pattern decides
        {"d MMMM yyyy", DateOrder::DayFirst},
        {"'day' d 'of' MMMM", DateOrder::DayFirst}, // quoted letters are no fields
        {"'no date'", DateOrder::DayFirst},         // nothing to go by
        {"", DateOrder::DayFirst},
        {"yy-MM-dd", DateOrder::YearFirst}, // 01-04-20
    };
    for (const auto &c : cases) {
        // Here the service gets a date pattern and a default currency format instead of a named
        // locale.
        const FixedLocaleService locale(c.pattern, CurrencyFormat());
        const LocaleServiceScope scope(locale);
        SCOPED_TRACE(c.pattern);
        EXPECT_STREQ(NameOf(GetUserDateOrder()), NameOf(c.order));
    }
}

TEST(LocaleService, CurrencyTextOfPlainNumbers) {
    struct Case {
        const char *value;
        const char *text; // nullptr: refused
    };
    // Halves round away from zero: 0.005 gives $0.01 and -0.005 gives ($0.01). Rounding comes
    // before the sign is chosen, so -0.004 becomes $0.00 without parentheses, and 999.995 carries
    // into a new group as $1,000.00. A bare point on either side of the digits is accepted, but an
    // empty text, a plus sign, an exponent, blanks or ready-made grouping are refused.
    const Case cases[] = {
        {"1234.5", "$1,234.50"},
        {"-1234.5", "($1,234.50)"},
        {"0.005", "$0.01"},
        {"-0.005", "($0.01)"},
        {"-0.004", "$0.00"},
        {"999.995", "$1,000.00"},
        {".5", "$0.50"},
        {"007", "$7.00"},
        {"1234567", "$1,234,567.00"},
        {"12.", "$12.00"},
        {"", nullptr},
        {"-", nullptr},
        {"--5", nullptr},
        {"1.2.3", nullptr},
        {"+5", nullptr},
        {"1e3", nullptr},
        {" 5", nullptr},
        {"5-", nullptr},
        {"1,234.5", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<QString> text = FormatCurrencyText(CurrencyFormat(), c.value);
        // The text in the refused branch is read only when the expectation fails, which means it
        // has a value then.
        if (c.text)
            EXPECT_EQ(text.value_or("(refused)"), QString(c.text));
        else
            EXPECT_FALSE(text.has_value()) << text->toStdString();
    }
}

TEST(LocaleService, CurrencyFormatOfNamedLocales) {
    struct Case {
        const char *locale;
        const char *value;
        QString text;
    };
    // The euro sign follows a no-break space, so a plain space there would not match. The yen has
    // no decimals, and 1234.5 rounds up to 1,235.
    const Case cases[] = {
        {"en_US", "1234.5", "$1,234.50"},
        {"en_US", "-1234.5", "($1,234.50)"},
        {"de_DE", "-1234.5", QString::fromUtf8("-1.234,50\u00a0€")},
        {"ja_JP", "1234.5", QString::fromUtf8("￥1,235")}, // no decimals
    };
    for (const auto &c : cases) {
        const FixedLocaleService locale{QLocale(c.locale)};
        const LocaleServiceScope scope(locale);
        SCOPED_TRACE(std::string(c.locale) + " " + c.value);
        EXPECT_EQ(GetCurrencyFormat(c.value).value_or("(refused)"), c.text);
    }
}

TEST(LocaleService, AScopeRestoresTheServiceBeforeIt) {
    const FixedLocaleService us{QLocale("en_US")};
    const FixedLocaleService ja{QLocale("ja_JP")};
    {
        const LocaleServiceScope outer(us);
        {
            // The inner scope hides the outer one until its block ends; after that the US order
            // must be back.
            const LocaleServiceScope inner(ja);
            EXPECT_EQ(GetUserDateOrder(), DateOrder::YearFirst);
        }
        EXPECT_EQ(GetUserDateOrder(), DateOrder::MonthFirst);
        EXPECT_EQ(FormatUserShortDate(QDate(2001, 4, 20)), "4/20/01");
    }
    // With both scopes gone the service is the system's. Its date text depends on the machine, so
    // it is compared with that of a fresh service and not with a fixed string.
    EXPECT_NE(dynamic_cast<const SystemLocaleService *>(&CurrentLocale()), nullptr);
    EXPECT_EQ(FormatUserShortDate(QDate(2001, 4, 20)),
              SystemLocaleService().FormatShortDate(QDate(2001, 4, 20)));
}

} // namespace
