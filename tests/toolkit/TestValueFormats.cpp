// Amounts, currency display, value text and the user's date order; every table runs under a
// point-decimal and a comma-decimal locale and must read the same (numbers are C-locale throughout).
#include "platform/dao/DaoConstants.h"
#include "platform/os/FixedLocaleService.h"
#include "toolkit/Amount.h"
#include "toolkit/CurrencyDisplay.h"
#include "toolkit/DateFormats.h"
#include "toolkit/ValueText.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

namespace {

// The name becomes part of the test's name in the output, and dateOrder is the text
// GetDateFormatString must return under that locale.
struct LocaleCase {
    const char *name;
    QLocale::Language language;
    QLocale::Territory territory;
    const char *dateOrder;
};

class ValueFormats : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        // The old default has to be read before setDefault replaces it, or TearDown could not put
        // it back for the tests that follow.
        m_previousDefault = QLocale();
        const QLocale locale(GetParam().language, GetParam().territory);
        // Qt's default locale is switched as well as the program's locale service, so a number
        // formatted through a default QLocale would show a decimal comma in the German run and
        // fail.
        QLocale::setDefault(locale);
        m_service = std::make_unique<FixedLocaleService>(locale);
        // The scope is built on the service object, so the service must be created first and
        // outlive it.
        m_scope = std::make_unique<LocaleServiceScope>(*m_service);
    }
    void TearDown() override {
        // The scope is ended here, while the service it was built on still exists.
        m_scope.reset();
        QLocale::setDefault(m_previousDefault);
    }

private:
    QLocale m_previousDefault;
    std::unique_ptr<FixedLocaleService> m_service;
    std::unique_ptr<LocaleServiceScope> m_scope;
};

TEST_P(ValueFormats, FormatAmountRoundsOnTheThirdDecimal) {
    struct Case {
        double value;
        const char *text;
    };
    // Rounding carries into the whole part, so 9.996 gives "10.00". A negative that rounds to zero
    // keeps its sign, so -0.001 gives "-0.00". The double nearest 2.675 lies just below it, and
    // the expected text is "2.67".
    const Case cases[] = {
        {2.675, "2.67"},
        {2.676, "2.68"},
        {0.996, "1.00"},
        {1234.5, "1234.50"},
        {0.00004, "0.00"},
        {-0.001, "-0.00"},
        {-5.996, "-6.00"},
        {9.996, "10.00"},
        {-0.996, "-1.00"},
        {0, "0.00"},
        {0.05, "0.05"},
        {99999.999, "100000.00"},
        {1e12, "1000000000000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatAmount(c.value).toStdString(), std::string(c.text));
    }
    // With the second argument true the two-decimal rounding is left out and the digits stay as
    // they are.
    EXPECT_EQ(FormatAmount(2.67891, true), QStringLiteral("2.67891"));
}

TEST_P(ValueFormats, ParseAmountIgnoresCommasAndReadsTheLeadingNumber) {
    struct Case {
        const char *text;
        double value;
    };
    // Commas are dropped before reading, so "1,234.50" gives 1234.5. Reading stops at the first
    // character that cannot continue the number: "12abc" gives 12 and "1.2.3" gives 1.2. Text with
    // no number at its start, "+-5" included, gives 0 and not an error.
    const Case cases[] = {
        {"1,234.50", 1234.5}, {"NULL", 0},    {"", 0},    {"12abc", 12},  {"  -7.25", -7.25}, {"+3", 3},
        {"abc", 0},           {"1.5e2", 150}, {"+-5", 0}, {"1.2.3", 1.2}, {"null", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseAmount(QLatin1String(c.text)), c.value);
    }
}

TEST_P(ValueFormats, CurrencyDisplayIsAPlainNumberWithTwoDecimals) {
    struct Case {
        const char *text;
        const char *shown;
    };
    // Text that is not wholly a plain number comes back unchanged, even "1,234.5" and "1.2.3",
    // which ParseAmount would read. For numbers a leading plus is dropped, and -0.001 shows as
    // "0.00" without the sign that FormatAmount keeps.
    const Case cases[] = {
        {"1234.5", "1234.50"},
        {"-1234.5", "-1234.50"},
        {"1234567.891", "1234567.89"},
        {"+5", "5.00"},
        {"0.005", "0.01"},
        {"-0.001", "0.00"},
        {"12", "12.00"},
        {"--5", "--5"},
        {"1.2.3", "1.2.3"},
        {"abc", "abc"},
        {"", ""},
        {"1,234.5", "1,234.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CurrencyDisplayText(QLatin1String(c.text)).toStdString(), std::string(c.shown));
    }
}

TEST_P(ValueFormats, FormatVariantGivesEachValueItsText) {
    struct Case {
        COleVariant value;
        const char *text;
    };
    // Empty and null values read the same. A double has four decimals, so 2.5 gives "2.5000",
    // while a single has only the digits it needs. Currency is held as a whole number of
    // ten-thousandths and loses trailing zeros: 15000 is 1.5 and 123450000 is 12345. Binary data
    // gives only its type, not its bytes.
    const Case cases[] = {
        {COleVariant(), "NULL"},
        {COleVariant::Null(), "NULL"},
        {COleVariant::FromBool(true), "ON"},
        {COleVariant::FromBool(false), "OFF"},
        {COleVariant::FromSingle(1.25f), "1.25"},
        {COleVariant::FromDouble(2.5), "2.5000"},
        {COleVariant::FromDouble(-1234.56789), "-1234.5679"},
        {COleVariant::FromLong(-7), "-7"},
        {COleVariant::FromShort(-32768), "-32768"},
        {COleVariant::FromByte(10), "0x0A"},
        {COleVariant::FromCurrency(123450000), "12345"},
        {COleVariant::FromCurrency(-12345), "-1.2345"},
        {COleVariant::FromCurrency(15000), "1.5"},
        {COleVariant::FromString(QStringLiteral("O'Brien\tLtd")), "O'Brien\tLtd"},
        {COleVariant::FromBytes(QByteArray("BM", 2)), "Array of VT_UI1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatVariant(c.value).toStdString(), std::string(c.text));
    }
}

TEST_P(ValueFormats, FormatVariantShowsDatesInTheUsersShortFormat) {
    // The value carries a time of 14:05, which must not appear: the expected text is made from the
    // date alone.
    const COleVariant date = COleVariant::FromDate(QDateTime(QDate(2001, 4, 20), QTime(14, 5), Qt::UTC));
    EXPECT_EQ(FormatVariant(date), FormatUserShortDate(QDate(2001, 4, 20)));
}

TEST_P(ValueFormats, DateOrderComesFromTheLocale) {
    EXPECT_EQ(GetDateFormatString(), QLatin1String(GetParam().dateOrder));
    const QDate today = QDate::currentDate();
    const QString day = QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    const QString year = QString::number(today.year());
    // Slashes are expected in both orders, including under the German locale, whose own short
    // dates use dots. Only the order of day and month comes from the locale.
    const QString expected = GetParam().dateOrder == QLatin1String("dd/mm/yyyy")
                                 ? day + '/' + month + '/' + year
                                 : month + '/' + day + '/' + year;
    EXPECT_EQ(GetTodayString(), expected);
    // The time must be on the 24-hour clock with two digits for the hour, so five past nine is
    // "09:05".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"))
                    .match(GetTimeString())
                    .hasMatch());
}

TEST_P(ValueFormats, ConvertDateFieldDecodesInTheUsersOrder) {
    const bool dayFirst = GetParam().dateOrder == QLatin1String("dd/mm/yyyy");
    struct Case {
        const char *stored;
        const char *dayFirstText;
        const char *monthFirstText;
    };
    // A stored 0 and a stored "0000/00/00" both become a zero date whose layout depends on the
    // order: "00/00/0000" with the day first, "0000/00/00" with the month first. Empty text and
    // "NULL" pass through untouched.
    const Case cases[] = {
        {"832564", "20/04/2001", "04/20/2001"},
        {"0", "00/00/0000", "0000/00/00"},
        {"0000/00/00", "00/00/0000", "0000/00/00"},
        {"", "", ""},
        {"NULL", "NULL", "NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        QString text = QLatin1String(c.stored);
        // The conversion rewrites its argument, so every case needs a fresh copy of the stored
        // text.
        ConvertDateField(text);
        EXPECT_EQ(text, QLatin1String(dayFirst ? c.dayFirstText : c.monthFirstText));
    }
}

// Each test above runs once per locale. GoogleTest needs the names returned here to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Locales, ValueFormats,
    ::testing::Values(LocaleCase{"US", QLocale::English, QLocale::UnitedStates, "mm/dd/yyyy"},
                      LocaleCase{"German", QLocale::German, QLocale::Germany, "dd/mm/yyyy"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ValueText, YesNoWordsBecomeTruthValuesOnlyInBooleanFields) {
    struct Case {
        const char *text;
        short type;
        std::optional<const char *> value;
    };
    // The words are matched in any letter case, and the answer is the text "TRUE" or "FALSE", not
    // a bool. No value means the text is not a truth word for that field: "maybe" in a boolean
    // field, or "ON" in a text field.
    const Case cases[] = {
        {"ON", dbBoolean, "TRUE"},          {"yes", dbBoolean, "TRUE"},   {"True", dbBoolean, "TRUE"},
        {"off", dbBoolean, "FALSE"},        {"No", dbBoolean, "FALSE"},   {"FALSE", dbBoolean, "FALSE"},
        {"maybe", dbBoolean, std::nullopt}, {"ON", dbText, std::nullopt}, {"No", dbText, std::nullopt},
        {"YES", dbMemo, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
        const std::optional<QString> value = BooleanWordValue(QLatin1String(c.text), c.type);
        // This has to be an ASSERT: once both sides agree on having a value, the expected one can
        // be dereferenced below.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(value->toStdString(), std::string(*c.value));
        }
    }
}

TEST(ValueText, NamesTypesThatCarryNoValueAndAddTheArraySuffix) {
    struct Case {
        VARTYPE type;
        const char *text;
    };
    // The array wording comes first and the pointer wording second when both flags are set. Type
    // 14 has no name here, so by itself it gives empty text and as an array just "Array of " with
    // the trailing space.
    const Case cases[] = {
        {VT_DISPATCH, "VT_DISPATCH"},
        {VT_I8, "VT_I8"},
        {VT_CLSID, "VT_CLSID"},
        {14, ""},
        {VT_ARRAY | VT_BSTR, "Array of VT_BSTR"},
        {VT_BYREF | VT_I4, "Pointer to VT_I4"},
        {VT_ARRAY | VT_BYREF | VT_UI1, "Array of Pointer to VT_UI1"},
        {VT_ARRAY | 14, "Array of "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        COleVariant value;
        // Only the type tag is set and no value is stored, so the text has to come from the tag
        // alone.
        value.vt = c.type;
        EXPECT_EQ(FormatVariant(value).toStdString(), std::string(c.text));
    }
}

} // namespace
