// The layout of print-list cells and rules, and the text forms of labels, dates, Yes/No and money.
#include "reports/ReportLineFormat.h"
#include "ReportFixture.h"

#include "platform/dao/DaoConstants.h"
#include "platform/os/FixedLocaleService.h"

#include <gtest/gtest.h>

using namespace ReportLineFormat;

TEST(ReportLineFormat, WrapsCellsAfterBlanksAndHyphensOrCutsHard) {
    struct Case {
        const char *text;
        int width;
        bool noWrap;
        QStringList lines;
    };
    // Widths count characters without the border, and each line is padded to the width before the
    // border is added. "Speedy Express" at 8 breaks after its blank: "Speedy " has 7 characters
    // and gets one more. A word with no place to break is cut at the width, so "Pavlova" at 3
    // gives "Pav", "lov" and "a". With noWrap only the first piece is kept, and a width of 0
    // leaves just the border.
    const Case cases[] = {
        {"Chai", 6, false, {"Chai  |"}},
        {"Chai", 4, false, {"Chai|"}},
        {"ShipperName", 6, true, {"Shippe|"}},
        {"Speedy Express", 8, false, {"Speedy  |", "Express |"}},
        {"Tofu-Extra firm", 6, false, {"Tofu- |", "Extra |", "firm  |"}},
        {"Pavlova", 3, false, {"Pav|", "lov|", "a  |"}},
        {"", 3, false, {"   |"}},
        {"anything", 0, false, {"|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapCellText(QString::fromUtf8(c.text), c.width, c.noWrap, u'|'), c.lines);
    }
    // The blank at the break gets no line of its own: three characters at width 1 give two lines.
    // The blank ending each is the border.
    EXPECT_EQ(WrapCellText(QStringLiteral("a b"), 1, false, u' '), QStringList({"a ", "b "}));
}

TEST(ReportLineFormat, KeepsTheFirst99LinesOfALongCell) {
    // 500 characters at width 2 would need 250 lines. The rest is dropped without a mark, so the
    // last line kept is an ordinary full one.
    const QStringList lines = WrapCellText(QString(500, QLatin1Char('x')), 2, false, u'|');
    ASSERT_EQ(lines.size(), kMaxCellLines);
    EXPECT_EQ(lines.last(), QStringLiteral("xx|"));
}

TEST(ReportLineFormat, BuildsRulesAsLongAsTheirRow) {
    // The widths add up to 10, and with a border at each end and two between the columns the rule
    // is 14 characters long. With a count of 0 a single border character remains.
    const int widths[] = {2, 3, 5};
    EXPECT_EQ(BuildRuleLine(u'|', u'-', u'|', u'|', widths, 3), QStringLiteral("|--|---|-----|\r\n"));
    EXPECT_EQ(BuildRuleLine(u'=', u'=', u'=', u'=', widths, 3), QString(14, QLatin1Char('=')) + "\r\n");
    EXPECT_EQ(BuildRuleLine(u'_', u'_', u'_', u'_', widths, 0), QStringLiteral("_\r\n"));
}

TEST(ReportLineFormat, MakesLabelsOfFieldNames) {
    // The first underscore becomes a hyphen and later ones stay, as in "A-B_C". An underscore at
    // the end turns the pair into brackets instead; when it is the only one, just the closing
    // bracket is written.
    const std::pair<const char *, const char *> cases[] = {{"UNIT_PRICE", "UNIT-PRICE"},
                                                           {"PRICE_INCL_", "PRICE(INCL)"},
                                                           {"A_B_C", "A-B_C"},
                                                           {"ProductName", "ProductName"},
                                                           {"_", ")"}};
    for (const auto &[name, label] : cases)
        EXPECT_EQ(FormatFieldLabel(QString::fromLatin1(name)), QString::fromLatin1(label)) << name;
}

TEST(ReportLineFormat, WritesYesNoWordsOfBooleanFields) {
    struct Case {
        const char *text;
        short type;
        const char *rule;
        const char *shown;
    };
    // The first word of the rule stands for ON and the second for OFF. Without a rule, for a field
    // that is not Boolean, or for empty text, the text comes back unchanged.
    const Case cases[] = {
        {"ON", dbBoolean, "In (Yes, No)", "Yes"},
        {"OFF", dbBoolean, "In (Yes, No)", "No"},
        {"ON", dbBoolean, "In (True, False)", "True"},
        {"OFF", dbBoolean, "In (On, Off)", "Off"},
        {"ON", dbBoolean, "", "ON"},
        {"ON", dbText, "In (Yes, No)", "ON"},
        {"", dbBoolean, "In (Yes, No)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        CDaoFieldInfo field;
        field.m_nType = c.type;
        field.m_strValidationRule = QString::fromLatin1(c.rule);
        EXPECT_EQ(FormatBooleanText(QString::fromLatin1(c.text), field), QString::fromLatin1(c.shown));
    }
}

TEST(ReportLineFormat, DecodesPackedDatesInTheUsersOrder) {
    // A date is packed as (year * 13 + month) * 32 + day, since 416 is 13 * 32; 20 April 2000
    // gives 832148. A time multiplies that by the 1440 minutes of a day and adds its own minutes,
    // 545 for 09:05.
    const QString april2000 = QString::number(2000 * 416 + 4 * 32 + 20);
    const QString withTime = QString::number((2000LL * 416 + 4 * 32 + 20) * 1440 + 9 * 60 + 5);
    struct Case {
        const char *name;
        short type;
        QString text;
        const char *order;
        const char *shown;
    };
    // The field's name and type decide, not the value: the same number stays as it is under
    // "Quantity" or in a text field. A null shown means unchanged text, while a zero date is
    // written out in zeros.
    const Case cases[] = {
        {"OrderDate", dbLong, april2000, "dd/mm/yyyy", "20/04/2000"},
        {"OrderDate", dbLong, april2000, "yyyy/mm/dd", "2000/04/20"},
        {"OrderDate", dbLong, april2000, "mm/dd/yyyy", "04/20/2000"},
        {"DeliveredDateTime", dbLong, withTime, "dd/mm/yyyy", "20/04/2000,09:05"},
        {"DeliveredDateTime", dbLong, "0", "dd/mm/yyyy", "00/00/0000,00:00"},
        {"OrderDate", dbLong, "0", "dd/mm/yyyy", "00/00/0000"},
        {"OrderDate", dbText, april2000, "dd/mm/yyyy", nullptr},
        {"Quantity", dbLong, april2000, "dd/mm/yyyy", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDaoFieldInfo field;
        field.m_strSourceField = QString::fromLatin1(c.name);
        field.m_nType = c.type;
        EXPECT_EQ(FormatPackedDate(c.text, field, QString::fromLatin1(c.order)),
                  c.shown ? QString::fromLatin1(c.shown) : c.text);
    }
}

TEST(ReportLineFormat, WritesMoneyInTheUsersCurrencyFormat) {
    const FixedLocaleService dollars(QStringLiteral("dd/MM/yyyy"), CurrencyFormat());
    const FixedLocaleService euros(QStringLiteral("dd.MM.yyyy"), EuroCurrencyFormat());
    struct Case {
        const LocaleService *locale;
        const char *text;
        double markup;
        const char *shown;
    };
    // The markup is a percentage, so 10 with 50 gives 15. Input may carry group commas, and text
    // that is not a number is returned as it came.
    const Case cases[] = {
        {&dollars, "1234.5", 0, "$1,234.50"},  {&dollars, "-27", 0, "($27.00)"},
        {&dollars, "1,234.5", 0, "$1,234.50"}, {&dollars, "10", 50, "$15.00"},
        {&euros, "1234.5", 0, "1.234,50 €"},   {&euros, "-0.5", 0, "-0,50 €"},
        {&dollars, "n/a", 0, "n/a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // FormatCurrency takes no locale argument, so the case's locale is put in place for this
        // turn of the loop only.
        LocaleServiceScope scope(*c.locale);
        EXPECT_EQ(FormatCurrency(QString::fromLatin1(c.text), c.markup), QString::fromUtf8(c.shown));
    }
}
